// The quote's start (the output choice and the heading) and its end (the
// totals, the closing lines, the comments, the footer and the last page
// eject).  The part blocks are in quote_part_block.cpp.
#include "documents/programs/quote_printout.h"

#include <algorithm>
#include <memory>

#include "documents/quote_parameters.h"
#include "estimating/pass_file.h"
#include "platform/clock.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"
#include "shared/chain.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;

constexpr int kHeadingLines = 12;
// The right-hand labels of the heading's address lines.
constexpr int kLabelColumn = 51;
// Rows 11 to 25 take the comments: the screen has no row below.
constexpr int kFirstCommentRow = 11;
constexpr int kCommentRows = 15;
constexpr int kCommentLength = 78;
// Any count at or above the page length ends the page.
constexpr int kEndOfPage = 100;

const std::string kTen(10, ' ');

// The bill-to phone as the quote shows it: trimmed, a dash after the
// exchange of a 7-character number and after the area code and the
// exchange of a 10-character one.
std::string DashedPhone(std::string_view stored) {
  std::string phone = TrimBlanks(stored);
  if (phone.size() == 7) return phone.substr(0, 3) + "-" + phone.substr(3);
  if (phone.size() == 10)
    return phone.substr(0, 3) + "-" + phone.substr(3, 3) + "-" + phone.substr(6);
  return phone;
}

// Characters `from` (from 0) onward, at most `count`; fewer when the text
// is shorter.
std::string Cut(const std::string& text, std::size_t from, std::size_t count) {
  return from < text.size() ? text.substr(from, count) : std::string();
}

bool SortsAboveBlanks(std::string_view text, std::size_t blanks) {
  return CompareText(text, std::string(blanks, ' ')) > 0;
}

}  // namespace

QuoteLetter::QuoteLetter(Session& session)
    : session_(session),
      frame_(FrameVariantOf(kQuoteProgram)),
      editor_(FieldEditorVariantOf(kQuoteProgram)),
      report_(session, session.kit(), kQuoteReport),
      retry_(session, PrinterPromptVariantOf(kQuoteProgram)),
      printer_(report_, retry_) {
  retry_.SetAbandonPrintout([this] { report_.AbandonChannel(); });
  report_.SetPrinterRetry(&retry_);
}

// ---- the line count and the page break ----

void QuoteLetter::Print(std::string_view line) { printer_.Line(line); }

void QuoteLetter::PrintCounted(std::string_view line, int counted) {
  Print(line);
  lines_ += counted;
}

bool QuoteLetter::Check() {
  printer_.PageBreak(lines_, device_);
  return lines_ >= 0;
}

bool QuoteLetter::console() const { return DeviceKindOf(device_) == ReportTargetKind::kConsole; }

void QuoteLetter::CloseChannel() {
  WithPrinterRetry(retry_, [&] { report_.CloseChannel(); });
}

// ---- the start ----

bool QuoteLetter::Start(QuoteRun& run) {
  StartOfPrintout(run);
  Heading(run);
  return true;
}

void QuoteLetter::StartOfPrintout(QuoteRun& run) {
  kit::Screen& screen = session_.screen();
  ShowScreenTitle(session_, frame_, HalfTitleLength(run.block));
  screen.Locate(10, 30);
  screen.Print("NOW PRINTING QUOTE");
  // Kept in this form for the later printouts of this start.
  run.customer.billToPhone = DashedPhone(run.customer.billToPhone);

  int status = 0;
  int width = 0;
  report_.ChooseReportOutput(status, device_, width);
  if (status == 2) ChainToProgram(session_, "BIDMENU");
  // A file name the report module takes for the console ("CON") is the
  // console here too, so the calculation screen never writes over it.
  if (console()) device_ = "CONS:";
  lines_ = 0;

  if (console()) {
    screen.Color(7, 0);
    screen.Clear();
    return;
  }
  printer_.Control(run.block.Text(slot::kPrinterCodeD));
  printer_.Control(run.block.Text(slot::kPrinterCodeA));
  Print("");
  const int margin = run.block.Int16(kQuoteTopMargin);
  if (margin >= 1) {
    for (int i = 0; i < margin; ++i) Print(" ");
    lines_ = margin;
  }
}

