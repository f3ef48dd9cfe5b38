// ROSTER: the customer lists and mailing labels.  Started from the
// receivables menu (which names itself in `nextProgram`), it holds the
// customer files for its whole run, offers its two menus, prints through
// the report channel, and ends through `chainTarget`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "customers/roster_files.h"
#include "platform/path_resolver.h"
#include "shared/field_editor.h"
#include "shared/printer_retry.h"
#include "shared/prompt.h"
#include "shared/report_output.h"
#include "shared/report_printer.h"
#include "shared/session.h"

namespace torvane::customers {

// One run of a list or of labels.
struct RosterSettings {
  int reportType = 0;     // 1 customer list, 2 mailing labels
  std::string indexFile;  // the key file whose order the report follows
  int indexRecordLength = 0;
  std::string cutoffDate;     // YYMMDD; empty: all accounts
  double salesmanFilter = 0;  // the list for one salesman; 0 otherwise
};

// The key file of a report and its record length.
struct CustomerIndexChoice {
  std::string_view file;
  int recordLength;
};
// reportType 1 or 2, menuChoice 1 to 4.
CustomerIndexChoice CustomerIndexFor(int reportType, int menuChoice);

// The customer lookup the label prompt's F2 opens: the chosen record of
// CUSTOMER.REC and found 1, or found 0.
using CustomerLookupFn = std::function<void(Session&, const PathResolver&, std::string_view,
                                            float& recordNumber, int& found)>;

// The whole program: frame, entry guard, start-up, menus, exit.
void RunRoster(Session& session);

class Roster {
 public:
  Roster(Session& session, const PathResolver& resolver);

  // Start-up after the frame, then the menus until the exit.
  [[noreturn]] void Run();

  // Replaces the customer lookup (tests).
  void SetCustomerLookup(CustomerLookupFn lookup) { lookup_ = std::move(lookup); }

  enum class Next { kMainMenu, kOrderMenu };

  // The steps, named as the program's own routines.
  void RosterMainMenu();
  Next RosterOrderMenu();
  Next ChooseCustomerIndex();
  Next PrintCustomerList();
  Next PrintMailingLabels();
  Next PrintLabelsForCustomer();

  RosterFiles& files() { return files_; }
  const RosterSettings& settings() const { return settings_; }

 private:
  [[noreturn]] void NoCustomerExit();
  [[noreturn]] void Exit();
  void MenuHeading();
  // Opens the report's key file (held until the next run opens another)
  // and reads its entry count.
  int ReportIndexCount(ShareMode mode);
  shared::KeyFileShape IndexShape() const;
  int MenuChoice() const;
  void CloseReport();
  void PrintListPageHeading(ReportPrinter& out, int width, float& page, int& lines);
  void CustomerCodePrompt();
  void ConsoleColours();
  // The output chooser; false when the user left it with ESC.
  bool OpenReport(std::string& device);
  // One label; false when ESC at the console's page prompt ended the run.
  // `console`: the device is the console.
  bool PrintLabel(ReportPrinter& out, const std::vector<std::string>& label, int& lines,
                  std::string_view device, bool console);
  Next EndLabels(ReportPrinter& out, int& lines, std::string_view device);
  Next RunReport(Next (Roster::*report)());

  Session& session_;
  const FieldEditorVariant& editor_;
  RosterFiles files_;
  ReportOutput report_;
  PrinterRetry retry_;
  CustomerLookupFn lookup_;
  RosterSettings settings_;
  // The key file of the last list or label run; it stays open until the
  // next run opens another.
  RecordFile reportIndex_;
};

}  // namespace torvane::customers
