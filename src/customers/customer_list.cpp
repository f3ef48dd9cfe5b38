// The customer list: one line pair per customer in the order of the chosen
// index, salesman headings for the salesman orders, page headings, and the
// total of customers listed.
#include <cmath>

#include "customers/roster.h"
#include "customers/roster_text.h"
#include "platform/clock.h"
#include "runtime/plain_number.h"
#include "runtime/text.h"

namespace torvane::customers {

namespace {

// A name that sorts no higher than 25 blanks is taken as no name.
const std::string kBlankName(25, ' ');
// One for each Line call in PrintListPageHeading, so a line added there must be added here too.
// PrintCustomerList also compares against it at the end.
constexpr int kHeadingLines = 7;

constexpr std::string_view kColumnHeads =
    "  CODE      CUSTOMER NAME            STREET ADDRESS            ";
constexpr std::string_view kColumnHeadsRest =
    "CITY, STATE & ZIP CODE             TELEPHONE     ATTENTION";

}  // namespace

// The caller owns page and lines: the page number goes up by one with each heading, and the line
// count starts again from the heading's own lines.
void Roster::PrintListPageHeading(ReportPrinter& out, int width, float& page, int& lines) {
  const SharedBlock& block = session_.block();
  const bool console = width == kConsoleWidth;
  page += 1;
  out.Line(" ");
  // The title has 16 characters, so half of it is taken off the middle: at width 80 it follows 32
  // blanks.
  out.Line(std::string(static_cast<std::size_t>(width / 2 - 8), ' ') + "CUSTOMER LISTING");
  const std::string company = block.Text(slot::kCompanyName);
  // A 25-character name at width 80 gives 27.5, rounded to 28 blanks. A name wider than the line
  // gives a negative indent, which has to be raised to 0 before the cast to an unsigned size.
  const double indent = std::nearbyint(width / 2.0 - static_cast<double>(company.size()) / 2.0);
  out.Line(std::string(static_cast<std::size_t>(std::max(0.0, indent)), ' ') + company);
  out.Line(PadTo("DATE: " + SystemDateText(session_.platform()), 65) +
           "PAGE #:" + SingleText(page));
  if (!console) {
    out.Control(block.Text(slot::kPrinterCodeB));
    out.Control(block.Text(slot::kPrinterCodeC));
  }
  out.Line(std::string(static_cast<std::size_t>(width - 1), '='));
  std::string heads(kColumnHeads);
  // Filled out to 80 characters, the first half of the heads takes a whole 80-column row and the
  // rest starts on the next.
  if (console) heads = PadTo(heads, 80);
  out.Line(heads + std::string(kColumnHeadsRest));
  out.Line(std::string(static_cast<std::size_t>(width - 1), '='));
  lines = kHeadingLines;
}

Roster::Next Roster::PrintCustomerList() {
  int lines = 0;
  float page = 0;
  std::string device;
  if (!OpenReport(device)) return Next::kOrderMenu;
  const bool console = DeviceKindOf(device) == ReportTargetKind::kConsole;
  const int width = report_.channel().width();
  session_.screen().Clear();

  ReportPrinter out(report_, retry_);
  PrintListPageHeading(out, width, page, lines);
  // Entries start at record 2, so a count of 10 means nine of them, 2 to 10. With a count below 2
  // the loop does not run and the total is 0.
  const int last = ReportIndexCount(ShareMode::kReadShared);
  const int choice = MenuChoice();
  const bool bySalesman = choice == 3 || choice == 4;
  float listed = 0;
  // Without this flag, a first customer whose salesman number is 0 would match the starting value
  // of headedSalesman and get no heading.
  bool salesmanHeaded = false;
  int headedSalesman = 0;
  const std::string rule(static_cast<std::size_t>(width - 1), '-');
  std::string line;
  ListedCustomers entries(files_, reportIndex_.Scan(2), IndexShape(), last - 1);
  for (int i = 2; i <= last; ++i) {
    const shared::CustomerRecord* customer = entries.Next();
    if (!customer) continue;
    if (choice == 4 && customer->salesmanNumber != settings_.salesmanFilter) continue;
    // Only a change of number is noticed, so one heading per salesman depends on the index keeping
    // each salesman's customers together.
    if (bySalesman && (!salesmanHeaded || customer->salesmanNumber != headedSalesman)) {
      out.Line(" ");
      out.Line("FOR SALESMAN: " + files_.SalesmanName(customer->salesmanNumber));
      lines += 2;
      headedSalesman = customer->salesmanNumber;
      salesmanHeaded = true;
    }
    if (shared::IsEmptyCustomerSlot(customer->customerCode)) continue;
    listed += 1;
    // Counted, but a customer without a name is not printed.
    if (CompareText(customer->customerName, kBlankName) <= 0) continue;
    // PageBreak answers through lines: a negative count ends the list early, and zero means a
    // fresh page that needs its heading before the customer is printed.
    out.PageBreak(lines, device);
    if (lines < 0) {
      CloseReport();
      return Next::kMainMenu;
    }
    if (lines == 0) PrintListPageHeading(out, width, page, lines);
    CustomerListLine(*customer, width, line);
    out.Line(line);
    out.Line(rule);
    lines += console ? 3 : 2;
  }
  out.Line(std::string(static_cast<std::size_t>(width - 1), '='));
  out.Line("TOTAL NUMBER OF CUSTOMERS ON LIST =" + PlainSingle(listed));
  // Setting the count to 100 asks for a last page break however short the page is. If nothing was
  // counted since the last heading, lines is still 7 and the break is left out.
  if (lines > kHeadingLines) {
    lines = 100;
    out.PageBreak(lines, device);
  }
  if (!console) {
    // These go through the report's channel, so they have to be sent before CloseReport.
    out.Control(session_.block().Text(slot::kPrinterCodeD));
    out.Control(session_.block().Text(slot::kPrinterCodeA));
  }
  CloseReport();
  return Next::kMainMenu;
}

}  // namespace torvane::customers
