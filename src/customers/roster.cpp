/*
 * Runs the customer listing program from start-up to the hand-over to the next program. RunRoster
 * prepares the shared block and runs a Roster under the error handler; Roster::Run opens the
 * customer files and then alternates between two menus. The main menu settles the report type, the
 * order menu the order and any filter, and ChooseCustomerIndex turns these into an index file and
 * starts the report through RunReport. The choices travel in settings_ and the shared block, and
 * each report answers with the menu to show next. The program is left by naming a chain target and
 * calling Exit.
 */
#include "customers/roster.h"

#include <cmath>

#include "customers/roster_text.h"
#include "kit/keyboard.h"
#include "platform/clock.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/lookups.h"
#include "shared/program_frame.h"

namespace torvane::customers {

namespace {

// Besides naming the program to the error handler, this picks the variants of the frame, the field
// editor and the printer prompt, so changing it changes how all of them behave.
constexpr std::string_view kProgram = "ROSTER";
constexpr std::string_view kNoCustomers = "THERE ARE CURRENTLY NO CUSTOMERS IN THE SYSTEM";
constexpr double kNoCustomerPause = 2500;

void DefaultLookup(Session& session, const PathResolver& resolver, std::string_view directory,
                   float& recordNumber, int& found) {
  shared::LookupCustomer(session.kit(), resolver, directory, recordNumber, found);
}

}  // namespace

// Report type 1 is the customer list; anything else is taken as labels. Choice 4 falls to the
// default: a list for one salesman reads the same index as choice 3 and filters it, while labels
// for one customer get an entry that PrintLabelsForCustomer does not scan.
CustomerIndexChoice CustomerIndexFor(int reportType, int menuChoice) {
  const bool list = reportType == 1;
  switch (menuChoice) {
    case 1:
      return {"CUSTAKEY.REC", 29};
    case 2:
      return {"CUSTKEY.REC", 13};
    case 3:
      return list ? CustomerIndexChoice{"CUSTSM.REC", 31} : CustomerIndexChoice{"CUSTZIP.REC", 13};
    default:
      return list ? CustomerIndexChoice{"CUSTSM.REC", 31} : CustomerIndexChoice{"CUSTKEY.REC", 13};
  }
}

void RunRoster(Session& session) {
  // The entry guard runs inside the frame, before the window kit is set up.
  InitProgramFrame(session, FrameVariantOf(kProgram));
  // An empty job path takes the data path. This has to come before Roster is built, because its
  // constructor hands the job path to files_.
  SharedBlock& block = session.block();
  if (block.Text(slot::kJobPath).empty())
    block.SetText(slot::kJobPath, block.Text(slot::kDataPath));
  ErrorHandler handler(session, kProgram);
  const PathResolver resolver(session.platform());
  // Roster is built inside the lambda, so errors from its constructor reach the handler as well as
  // those from Run.
  handler.Run([&] {
    CloseAllFiles();
    Roster roster(session, resolver);
    roster.Run();
  });
}

Roster::Roster(Session& session, const PathResolver& resolver)
    : session_(session),
      editor_(FieldEditorVariantOf(kProgram)),
      files_(resolver, session.block().Text(slot::kJobPath)),
      report_(session, session.kit(), kRosterReport),
      retry_(session, PrinterPromptVariantOf(kProgram)),
      lookup_(DefaultLookup) {
  // The prompt and the report need each other: retry_ drops the printout through report_, and
  // report_ asks retry_ about printer errors. The lambda holds this, so a Roster must stay where
  // it was built.
  retry_.SetAbandonPrintout([this] { report_.AbandonChannel(); });
  report_.SetPrinterRetry(&retry_);
}

void Roster::Run() {
  if (files_.LoadSalesmanNames()) {
    // Clears what the key-help row may show, in the block's colours.
    SetScreenColours(session_);
    session_.screen().Locate(25, 70);
    session_.screen().Print(" ");
  }
  // The key files are opened only after the customer files, as there is nothing to look up without
  // customers.
  if (!files_.OpenCustomerFiles()) NoCustomerExit();
  files_.OpenCustomerKeyFiles();
  // The loop has no end of its own; the program is left through Exit in the main menu.
  for (;;) {
    RosterMainMenu();
    // Starting from kOrderMenu shows the order menu at least once. A report that returns
    // kOrderMenu, as when no output was opened, brings it back with the report type unchanged;
    // kMainMenu asks for the type again.
    Next next = Next::kOrderMenu;
    while (next == Next::kOrderMenu) next = RosterOrderMenu();
  }
}

void Roster::NoCustomerExit() {
  CloseAllFiles();
  kit::Screen& screen = session_.screen();
  screen.Clear();
  screen.Locate(13, 18);
  screen.Print(kNoCustomers);
  PauseForCount(kNoCustomerPause, session_.platform());
  // The program that started ROSTER, as ESC at the menu would; the slot
  // itself may hold anything a program before left there.
  SharedBlock& block = session_.block();
  const std::string back = block.Text(slot::kNextProgram);
  // An empty slot would leave nothing to chain to, so RECEIVE takes its place.
  block.SetText(slot::kChainTarget, back.empty() ? "RECEIVE" : back);
  Exit();
}

// Callers must set kChainTarget first. They also rely on control not coming back: RosterMainMenu
// would otherwise run on into the code for the next choice.
void Roster::Exit() { ChainToTarget(session_); }

void Roster::MenuHeading() {
  SetScreenColours(session_);
  kit::Screen& screen = session_.screen();
  screen.Clear();
  screen.Locate(1, 32);
  screen.Print("CUSTOMER LISTING");
  // A name too long to centre starts in column 1 and is cut at column 80.
  std::string name = session_.block().Text(slot::kCompanyName);
  const int column = std::max(1, CentredColumn(static_cast<float>(name.size()) / 2.0f));
  // Counts the columns from the starting one to the right edge: from column 30 there is room for
  // 80 + 1 - 30 = 51 characters, and from column 1 for 80.
  name.resize(std::min<std::size_t>(name.size(), kit::kColumns + 1 - column));
  screen.Locate(2, column);
  screen.Print(name);
  screen.Locate(4, 1);
  screen.Print(std::string(79, '$'));
}

void Roster::RosterMainMenu() {
  MenuHeading();
  kit::Screen& screen = session_.screen();
  screen.Locate(9, 26);
  screen.Print("<1> - Print Customer Lists");
  screen.Locate(10, 26);
  screen.Print("<2> - Print Customer Mailing Labels ");
  screen.Locate(11, 26);
  screen.Print("<3> - Print out Customer Data File");
  SharedBlock& block = session_.block();
  const InputField answer =
      AskUntil(session_, editor_,
               {.row = 16,
                .column = 26,
                .text = "Enter Selection Number <ESC>=Exit-->",
                .answerRow = 16,
                .answerColumn = 62},
               [](const InputField& a) {
                 // Choices 1 and 2 are compared as numbers but 3 as text, just as the branch below
                 // tests it, so an answer let through as 3 is sure to take that branch.
                 const double type = NumberFromText(a.fieldText);
                 return a.lastKey == kit::kEscKey || a.fieldText == "3" || type == 1 || type == 2;
               });
  if (answer.lastKey == kit::kEscKey) {
    block.SetText(slot::kChainTarget, block.Text(slot::kNextProgram));
    Exit();
  }
  if (answer.fieldText == "3") {
    block.SetText(slot::kChainTarget, "RECDUMP");
    Exit();
  }
  // Only 1 or 2 can arrive here: ESC and 3 have left through Exit, and AskUntil lets nothing else
  // through.
  settings_.reportType = static_cast<int>(NumberFromText(answer.fieldText));
}

Roster::Next Roster::RosterOrderMenu() {
  MenuHeading();
  kit::Screen& screen = session_.screen();
  const bool labels = settings_.reportType == 2;
  const char* rows[] = {
      "<1> - Print in Alphabetical Order", "<2> - Print in Customer Number Order",
      labels ? "<3> - Print Labels in Zip Code Order" : "<3> - Print by Salesman",
      labels ? "<4> - Print Labels for Specific Customer" : "<4> - Print for Specific Salesman"};
  int row = 9;
  for (const char* text : rows) {
    screen.Locate(row++, 26);
    screen.Print(text);
  }
  // After four choices from row 9 on, row stands at 13, so rows 13 and 14 are blanked.
  for (int blank = 0; blank < 2; ++blank) {
    screen.Locate(row++, 1);
    screen.Print(std::string(79, ' '));
  }
  const InputField answer =
      AskUntil(session_, editor_,
               {.row = 16,
                .column = 26,
                .text = "Enter Selection Number <ESC>=Exit -->",
                .answerRow = 16,
                .answerColumn = 66},
               [](const InputField& a) {
                 const double c = NumberFromText(a.fieldText);
                 return a.lastKey == kit::kEscKey || c == 1 || c == 2 || c == 3 || c == 4;
               });
  if (answer.lastKey == kit::kEscKey) return Next::kMainMenu;
  const double choice = NumberFromText(answer.fieldText);
  // The choice is kept in the shared block rather than in settings_, and MenuChoice reads it back
  // from there. It must be stored before ChooseCustomerIndex runs.
  session_.block().SetFloat32(slot::kMenuChoice, static_cast<float>(choice));
  // The question about inactive accounts concerns only labels for many customers; lists and labels
  // for one customer skip it.
  if (!labels || choice == 4) return ChooseCustomerIndex();
  settings_.cutoffDate.clear();
  const InputField which =
      AskUntil(session_, editor_,
               {.row = 18,
                .column = 16,
                .text = "Print Labels for <I>nactive Accounts, or <A>ll -->",
                .answerRow = 18,
                .answerColumn = 70},
               [](const InputField& a) { return a.fieldText == "A" || a.fieldText == "I"; });
  // The cut-off was cleared just above, and PrintMailingLabels takes an empty one as no filter.
  if (which.fieldText == "A") return ChooseCustomerIndex();
  const InputField cutoff =
      Ask(session_, editor_,
          {.row = 20,
           .column = 1,
           .text = "Date AFTER Which Accounts WITH Activity will not print (MMDDYY)->",
           .length = 6,
           .answerRow = 20,
           .answerColumn = 70});
  // The date needs its full six characters; a shorter answer, an empty one included, gives up the
  // report and returns to the main menu.
  if (cutoff.fieldText.size() != 6) return Next::kMainMenu;
  settings_.cutoffDate = YearFirst(cutoff.fieldText);
  return ChooseCustomerIndex();
}

Roster::Next Roster::ChooseCustomerIndex() {
  const int choice = MenuChoice();
  const CustomerIndexChoice index = CustomerIndexFor(settings_.reportType, choice);
  settings_.indexFile = index.file;
  settings_.indexRecordLength = index.recordLength;
  // Reset for every report, so a salesman chosen earlier is not carried over. The list looks at it
  // only under choice 4, which fills it in below.
  settings_.salesmanFilter = 0;
  const bool list = settings_.reportType == 1;
  if (list && choice == 4) {
    const InputField answer = Ask(session_, editor_,
                                  {.row = 20,
                                   .column = 5,
                                   .text = "Enter Salesman Number for list, <ESC> Exit -->",
                                   .length = 2,
                                   .answerRow = 20,
                                   .answerColumn = 61});
    if (answer.lastKey == kit::kEscKey) return Next::kMainMenu;
    settings_.salesmanFilter = NumberFromText(answer.fieldText);
  }
  if (list) return RunReport(&Roster::PrintCustomerList);
  return RunReport(choice == 4 ? &Roster::PrintLabelsForCustomer : &Roster::PrintMailingLabels);
}

// The one place where an abandoned printout is caught, so the reports need no handling of their
// own: PrinterAbort unwinds them and the user is back at the main menu.
Roster::Next Roster::RunReport(Next (Roster::*report)()) {
  try {
    return (this->*report)();
  } catch (const PrinterAbort&) {
    // The printer-error prompt dropped the printout.
    return Next::kMainMenu;
  }
}

shared::KeyFileShape Roster::IndexShape() const {
  // Every customer index carries a 4-byte record number before its key.
  const auto length = static_cast<std::size_t>(settings_.indexRecordLength);
  // What remains after the record number is the key: 13-byte records of CUSTKEY.REC have 9-byte
  // keys, and the 29 bytes of CUSTAKEY.REC leave 25.
  return shared::KeyFileShape{length, length - 4};
}

// The block holds the choice as a float; rounding gives back the whole number from 1 to 4 that the
// order menu accepted.
int Roster::MenuChoice() const {
  return static_cast<int>(std::nearbyint(session_.block().Float32(slot::kMenuChoice)));
}

// Besides returning the count, this opens reportIndex_, so a report must call it before scanning
// that file. The name and record length come from settings_, which ChooseCustomerIndex has filled
// in.
int Roster::ReportIndexCount(ShareMode mode) {
  reportIndex_ = shared::OpenFamilyFile(files_.resolver(), files_.directory(), settings_.indexFile,
                                        IndexShape().recordLength, mode);
  return shared::ReadKeyCount(reportIndex_, IndexShape());
}

void Roster::ConsoleColours() { session_.screen().Color(7, 0); }

// Status 2 alone is reported as false, and callers then go back to the order menu without calling
// CloseReport. The device name is handed back because the reports lay out console and paper
// differently.
bool Roster::OpenReport(std::string& device) {
  int status = 0;
  int width = 0;
  report_.ChooseReportOutput(status, device, width);
  if (DeviceKindOf(device) == ReportTargetKind::kConsole) ConsoleColours();
  return status != 2;
}

void Roster::CloseReport() {
  // A printer error can still come up while closing, so this step has the same prompt as the
  // printing; giving up here also ends in RunReport.
  WithPrinterRetry(retry_, [&] { report_.CloseChannel(); });
}

}  // namespace torvane::customers
