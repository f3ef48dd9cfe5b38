// OLDJOBS' listings: the output prompt, which parts are listed, and the
// listing on the screen.  The printer's listing is oldjobs_printout.cpp.
#include <array>

#include "documents/programs/oldjobs.h"
#include "platform/clock.h"
#include "runtime/plain_number.h"
#include "runtime/text.h"
#include "shared/report_target.h"

namespace torvane::documents {

namespace {

using L = HistoryListing;

// Jobs must stay first and quotes second, because ListingVariantOf picks the row by position.
constexpr std::array<ListingVariant, 2> kVariants = {{
    {L::kJobs, "<P>=LIST ON PRINTER, <S>=LIST ON SCREEN, <ESC>=Exit-->", "NO JOBS FOUND",
     "HISTORY JOB LISTING", 30, "JOB #", "QTY.", "DUE DATE", 35, 45, 70, "DUE DATE",
     "PRESS ANY KEY TO CONTINUE "},
    {L::kQuotes, "<P>=LIST ON PRINTER, <S>=LIST ON SCREEN, <ESC>=Exit->", "NO QUOTES FOUND",
     "QUOTE LISTINGS", 35, "QUOTE #", "QTY", "QUOTE DATE", 0, 40, 65, "QUOTE DATE",
     "PRESS ANY KEY TO CONTINUE"},
}};

// Which statuses a listing leaves out.
struct StatusSkip {
  HistoryListing listing;
  ListingOutput output;
  bool belowBlank;  // characters below " "
  bool blank;       // " " itself
};
// One row for each pair of listing and output. A job with a blank status, for example, is printed
// but does not appear on the screen.
constexpr std::array<StatusSkip, 4> kStatusSkips = {{
    {L::kJobs, ListingOutput::kPrinter, true, false},
    {L::kJobs, ListingOutput::kScreen, false, true},
    {L::kQuotes, ListingOutput::kPrinter, false, true},
    {L::kQuotes, ListingOutput::kScreen, true, true},
}};

constexpr std::string_view kNineBlanks = "         ";
constexpr double kNoneFoundPause = 2000;
// Each part counts two lines, so the pause comes after the eighth part, when 16 exceeds 15. With
// the four heading lines that fills 20 lines and keeps clear of the prompt on row 23.
constexpr int kScreenPartsLines = 15;  // a pause once more lines are counted

}  // namespace

const ListingVariant& ListingVariantOf(HistoryListing listing) {
  return kVariants[listing == L::kJobs ? 0 : 1];
}

bool IsListedPart(const HistoryListingRecord& part, HistoryListing listing, ListingOutput output,
                  std::string_view customerFilter) {
  // The whole code is compared, blanks included, which is why PromptCustomerCode pads a typed code
  // to nine characters.
  if (!customerFilter.empty() && customerFilter != part.customerCode) return false;
  if (CompareText(part.customerCode, kNineBlanks) <= 0) return false;
  // An empty status counts as character 0, thus below blank. The unsigned type keeps characters
  // above 127 from turning negative and being skipped as below blank.
  const auto status = static_cast<unsigned char>(part.status.empty() ? '\0' : part.status[0]);
  for (const StatusSkip& skip : kStatusSkips) {
    if (skip.listing != listing || skip.output != output) continue;
    if (skip.belowBlank && status < ' ') return false;
    if (skip.blank && status == ' ') return false;
  }
  return true;
}

// No path here closes files itself: ChooseListingOutput does so before it returns nothing, and
// each listing does so when it ends.
void Oldjobs::ListParts(const OldjobsChoice& choice, const HistorySortResult& sorted) {
  const ListingVariant& variant = ListingVariantOf(choice.listing);
  const std::optional<ListingOutput> output = ChooseListingOutput(variant, sorted.count());
  if (!output) return;
  if (*output == ListingOutput::kPrinter) {
    PrintListing(variant, sorted);
  } else {
    ShowListing(variant, sorted);
  }
}

std::optional<ListingOutput> Oldjobs::ChooseListingOutput(const ListingVariant& variant,
                                                          float count) {
  ShowTitle();
  screen().Locate(10, 10);
  if (count == 0) {
    session_.CloseEverything();
    screen().Print(variant.noneFound);
    PauseForCount(kNoneFoundPause, session_.platform());
    return std::nullopt;
  }
  for (;;) {
    // Relies on the cursor being at row 10, column 10, set before the loop and again after each
    // answer that is not accepted.
    screen().Print(variant.outputPrompt);
    const InputField answer = Ask(1);
    if (answer.lastKey == kit::kEscKey) {
      session_.CloseEverything();
      return std::nullopt;
    }
    // The editor keeps small letters, and only capitals choose.
    if (answer.fieldText == "S") return ListingOutput::kScreen;
    if (answer.fieldText == "P") return ListingOutput::kPrinter;
    ShowTitle();
    screen().Locate(10, 10);
  }
}

// Needs history_ open, as OpenHistoryFile leaves it. The entry gives the part's record number in
// the archive, so parts come out in sorted order although the file itself stays unsorted.
HistoryListingRecord Oldjobs::ReadListedPart(const HistorySortEntry& entry) {
  ArchiveRecord record{};
  history_.Read(static_cast<double>(entry.recordNumber), record);
  return LoadHistoryPart(codec::Decode<estimating::PartHeaderRecord>(record));
}

void Oldjobs::ShowHeading(PrintChannel& out, const ListingVariant& v) {
  screen().Clear();
  out.Column(CentredColumn(halfTitle_));
  out.Print(session_.block().Text(slot::kScreenTitle));
  out.Column(v.nameColumn);
  out.Print(v.name);
  out.EndLine();
  out.Print(std::string(79, '='));
  out.EndLine();
  out.Print(v.numberHeading);
  out.Column(10);
  out.Print("DESCRIPTION");
  // Column 0 marks a listing without quantities. ShowPart makes the same test, and the two must
  // agree or the heading and the rows would differ.
  if (v.screenQuantityColumn != 0) {
    out.Column(v.screenQuantityColumn);
    out.Print("QTY.");
  }
  out.Column(v.screenCustomerColumn);
  out.Print("CUSTOMER");
  out.Column(v.screenDateColumn);
  out.Print(v.screenDateHeading);
  out.EndLine();
  out.Print(std::string(79, '='));
  out.EndLine();
}

// Writes exactly two lines, the part and a rule. ShowListing counts on that when it adds 2 for
// each part.
void Oldjobs::ShowPart(PrintChannel& out, const ListingVariant& v,
                       const HistoryListingRecord& part) {
  const bool jobs = v.listing == L::kJobs;
  out.Print(PlainSingle(jobs ? part.jobNumber : part.quoteNumber));
  out.Column(10);
  out.Print(part.jobTitle);
  if (v.screenQuantityColumn != 0) {
    out.Column(v.screenQuantityColumn);
    out.Print(PlainSingle(part.partQuantity));
  }
  out.Column(v.screenCustomerColumn);
  out.Print(part.customerCode);
  out.Print("-");
  // Cut to 13 characters to stay clear of the date. In the jobs listing a nine-character code
  // fills columns 45 to 53, the dash 54 and the name 55 to 67, with the date at 70; for quotes the
  // name ends at 62 and the date starts at 65.
  out.Print(std::string_view(part.customerName).substr(0, 13));
  out.Column(v.screenDateColumn);
  out.Print(jobs ? part.dueDate : part.entryDate);
  out.EndLine();
  out.Print(std::string(79, '-'));
  out.EndLine();
}

void Oldjobs::ShowListing(const ListingVariant& v, const HistorySortResult& sorted) {
  // Into the screen model through a channel of its own, so that columns
  // follow the same rule as on the printer.
  const std::unique_ptr<PrinterSink> console = MakeConsoleSink(screen());
  // The console object is declared first so that it outlives the sink and the channel that write
  // through it.
  WriterSink<PrinterSink> sink(*console);
  PrintChannel out(sink, kConsoleLineWidth, LineEnd::kLf);
  int listingLineCount = 0;
  ShowHeading(out, v);
  for (const HistorySortEntry& entry : sorted.entries) {
    const HistoryListingRecord part = ReadListedPart(entry);
    // Skipped before the line count, so parts left out do not bring the pause nearer.
    if (!IsListedPart(part, v.listing, ListingOutput::kScreen, customerFilter_)) continue;
    ShowPart(out, v, part);
    listingLineCount += 2;
    if (listingLineCount > kScreenPartsLines) {
      screen().Locate(23, 2);
      screen().Print("<ENTER>=CONTINUE, <ESC>=Exit");
      // ESC ends the listing early, with the files closed, and leads back to the menu. Any other
      // key that ends the field goes on to the next screen.
      if (Ask(1).lastKey == kit::kEscKey) {
        session_.CloseEverything();
        return;
      }
      // ShowHeading clears the screen, so it has to wait until the user has answered the prompt.
      ShowHeading(out, v);
      listingLineCount = 0;
    }
  }
  screen().Locate(23, 2);
  screen().Print(v.endPrompt);
  // The answer is not examined: ESC and ENTER both finish the listing here.
  Ask(1);
  session_.CloseEverything();
}

}  // namespace torvane::documents
