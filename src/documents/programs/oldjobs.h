// OLDJOBS: the shop's past jobs and saved quotes, listed by number or by
// customer.  Started from BIDMENU and back there on ESC.  Each menu choice
// asks for the disk and directory of the archive, for 3 and 6 the customer,
// sorts the archive's parts (history_sort.h) and lists them on the printer
// or the screen; every listing ends at the menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "documents/history_sort.h"
#include "estimating/part_block.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "runtime/print_channel.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"
#include "shared/session.h"

namespace torvane::documents {

inline constexpr std::string_view kOldjobsProgram = "OLDJOBS";

enum class HistoryListing { kJobs, kQuotes };

// One row of the menu's choice table.
struct OldjobsChoice {
  int choice;
  const ArchiveKind* archive;  // its file name and the records a part takes
  bool customerPrompt;
  int sortKeyOffset;
  int sortKeyLength;
  std::string_view sortingMessage;
  bool titleBeforeSorting;  // otherwise written over the disk prompt's screen
  HistoryListing listing;

  HistorySortPlan SortPlan() const;
};

// Choices 1 to 6; nullptr for any other number.
const OldjobsChoice* FindOldjobsChoice(double choice);

// The directory prefix an entry at the disk prompt stands for: empty keeps
// `historyPath`; one letter A-Z is that drive ("A:"); another single
// character is taken as it is; otherwise a "\" goes right after a first
// ":" that lacks one, and a "\" ends the prefix.
std::string HistoryDiskPrefix(std::string_view entry, std::string_view historyPath);

// A part as the listings show it, from its header record.
struct HistoryListingRecord {
  float partQuantity = 0;
  std::string customerName;  // 20
  std::string customerCode;  // 9
  std::string jobTitle;      // 25
  float jobNumber = 0;
  float quoteNumber = 0;
  std::string stockDescription;  // 25
  std::string partDescription;   // 25
  float finishedWidth = 0;       // inches
  float finishedLength = 0;
  std::string dueDate;    // 8
  std::string entryDate;  // 8
  std::string status;     // 1
};

HistoryListingRecord LoadHistoryPart(const estimating::PartHeaderRecord& header);

// ---- the listings ----

enum class ListingOutput { kPrinter, kScreen };

// How a jobs listing and a quotes listing differ.
struct ListingVariant {
  HistoryListing listing;
  std::string_view outputPrompt;
  std::string_view noneFound;  // when the sort holds nothing
  std::string_view name;       // after the title: "HISTORY JOB LISTING"
  int nameColumn;
  std::string_view numberHeading;           // "JOB #"
  std::string_view printerQuantityHeading;  // "QTY."
  std::string_view dateHeading;             // printer: "DUE DATE"
  int screenQuantityColumn;                 // 0: no quantity on the screen
  int screenCustomerColumn;
  int screenDateColumn;
  std::string_view screenDateHeading;
  std::string_view endPrompt;  // the screen listing's last prompt
};
const ListingVariant& ListingVariantOf(HistoryListing listing);

// Whether a part is in a listing: not when a customer filter is set and
// the part's code differs, not when the code sorts at or below nine
// blanks, not when the status is one the listing and output leave out
// (jobs on the printer: below " "; jobs on the screen: " "; quotes on the
// printer: " "; quotes on the screen: " " and below).
bool IsListedPart(const HistoryListingRecord& part, HistoryListing listing, ListingOutput output,
                  std::string_view customerFilter);

// The whole program: frame, entry guard, error handler, the menu until ESC.
void RunOldjobs(Session& session);

class Oldjobs {
 public:
  // Start-up after the frame and the error handler.
  explicit Oldjobs(Session& session);

  // The menu until ESC.
  [[noreturn]] void Run();

  // The steps, named as the program's own routines.  Each returns to its
  // caller when the program goes on at the menu.
  void Menu();
  void RunChoice(const OldjobsChoice& choice);
  void PromptHistoryDisk(const ArchiveKind& archive);
  void PromptCustomerCode();
  // False when the user left the no-records prompt with ESC.
  bool OpenHistoryFile(const ArchiveKind& archive);
  // The printer or the screen; nothing when there is nothing to list
  // (`count`, entries + 1 as JHSORT.EST's first record holds it, is 0) or
  // the user left with ESC, every file then closed.
  std::optional<ListingOutput> ChooseListingOutput(const ListingVariant& variant, float count);
  void PrintListing(const ListingVariant& variant, const HistorySortResult& sorted);
  void ShowListing(const ListingVariant& variant, const HistorySortResult& sorted);

  const std::string& historyPath() const { return historyPath_; }
  const std::string& customerFilter() const { return customerFilter_; }

 private:
  kit::Screen& screen() { return session_.screen(); }
  InputField Ask(int length);
  void ShowTitle();
  [[noreturn]] void LeaveToBidmenu();
  void ShowPathBox(std::string_view message);
  void ListParts(const OldjobsChoice& choice, const HistorySortResult& sorted);
  // The part an entry names, from the open archive.
  HistoryListingRecord ReadListedPart(const HistorySortEntry& entry);
  void PrintPageHeading(PrintChannel& out, const ListingVariant& variant);
  void PrintPart(PrintChannel& out, const ListingVariant& variant,
                 const HistoryListingRecord& part);
  void ShowHeading(PrintChannel& out, const ListingVariant& variant);
  void ShowPart(PrintChannel& out, const ListingVariant& variant, const HistoryListingRecord& part);

  Session& session_;
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  PathResolver resolver_;
  float halfTitle_ = 0;
  std::string historyHeading_;
  std::string historyPath_;
  std::string customerFilter_;
  RecordFile history_;  // the archive being listed
};

}  // namespace torvane::documents
