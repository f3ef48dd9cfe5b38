/*
 * Sends text and control bytes to a printout opened on first use, running the calls under
 * WithPrinterRetry. Print statements get their channel from Channel, which builds a Printout when
 * none is open. The session's closer shares the pointer to it, and an empty inner pointer means
 * nothing is open.
 */
#include "costing/actbil_printer.h"

namespace torvane::costing::actbil {

struct ActbilPrinter::Printout {
  explicit Printout(std::unique_ptr<PrinterSink> s)
      : sink(std::move(s)), writer(*sink), channel(writer, kPrintoutWidth, LineEnd::kCrLf) {}
  // Members are initialised in declaration order, and the writer is built from the sink and the
  // channel from the writer, so the sink must stay first.
  std::unique_ptr<PrinterSink> sink;
  WriterSink<PrinterSink> writer;
  PrintChannel channel;
};

ActbilPrinter::ActbilPrinter(Session& session, PrinterRetry& retry)
    : session_(session), retry_(retry), printout_(std::make_shared<std::unique_ptr<Printout>>()) {
  retry_.SetAbandonPrintout([this] { Abandon(); });
}

ActbilPrinter::~ActbilPrinter() = default;

PrintChannel& ActbilPrinter::Channel(Location where) {
  if (!*printout_) {
    WithPrinterRetry(
        retry_, [&] { *printout_ = std::make_unique<Printout>(session_.printer().Open(where)); },
        where);
    // A hand-over hands the printout over, as it closes every file.
    session_.AddCloser([held = printout_] {
      // Each opening adds a closer on the same pointer; the first to find a printout closes and
      // empties it, and the others do nothing.
      if (*held) {
        (*held)->sink->Close();
        held->reset();
      }
    });
  }
  return (*printout_)->channel;
}

void ActbilPrinter::Print(std::string_view text, Location where) {
  PrintChannel& channel = Channel(where);
  WithPrinterRetry(
      retry_, [&] { channel.Print(text, where); }, where);
}

void ActbilPrinter::Column(int n, Location where) {
  PrintChannel& channel = Channel(where);
  WithPrinterRetry(
      retry_, [&] { channel.Column(n, where); }, where);
}

void ActbilPrinter::EndLine(Location where) {
  PrintChannel& channel = Channel(where);
  WithPrinterRetry(
      retry_, [&] { channel.EndLine(where); }, where);
}

void ActbilPrinter::Line(std::string_view text, Location where) {
  Print(text, where);
  EndLine(where);
}

void ActbilPrinter::Control(std::string_view bytes, Location where) {
  PrintChannel& channel = Channel(where);
  WithPrinterRetry(
      retry_, [&] { channel.PrintControl(bytes, where); }, where);
}

void ActbilPrinter::Close(Location where) {
  if (!*printout_) return;
  WithPrinterRetry(
      retry_, [&] { (*printout_)->sink->Close(where); }, where);
  // With the pointer empty, the next print statement opens a new printout.
  printout_->reset();
}

void ActbilPrinter::Abandon() noexcept {
  if (!*printout_) return;
  (*printout_)->sink->Discard();
  printout_->reset();
}

}  // namespace torvane::costing::actbil
