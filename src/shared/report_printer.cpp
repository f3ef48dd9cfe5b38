/*
 * Prints a report piece by piece on its open channel, running the statements under the
 * printer-error prompt. The channel is fetched before the retry starts, so one that is not open
 * raises its error straight away instead of prompting.
 */
#include "shared/report_printer.h"

namespace torvane {

void ReportPrinter::Line(std::string_view text, Location where) {
  PrintChannel& out = report_.channel(where);
  WithPrinterRetry(
      retry_, [&] { out.PrintLine(text, where); }, where);
}

void ReportPrinter::Control(std::string_view bytes, Location where) {
  PrintChannel& out = report_.channel(where);
  // Empty bytes send nothing, but the channel must still be open.
  if (!bytes.empty())
    WithPrinterRetry(
        retry_, [&] { out.PrintControl(bytes, where); }, where);
}

void ReportPrinter::Text(std::string_view text, Location where) {
  PrintChannel& out = report_.channel(where);
  if (!text.empty())
    WithPrinterRetry(
        retry_, [&] { out.Print(text, where); }, where);
}

void ReportPrinter::Column(int n, Location where) {
  PrintChannel& out = report_.channel(where);
  WithPrinterRetry(
      retry_, [&] { out.Column(n, where); }, where);
}

void ReportPrinter::PageBreak(int& lines, std::string_view device, Location where) {
  report_.CheckPageBreak(lines, pageFlag_, device, retry_, where);
}

}  // namespace torvane
