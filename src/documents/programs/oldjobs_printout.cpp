// OLDJOBS' listing on the printer: 132 columns, a page of the heading and
// 17 parts, every print statement under the printer-error prompt.
#include <cmath>

#include "documents/programs/oldjobs.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "shared/printer_retry.h"

namespace torvane::documents {

namespace {

// Counts part lines alone, not the heading. Sixteen parts make 48 and stay on the page; the
// seventeenth makes 51 and brings the eject.
constexpr int kPageLines = 50;  // a new page once more lines are counted
constexpr std::string_view kSizePicture = "###.##";

}  // namespace

// Runs again for every page, so the printer codes from the shared block are sent with each heading
// and not just once at the start.
void Oldjobs::PrintPageHeading(PrintChannel& out, const ListingVariant& v) {
  const SharedBlock& block = session_.block();
  out.PrintControl(block.Text(slot::kPrinterInit));
  out.PrintControl(block.Text(slot::kPrinterCodeA));
  out.EndLine();
  out.Column(CentredColumn(halfTitle_));
  out.Print(block.Text(slot::kScreenTitle));
  out.EndLine();
  out.Column(v.nameColumn);
  out.Print(v.name);
  out.PrintControl(block.Text(slot::kPrinterCodeB));
  out.PrintControl(block.Text(slot::kPrinterCodeC));
  out.EndLine();
  out.Print(std::string(130, '='));
  out.EndLine();
  // These two heading lines mirror the two text lines of PrintPart. Columns 10, 20, 40, 75 and 115
  // must be changed in both places together.
  out.Print(v.numberHeading);
  out.Column(10);
  out.Print("DESCRIPTION");
  out.EndLine();
  out.Column(10);
  out.Print(v.printerQuantityHeading);
  out.Column(20);
  out.Print("FINISHED SIZE");
  out.Column(40);
  out.Print("STOCK");
  out.Column(75);
  out.Print("CUSTOMER");
  out.Column(115);
  out.Print(v.dateHeading);
  out.EndLine();
  out.Print(std::string(130, '='));
  out.EndLine();
}

void Oldjobs::PrintPart(PrintChannel& out, const ListingVariant& v,
                        const HistoryListingRecord& part) {
  const bool jobs = v.listing == HistoryListing::kJobs;
  out.Print(PlainSingle(jobs ? part.jobNumber : part.quoteNumber));
  out.Column(10);
  out.Print(part.partDescription);
  out.Print(" ");
  // A job title equal to the part description is not printed twice; a blank takes its place.
  out.Print(part.jobTitle != part.partDescription ? part.jobTitle : " ");
  out.EndLine();
  out.Column(10);
  // Fractions are dropped, so 2500.7 prints as 2500. The screen listing shows the quantity
  // unrounded.
  out.Print(PlainSingle(std::floor(static_cast<double>(part.partQuantity))));
  out.Column(20);
  out.Print(FormatPicture(part.finishedWidth, kSizePicture));
  out.Print("x");
  out.Print(FormatPicture(part.finishedLength, kSizePicture));
  out.Column(40);
  out.Print(part.stockDescription);
  out.Column(75);
  out.Print(part.customerCode);
  out.Print("-");
  // The full name fits here: from column 75, nine characters of code, a dash and 20 of name end at
  // column 104, before the date at 115.
  out.Print(part.customerName);
  out.Column(115);
  out.Print(jobs ? part.dueDate : part.entryDate);
  out.EndLine();
  out.Print(std::string(130, '-'));
  out.EndLine();
}

void Oldjobs::PrintListing(const ListingVariant& v, const HistorySortResult& sorted) {
  ShowTitle();
  screen().Locate(10, 10);
  screen().Print("NOW PRINTING LISTING");
  PrinterRetry retry(session_, PrinterPromptVariantOf(kOldjobsProgram));
  // "A" at the prompt drops what was printed so far, so that no half
  // listing reaches the printer.
  RetriedPrintout printout(session_, retry, kPrinterLineWidth);
  PrintChannel& out = printout.channel();

  int listingLineCount = 0;
  PrintPageHeading(out, v);
  for (const HistorySortEntry& entry : sorted.entries) {
    const HistoryListingRecord part = ReadListedPart(entry);
    if (!IsListedPart(part, v.listing, ListingOutput::kPrinter, customerFilter_)) continue;
    PrintPart(out, v, part);
    // Must match the lines PrintPart writes: two of text and one rule.
    listingLineCount += 3;
    if (listingLineCount > kPageLines) {
      out.PrintControl(session_.block().Text(slot::kPageEject));
      out.EndLine();
      PrintPageHeading(out, v);
      listingLineCount = 0;
    }
  }
  // Has to stay after the loop, which reads the filter for each part. If PrinterAbort leaves the
  // listing early, this line is skipped and Menu does the clearing.
  customerFilter_.clear();
  // Ejects the last page, which the loop leaves in the printer unless it has just filled up.
  out.PrintControl(session_.block().Text(slot::kPageEject));
  out.EndLine();
  printout.Close();
  session_.CloseEverything();
}

}  // namespace torvane::documents
