/*
 * Runs a menu over archived jobs and quotes and carries each choice from prompt to finished
 * listing. A typed number selects a row of a constant table, and that row supplies the archive,
 * the prompts, the sort key and the kind of listing for the steps that follow. Sorting comes
 * before the archive is opened for reading, because the listing walks the sort's entries and
 * fetches each part by record number. The directory and the customer filter pass between steps as
 * members: the directory carries over to the next choice, the filter is emptied at each menu.
 */
#include "documents/programs/oldjobs.h"

#include <array>

#include "estimating/part_block_layout.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/printer_retry.h"

namespace torvane::documents {

namespace {

namespace header = estimating::part_fields::header;

constexpr std::string_view kSortingJobs = "NOW SORTING JOBS, PLEASE BE PATIENT";
constexpr std::string_view kSortingQuotes = "NOW SORTING QUOTES, PLEASE BE PATIENT";
constexpr int kNumberWidth = 4;
// Key positions come from the header record's field layout, so the sort keys follow that layout if
// a field moves.
constexpr int kCodeAt = static_cast<int>(header::kCustomerCode.offset);
constexpr int kCodeWidth = static_cast<int>(header::kCustomerCode.width);
constexpr int kJobNumberAt = static_cast<int>(header::kJobNumber.offset);
constexpr int kQuoteNumberAt = static_cast<int>(header::kQuoteNumber.offset);

using L = HistoryListing;
// choice, archive, customer prompt, sort key offset and length,
// sorting message, title before it, listing.
constexpr std::array<OldjobsChoice, 6> kChoices = {{
    {1, &kHistoryFile, false, kJobNumberAt, kNumberWidth, kSortingJobs, false, L::kJobs},
    {2, &kHistoryFile, false, kCodeAt, kCodeWidth, kSortingJobs, true, L::kJobs},
    {3, &kHistoryFile, true, kCodeAt, kCodeWidth, kSortingJobs, true, L::kJobs},
    {4, &kQuoteArchive, false, kQuoteNumberAt, kNumberWidth, kSortingQuotes, false, L::kQuotes},
    {5, &kQuoteArchive, false, kCodeAt, kCodeWidth, kSortingQuotes, true, L::kQuotes},
    {6, &kQuoteArchive, true, kCodeAt, kCodeWidth, kSortingQuotes, true, L::kQuotes},
}};

// The digits are plain text and must agree with the choice numbers in kChoices. The empty entry
// prints as a blank line between jobs and quotes.
constexpr std::string_view kMenuLines[] = {
    "1. LIST HISTORICAL JOBS BY JOB NUMBER",
    "2. LIST HISTORICAL JOBS BY CUSTOMER NUMBER",
    "3. LIST HISTORICAL JOBS FOR SPECIFIC CUSTOMER",
    "",
    "4. LIST QUOTES BY QUOTE NUMBER",
    "5. LIST QUOTES BY CUSTOMER NUMBER",
    "6. LIST QUOTES FOR SPECIFIC CUSTOMER",
};

}  // namespace

// The last member is the offset of the listing's own number, whatever the sort key is: choice 5
// sorts on the customer code but still passes kQuoteNumberAt.
HistorySortPlan OldjobsChoice::SortPlan() const {
  return HistorySortPlan{archive, sortKeyOffset, sortKeyLength,
                         listing == L::kJobs ? kJobNumberAt : kQuoteNumberAt};
}

const OldjobsChoice* FindOldjobsChoice(double choice) {
  for (const OldjobsChoice& c : kChoices) {
    // Exact comparison with a double, so 2 finds the second row while 2.5 finds none and the menu
    // asks again.
    if (c.choice == choice) return &c;
  }
  return nullptr;
}

std::string HistoryDiskPrefix(std::string_view entry, std::string_view historyPath) {
  if (entry.empty()) return std::string(historyPath);
  std::string e(entry);
  // A lone letter returns before the backslash steps: "D" gives "D:", not "D:\".
  if (e.size() == 1) {
    if (e[0] >= 'A' && e[0] <= 'Z') e += ':';
    return e;
  }
  const std::size_t colon = e.find(':');
  // A colon at the very end counts as lacking its backslash too. "C:JOBS" becomes "C:\JOBS" here
  // and "C:\JOBS\" below, while "C:" becomes "C:\" and gets no second one.
  if (colon != std::string::npos && (colon + 1 == e.size() || e[colon + 1] != '\\')) {
    e.insert(colon + 1, "\\");
  }
  if (e.back() != '\\') e += '\\';
  return e;
}

HistoryListingRecord LoadHistoryPart(const estimating::PartHeaderRecord& h) {
  HistoryListingRecord r;
  r.partQuantity = h.quantity;
  r.customerName = h.customerName;
  r.customerCode = h.customerCode;
  r.jobTitle = h.jobTitle;
  r.jobNumber = h.jobNumber;
  r.quoteNumber = h.quoteNumber;
  r.stockDescription = h.stockDescription;
  r.partDescription = h.partDescription;
  // Stored in hundredths; the listing's single holds inches.
  r.finishedWidth = static_cast<float>(estimating::FromHundredths(h.finishedWidth));
  r.finishedLength = static_cast<float>(estimating::FromHundredths(h.finishedLength));
  r.dueDate = h.dueDate;
  r.entryDate = h.entryDate;
  r.status = h.status;
  return r;
}

void RunOldjobs(Session& session) {
  StartProgram(session, FrameVariantOf(kOldjobsProgram));
  ErrorHandler handler(session, kOldjobsProgram);
  // The object is built inside the callback, so an error in its constructor reaches the handler
  // just as one from the menu does.
  handler.Run([&] { Oldjobs(session).Run(); });
}

Oldjobs::Oldjobs(Session& session)
    : session_(session),
      frame_(FrameVariantOf(kOldjobsProgram)),
      editor_(FieldEditorVariantOf(kOldjobsProgram)),
      resolver_(session.platform()),
      halfTitle_(HalfTitleLength(session.block())),
      historyHeading_("HISTORY JOB or QUOTE") {
  session_.block().SetText(slot::kPassFileName, "PASSB.EST");
}

void Oldjobs::Run() {
  for (;;) Menu();
}

InputField Oldjobs::Ask(int length) {
  InputField field;
  field.fieldLength = static_cast<float>(length);
  EditInputField(session_.console(), editor_, field);
  return field;
}

void Oldjobs::ShowTitle() { ShowScreenTitle(session_, frame_, halfTitle_); }

void Oldjobs::LeaveToBidmenu() { ChainToProgram(session_, "BIDMENU"); }

void Oldjobs::Menu() {
  // Without this, the customer picked under choice 3 would still restrict a later choice 1, since
  // an empty filter is what lets every customer through.
  customerFilter_.clear();
  ShowTitle();
  screen().Locate(10, 1);
  for (std::string_view line : kMenuLines) screen().PrintLine(line);
  for (;;) {
    screen().Locate(23, 20);
    screen().Print("ENTER CHOICE, <ESC>=Exit--->");
    const InputField answer = Ask(1);
    // Does not return, so the ESC answer is never looked up as a choice.
    if (answer.lastKey == kit::kEscKey) LeaveToBidmenu();
    if (const OldjobsChoice* choice = FindOldjobsChoice(NumberFromText(answer.fieldText))) {
      RunChoice(*choice);
      return;
    }
  }
}

void Oldjobs::RunChoice(const OldjobsChoice& choice) {
  PromptHistoryDisk(*choice.archive);
  if (choice.customerPrompt) PromptCustomerCode();
  if (choice.titleBeforeSorting) ShowTitle();
  screen().Locate(10, 20);
  screen().Print(choice.sortingMessage);
  session_.CloseEverything();
  // The customer filter is not part of the plan. The sort covers the archive regardless of it, and
  // IsListedPart applies it as the entries are listed.
  const std::optional<HistorySortResult> sorted =
      SortHistory(resolver_, historyPath_ + std::string(choice.archive->fileName),
                  session_.block().Text(slot::kDataPath), choice.SortPlan());
  if (!sorted) return;
  session_.CloseEverything();
  if (!OpenHistoryFile(*choice.archive)) return;
  try {
    ListParts(choice, *sorted);
  } catch (const PrinterAbort&) {
    // The printer-error prompt abandoned the listing, every file closed.
  }
}

}  // namespace torvane::documents
