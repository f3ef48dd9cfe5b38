// Mailing labels: one label per customer in the chosen order (all accounts
// or only inactive ones), or any number of labels for one customer.
#include "customers/roster.h"
#include "customers/roster_text.h"
#include "kit/keyboard.h"
#include "platform/clock.h"
#include "runtime/number_from_text.h"
#include "runtime/text.h"

namespace torvane::customers {

namespace {

const std::string kBlankName(25, ' ');
// Added for each label whatever the size of its vector, so AccountLabel and CustomerLabel have to
// supply six lines for the count to agree with the output.
constexpr int kLabelLines = 6;
constexpr double kNotFoundPause = 3500;

// Both ends are included: 1 to 75 prints 75 blanks. A `to` more than one below `from` would turn
// into a huge unsigned length.
void BlankRow(kit::Screen& screen, int row, int from, int to) {
  screen.Locate(row, from);
  screen.Print(std::string(static_cast<std::size_t>(to - from + 1), ' '));
}

}  // namespace

// False means the user stopped at the console's page break and the report is already closed here,
// so the caller must return without closing it again.
bool Roster::PrintLabel(ReportPrinter& out, const std::vector<std::string>& label, int& lines,
                        std::string_view device, bool console) {
  for (const std::string& line : label) out.Line(line);
  lines += kLabelLines;
  // Labels run on without page breaks on paper; the console stops for a
  // key once its page is full.
  if (!console) return true;
  out.PageBreak(lines, device);
  if (lines >= 0) return true;
  CloseReport();
  return false;
}

// The normal end of both label reports. The count of 100 asks PageBreak for a final break even
// after a single label, and the report is closed whatever PageBreak answers.
Roster::Next Roster::EndLabels(ReportPrinter& out, int& lines, std::string_view device) {
  lines = 100;
  out.PageBreak(lines, device);
  CloseReport();
  return Next::kMainMenu;
}

// The output is chosen first, because only paper needs the alignment prompt. The index is opened
// after that prompt, so leaving with ESC never touches it.
Roster::Next Roster::PrintMailingLabels() {
  std::string device;
  if (!OpenReport(device)) return Next::kOrderMenu;
  const bool console = DeviceKindOf(device) == ReportTargetKind::kConsole;
  kit::Screen& screen = session_.screen();
  if (!console) {
    screen.Clear();
    screen.Locate(11, 2);
    screen.PrintLine("ALIGN YOUR LABELS SO THE PRINTER HEAD IS ON THE FIRST LINE OF A LABEL");
    screen.PrintLine();
    screen.Locate(13, 20);
    screen.Print("PRESS ANY KEY TO CONTINUE, <ESC>=Exit");
    if (Ask(session_, editor_, {.answerRow = 13, .answerColumn = 60}).lastKey == kit::kEscKey) {
      // Nothing was printed: the printout is dropped, not handed over.
      report_.AbandonChannel();
      return Next::kMainMenu;
    }
    screen.Clear();
    screen.Locate(13, 23);
    screen.Print("NOW PRINTING CUSTOMER MAILING LABELS");
  } else {
    ConsoleColours();
    screen.Clear();
  }

  ReportPrinter out(report_, retry_);
  const int last = ReportIndexCount(ShareMode::kCompatibility);
  int lines = 0;
  std::vector<std::string> label;
  ListedCustomers entries(files_, reportIndex_.Scan(2), IndexShape(), last - 1);
  // As in the customer list, entries begin at record 2. Next is called once per pass, before any
  // test, so a skipped customer still uses up its entry.
  for (int i = 2; i <= last; ++i) {
    const shared::CustomerRecord* customer = entries.Next();
    if (!customer) continue;
    if (shared::IsEmptyCustomerSlot(customer->customerCode) ||
        CompareText(customer->customerName, kBlankName) <= 0) {
      continue;
    }
    // An empty cutoffDate stands for all accounts. RosterOrderMenu clears it before each of these
    // runs, so a date from an earlier run cannot filter this one.
    if (!settings_.cutoffDate.empty() && !IsInactiveAccount(*customer, settings_.cutoffDate)) {
      continue;
    }
    AccountLabel(*customer, label);
    if (!PrintLabel(out, label, lines, device, console)) return Next::kMainMenu;
  }
  return EndLabels(out, lines, device);
}

// Kept apart from the question itself because it is drawn again after a lookup, once the screen
// has been cleared.
void Roster::CustomerCodePrompt() {
  kit::Screen& screen = session_.screen();
  screen.Locate(23, 30);
  screen.Print(PadTo("<F2>=Lookup Customers", 50));
  screen.Locate(9, 5);
  screen.Print("Customer Code to print labels for, <ESC>=Exit -->");
}

// The customer and the number of labels are settled before OpenReport, so no output is chosen for
// a request that is given up. The loop repeats until a code or a lookup gives an answer, found or
// not.
Roster::Next Roster::PrintLabelsForCustomer() {
  kit::Screen& screen = session_.screen();
  // Rows 9 to 16 hold the order menu's choices and its prompt; the heading above them stays.
  for (int row = 9; row < 17; ++row) BlankRow(screen, row, 1, 75);
  shared::CustomerRecord customer;
  for (;;) {
    CustomerCodePrompt();
    const InputField answer =
        Ask(session_, editor_, {.length = 9, .answerRow = 9, .answerColumn = 65});
    BlankRow(screen, 23, 1, 79);
    if (answer.lastKey == kit::kEscKey) return Next::kMainMenu;
    FoundCustomer found;
    if (answer.lastKey == kit::ExtendedKey(kit::scan::kF2)) {
      float recordNumber = 0;
      int chosen = 0;
      lookup_(session_, files_.resolver(), files_.directory(), recordNumber, chosen);
      // Nothing was picked in the lookup, so the prompt is shown again on a cleared screen.
      if (chosen == 0) {
        screen.Clear();
        continue;
      }
      // The record the lookup chose is the customer: its code is not
      // searched again, so a code the key file lacks still prints.
      found = FoundCustomer{files_.IsCustomerRecord(recordNumber),
                            static_cast<std::int32_t>(recordNumber)};
      // The record is read only once its number is confirmed as a customer's. The screen is then
      // rebuilt with the code at column 65, where a typed answer would stand.
      if (found.found) {
        customer = files_.ReadCustomer(found.recordNumber);
        screen.Clear();
        CustomerCodePrompt();
        screen.Locate(9, 65);
        screen.Print(customer.customerCode);
      }
    } else if (kit::IsExtended(answer.lastKey) || answer.fieldText.empty()) {
      // An empty answer, or an extended key other than F2, simply asks again.
      continue;
    } else {
      // The search gets the full nine characters of the code field: a typed code of four is
      // followed by five blanks.
      found = files_.FindCustomerByCode(PadTo(answer.fieldText, 9));
      if (found.found) customer = files_.ReadCustomer(found.recordNumber);
    }
    if (!found.found) {
      screen.Clear();
      screen.Locate(13, 26);
      screen.Print("CUSTOMER CHOSEN DOES NOT EXIST");
      PauseForCount(kNotFoundPause, session_.platform());
      CloseReport();
      return Next::kMainMenu;
    }
    break;
  }

  const std::string name = TrimRight(customer.customerName);
  BlankRow(screen, 11, 5, 75);
  // The answer column moves with the name. Around a 10-character name the prompt has 46 characters
  // and runs from column 5 to 50; the answer goes to 42 + 10 = 52, which leaves one blank between
  // them.
  const std::string prompt = "Enter the number of labels for " + name + " --->";
  const InputField count = Ask(session_, editor_,
                               {.row = 11,
                                .column = 5,
                                .text = prompt,
                                .length = 6,
                                .answerRow = 11,
                                .answerColumn = 42 + static_cast<int>(name.size())});
  // The count stays a double and need not be whole: 2.5 prints two labels, as the loop stops once
  // copy reaches 3, and 0.5 prints none and ends here.
  const double copies = NumberFromText(count.fieldText);
  if (copies < 1) {
    CloseReport();
    return Next::kMainMenu;
  }

  std::string device;
  if (!OpenReport(device)) return Next::kOrderMenu;
  screen.Clear();
  ReportPrinter out(report_, retry_);
  int lines = 0;
  const bool console = DeviceKindOf(device) == ReportTargetKind::kConsole;
  // Every copy is the same, so the lines are built once, outside the loop.
  const std::vector<std::string> label = CustomerLabel(customer);
  for (double copy = 1; copy <= copies; ++copy) {
    if (!PrintLabel(out, label, lines, device, console)) return Next::kMainMenu;
  }
  return EndLabels(out, lines, device);
}

}  // namespace torvane::customers