void QuoteLetter::Heading(QuoteRun& run) {
  const SharedBlock& block = run.block;
  const QuoteCustomer& c = run.customer;

  std::string line = "QUOTE #: " + SingleText(block.Float32(kQuoteNumber));
  PadToColumn(line, 29);
  line += "* * * *   Q U O T E   * * * *";
  PadToColumn(line, 66);
  line += SystemDateText(session_.platform());
  Print(line);
  Print(std::string(79, '+'));
  Print(block.Text(kLetterheadName) + " is pleased to present the following quote to:");
  Print(" ");

  line = kTen + c.billToAttention;
  PadToColumn(line, kLabelColumn);
  Print(line + "CUSTOMER CODE: " + c.customerCode);
  line = kTen + c.billToName;
  PadToColumn(line, kLabelColumn);
  Print(line + "PHONE: " + c.billToPhone);
  line = kTen + c.billToStreet;
  PadToColumn(line, kLabelColumn);
  if (SortsAboveBlanks(c.billToFax, 15)) line += "FAX: " + c.billToFax;
  Print(line);
  line = kTen + c.billToCityStateZip + "   ";
  if (SortsAboveBlanks(c.estimatorCode, 3)) {
    PadToColumn(line, kLabelColumn);
    line += "ESTIMATOR: " + c.estimatorCode;
  }
  Print(line);
  Print(std::string(79, '~'));
  Print(" ");

  // The first part's description record: the job's description after
  // its title.
  const std::string rest =
      estimating::ReadPassRecord<estimating::DescriptionRecord>(run.pass, 1).jobDescriptionRest;
  Print("JOB DESCRIPTION: " + run.part.jobTitle + Cut(rest, 0, 20));
  Print(std::string(20, ' ') + Cut(rest, 20, 50));
  lines_ += kHeadingLines;
}

// ---- the end ----

void QuoteLetter::Finish(QuoteRun& run) {
  if (!Totals(run) || !ClosingLines(run)) return;
  if (console()) {
    // The menu clears the screen at once: the prompt lets the user read
    // the totals first.
    lines_ = kEndOfPage;
    if (!Check()) return;
    CloseChannel();
    return;
  }
  if (!Comments()) return;
  Footer(run);
  EndOfPrintout();
}

bool QuoteLetter::Totals(QuoteRun& run) {
  const std::string style = run.block.Text(kTotalsOnly);
  if (style == "N" && run.partCount > 1) {
    PrintCounted(std::string(30, ' ') + "T O T A L S");
    if (!PriceLines(run, 1, run.totals, false)) return false;
  } else if (style == "Y") {
    // The summary: part 1's copies line over the totals.  The menu puts
    // "Y" back.
    run.TakeSummaryStyle();
    if (!PriceLines(run, 1, run.totals, true)) return false;
  }
  run.totals = {};
  return true;
}

bool QuoteLetter::ClosingLines(QuoteRun& run) {
  const SharedBlock& block = run.block;
  Print(std::string(20, ' ') + "* * PRICES DO NOT INCLUDE SALES TAX * *");
  PrintCounted(std::string(30, ' ') + block.Text(kQuoteFooterText), 2);
  if (!Check()) return false;
  Print(std::string(79, '='));
  PrintCounted(" ", 2);
  if (!Check()) return false;
  Print("If we can be of further assistance, please call  " + block.Text(kSalespersonName) + ",");
  std::string line = kTen + "at: " + block.Text(kLetterheadPhone);
  const std::string fax = block.Text(kLetterheadFax);
  if (SortsAboveBlanks(fax, 30)) line += " or FAX: " + fax;
  PrintCounted(line, 2);
  return Check();
}

bool QuoteLetter::Comments() {
  kit::Screen& screen = session_.screen();
  ShowScreenTitle(session_, frame_, HalfTitleLength(session_.block()));
  screen.Locate(10, 1);
  screen.Print("ENTER ANY ADDITIONAL COMMENTS TO APPEAR ON QUOTE:");
  // After the last row the comments end as an empty one would end them.
  for (int n = 0; n < kCommentRows; ++n) {
    screen.Locate(kFirstCommentRow + n, 1);
    InputField field;
    field.fieldLength = kCommentLength;
    EditInputField(session_.console(), editor_, field);
    if (field.fieldText.empty()) break;
    PrintCounted(field.fieldText, 2);
    if (!Check()) return false;
  }
  return true;
}

void QuoteLetter::Footer(QuoteRun& run) {
  const SharedBlock& block = run.block;
  if (block.Int16(kSuppressLetterheadFooter) == 1) return;
  Print(std::string(79, '~'));
  Print(block.Text(kLetterheadName) + " - " + block.Text(kLetterheadAddress) + " - " +
        block.Text(kLetterheadCity));
  std::string contact = "Phone: " + TrimBlanks(block.Text(kLetterheadPhone));
  const std::string fax = TrimBlanks(block.Text(kLetterheadFax));
  if (!fax.empty()) contact += "    FAX: " + fax;
  // Centred on 80 columns; a contact line too long for them starts in
  // column 1.
  const int blanks = std::max(0, RoundToInteger(40.0 - static_cast<double>(contact.size()) / 2.0));
  Print(std::string(static_cast<std::size_t>(blanks), ' ') + contact);
}

void QuoteLetter::EndOfPrintout() {
  lines_ = kEndOfPage;
  printer_.PageBreak(lines_, device_);
  CloseChannel();
}

std::unique_ptr<QuotePrintout> MakeQuotePrintout(Session& session) {
  return std::make_unique<QuoteLetter>(session);
}

}  // namespace torvane::documents
