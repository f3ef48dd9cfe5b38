// The ticket's start, its page header and the customer, ship-to and
// description blocks that open every part and, unless the short header is
// asked for, every later page.
#include "documents/programs/job_ticket.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "documents/job_ticket_parameters.h"
#include "documents/programs/job_ticket_print.h"
#include "estimating/part_block.h"
#include "platform/clock.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"
#include "runtime/text.h"
#include "shared/printer_retry.h"
#include "shared/program_frame.h"

namespace torvane::documents {

using namespace jobparams;
using namespace ticket_text;

namespace {

// JOB sets no line width: a line is as long as its items make it.
constexpr int kNoLineWidth = INT_MAX;
// Used for the fixed amount on the price line, which a slash and the unit's name follow; the other
// amounts there use the job's money picture.
constexpr std::string_view kFixedUnitPicture = "$$#####.###";
constexpr char kComputedPrice = 'C';

// Narrows to single before the number becomes text, so a figure worked out in double prints with a
// single's digits.
std::string Plain(double value) { return PlainSingle(Single(value)); }

}  // namespace

// ---- text ----

namespace ticket_text {

std::string Left(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

std::string Mid(std::string_view text, std::size_t from, std::size_t n) {
  // The start is checked first because substr throws when it lies past the end. A start of 46 in a
  // 30-character description therefore gives empty text, which DescriptionBlock relies on.
  if (from < 1 || from > text.size()) return {};
  return std::string(text.substr(from - 1, n));
}

std::string Right(std::string_view text, std::size_t n) {
  return std::string(text.substr(text.size() - std::min(n, text.size())));
}

bool SortsAboveBlanks(std::string_view text, std::size_t blanks) {
  return CompareText(text, std::string(blanks, ' ')) > 0;
}

bool IsBlankName(std::string_view name) {
  // An empty name passes both tests and counts as blank, since nothing is found in it. A name
  // mixing blanks and NULs fails both and counts as a name.
  return name.find_first_not_of(' ') == std::string_view::npos ||
         name.find_first_not_of('\0') == std::string_view::npos;
}

}  // namespace ticket_text

Single TicketJobNumber(float jobNumber, int part) {
  return Single(estimating::PartQualifiedJobNumber(jobNumber, part));
}

std::string TicketPhone(std::string_view stored) {
  // The cast keeps bytes from 128 up in the number; as plain signed chars they would compare below
  // the blank and cut it short.
  std::size_t end = 0;
  while (end < stored.size() && static_cast<unsigned char>(stored[end]) > ' ') ++end;
  const std::string phone(stored.substr(0, end));
  if (phone.find('-') != std::string::npos) return phone;
  // 5551234567 has ten characters and becomes 555-123-4567; the seven of 5551234 take the next
  // return and become 555-1234.
  if (phone.size() > 7) return Left(phone, 3) + "-" + Mid(phone, 4, 3) + "-" + Right(phone, 4);
  return Left(phone, 3) + "-" + Right(phone, 4);
}

TicketOptions TicketOptions::From(const SharedBlock& block) {
  TicketOptions o;
  // The hours switch is on for any value but 0, while the other four need exactly 1. A stored 2
  // hides the hours and leaves the others off.
  o.showsPrice = block.Float32(kTicketShowsPrice) == 1;
  o.hidesHours = block.Float32(kTicketHidesHours) != 0;
  o.omitsEmptySections = block.Float32(kTicketOmitsEmptySections) == 1;
  o.omitsZeroLines = block.Float32(kTicketOmitsZeroLines) == 1;
  o.shortRepeatHeader = block.Float32(kTicketShortRepeatHeader) == 1;
  return o;
}

// Members are set in the order the class declares them, and later ones use earlier ones: part_ is
// checked before it indexes the quantity ratio, ws_ feeds plan_, and options_ must exist before
// out_ takes its hours switch. The callback holds `this`, so the object has to stay where it was
// built while it prints. Most members are references into the run, which must outlive it.
TicketPrint::TicketPrint(JobRun& run, int part, PrintChannel& out)
    : run_(run),
      part_(estimating::CheckedPart(part)),
      session_(run.session()),
      block_(run.session().block()),
      estimate_(run.estimate()),
      ws_(run.WorkingSet()),
      costing_(run.Costing()),
      lines_(costing_.lines),
      options_(TicketOptions::From(block_)),
      plan_(estimating::PlanPressRuns(ws_, estimating::kJobPolicy.pressJoin)),
      ratio_(block_.Float32(kQuantityRatio, static_cast<std::size_t>(part_))),
      resolver_(session_.platform()),
      dataPath_(block_.Text(slot::kDataPath)),
      out_(out, block_, options_.hidesHours, [this] { NewPage(); }) {}

void TicketPrint::Print() {
  kit::Screen& screen = session_.screen();
  screen.Clear();
  screen.Locate(12, 10);
  screen.Print(kNowPrintingTicket);
  // A page an earlier printout left with lines on it is ended first.
  if (run_.ticketPage() > 1 && out_.counter() != 0) out_.Control(block_.Text(slot::kPageEject));
  PageHeader();
  FullBlocks();
  // None of the heading blocks runs the page check, so NewPage is first reached from the sections
  // below, when this flag is already set.
  firstPageDone_ = true;

  Typesetting();
  Camera();
  Stripping();
  Plates();
  Ink();
  PressRuns();
  Paper();
  Bindery();
  End();
}

// Called from inside the page check. The header puts the counter back to 4 and the blocks only add
// to it without checking, so a new page cannot start another one from here.
void TicketPrint::NewPage() {
  PageHeader();
  if (options_.shortRepeatHeader && firstPageDone_) return;
  FullBlocks();
}

void TicketPrint::FullBlocks() {
  CustomerBlock();
  // Parts 2 and up go without the ship-to block, on their first page as on later ones.
  if (part_ == 1) ShipToBlock();
  DescriptionBlock();
}

void TicketPrint::PageHeader() {
  // A reference to the run's own page number, so raising it here carries the numbering on into the
  // next part's ticket.
  int& page = run_.ticketPage();
  ++page;
  out_.Text("JOB #: " + PlainSingle(TicketJobNumber(block_.Float32(kJobNumber), part_)));
  out_.Column(27);
  out_.Text("* * *   JOB TICKET   * * *");
  out_.Column(70);
  out_.Text("PAGE: " + Plain(page));
  out_.EndLine();
  out_.Rule('=');
  const std::string letterhead = block_.Text(kLetterheadName);
  // A name wider than the page starts at its left edge.
  out_.Column(std::max(1, CentredColumn(static_cast<float>(letterhead.size() / 2.0))));
  out_.Line(letterhead);
  out_.Rule('=');
  // Sets the count instead of adding to it: title line, rule, letterhead and rule make 4. Were the
  // old count left standing above 50, the next check would eject again.
  out_.SetCounter(4);
}

void TicketPrint::CustomerBlock() {
  const BillToLines& billTo = estimate_.billTo;
  out_.Text("CUSTOMER: " + billTo.name);
  out_.Column(50);
  out_.Line("CODE: " + estimate_.customerCode);

  out_.Column(10);
  out_.Text(billTo.street);
  out_.Column(50);
  out_.Line("QUOTE: " + Plain(estimate_.quoteNumber) +
            "   PO#: " + block_.Text(kPurchaseOrderNumber));

  out_.Column(10);
  out_.Text(billTo.cityStateZip);
  out_.Column(50);
  out_.Line("PHONE: " + TicketPhone(estimate_.billToPhone));

  out_.Text("CONTACT: " + billTo.attention);
  out_.Column(50);
  out_.Line("FAX: " + estimate_.shipTo.billToFax);
  out_.BlankLine();

  const std::string salesperson = block_.Text(kSalespersonName);
  // Left empty without a salesperson. An estimator code alone is still padded to its usual place,
  // and with neither the line is not printed or counted.
  std::string text = salesperson.empty() ? std::string() : "SALES PERSON: " + salesperson;
  if (SortsAboveBlanks(estimate_.estimatorCode, 3)) {
    // A name of more than 36 characters already reaches past column 50:
    // the code follows it directly.
    text = PadTo(text, 50) + "ESTIMATOR: " + estimate_.estimatorCode;
  }
  if (!text.empty()) {
    out_.Line(text);
    out_.Count(1);
  }
  out_.Rule('=');
  // Four lines of customer data, the blank line and the rule make 6; the salesperson line above
  // counted itself.
  out_.Count(6);
}

void TicketPrint::ShipToBlock() {
  const estimating::ShipToRecord& ship = estimate_.shipTo;
  out_.Text("SHIP TO:");
  out_.Column(10);
  out_.Text(ship.shipToName);
  out_.Column(50);
  out_.Line("Phone: " + ship.shipToPhone);

  out_.Column(10);
  out_.Text(ship.shipToStreet);
  out_.Column(50);
  out_.Line("FAX: " + ship.shipToFax);

  out_.Column(10);
  out_.Text(ship.shipToCityStateZip);
  out_.Column(50);
  out_.Line("VIA: " + ship.shipVia);

  out_.Text("ATTN:");
  out_.Column(10);
  out_.Text(ship.shipToAttention);
  out_.Column(50);
  out_.Line("Ship Code: " + Left(ship.shipToCode, 9));

  if (SortsAboveBlanks(ship.orderNumber, 10)) {
    out_.Column(50);
    out_.Line("ORDER NUMBER: " + ship.orderNumber);
    out_.Count(1);
  }
  out_.Rule('=');
  // Four address lines and the rule; the optional order number added its own line.
  out_.Count(5);
}

void TicketPrint::DescriptionBlock() {
  const auto p = static_cast<std::size_t>(part_);
  // Adding 0.5 before Int rounds to the nearest whole piece: a ratio of 0.5 on 2501 gives 1250.5,
  // printed as 1251.
  out_.Text("JOB DESCRIPTION: " + Plain(Int(ratio_ * ws_.quantity + 0.5)) + "  ");
  if (part_ == 1) {
    const std::string& description = estimate_.jobDescription;
    out_.Text(Left(description, 45));
    // Characters 46 to 95 go back to column 10 and are counted as one more line, but only if they
    // hold more than blanks.
    const std::string more = Mid(description, 46, 50);
    if (SortsAboveBlanks(more, 50)) {
      out_.Column(10);
      out_.Text(more);
      out_.Count(1);
    }
    const std::string& partOne = estimate_.partDescription[1];
    // Part 1's own description is printed only when it differs from the first 25 characters of the
    // job's, so the same words do not appear twice. The comparison is exact, trailing blanks
    // included.
    if (Left(description, 25) != partOne) {
      out_.Column(20);
      out_.Text(partOne);
      out_.Count(1);
    }
  } else {
    out_.Text(estimate_.partDescription[p]);
  }
  if (ws_.repeatFactor() > 1) out_.Text(Plain(ws_.repeatFactor()) + " MULTIPLE FORMS");
  out_.EndLine();

  std::string paper = PadTo("PAPER: " + ws_.stockDescription, 40);
  if (ws_.jobClass != 0) {
    paper += "PRESS: " + Left(lines_.runPressName[1].value_or(""), 15);
    // The second press is left out only when the plan is a single run and run 2 has no plates;
    // either one alone still names both.
    if (!(plan_.singleRun == 1 && ws_.RunPlates(2) == 0)) {
      paper += " and " + Left(lines_.runPressName[2].value_or(""), 15);
    }
  }
  out_.Line(paper);

  // Finished sizes are held in hundredths: 850 by 1100 prints as 8.5 x 11.
  out_.Text("FINISHED SIZE: " + Plain(ws_.finishedWidth / 100.0) + " x " +
            Plain(ws_.finishedLength / 100.0));
  out_.Column(40);
  out_.Line("PART " + Plain(part_) + " OF: " + Plain(estimate_.partCount));

  out_.Text("DATE IN: " + SystemDateText(session_.platform()));
  out_.Column(40);
  out_.Line("DATE DUE: " + block_.Text(kDueDate, p));
  // Description, paper, size and date lines. The rule is counted after the price line, which
  // counts itself.
  out_.Count(4);

  if (options_.showsPrice) PriceLine();
  out_.Count(1);
  out_.Rule('+');
  Comments();
}

void TicketPrint::PriceLine() {
  const auto p = static_cast<std::size_t>(part_);
  out_.Text("PRICE THIS PART: " + FormatPicture(run_.Price(part_), kJobMoneyPicture));
  out_.Column(32);
  out_.Text("DEPOSIT PAID:" + FormatPicture(block_.Double(kDepositPaid, p), kJobMoneyPicture));
  // A computed price ends the line with the discount after a D; any other type shows the fixed
  // amount and its unit. Each branch ends the line.
  if (PriceTypeCode(block_.Text(kPriceType, 1)) == kComputedPrice) {
    out_.Column(75);
    out_.Line("D" + Plain(block_.Int16(kDiscountPercent, p)));
  } else {
    out_.Line("  " + FormatPicture(block_.Double(kFixedPriceAmount, p), kFixedUnitPicture) + "/" +
              block_.Text(kFixedUnit, p));
  }
  out_.Count(1);
}

void TicketPrint::Comments() {
  if (!(block_.Float32(kTicketCommentFlag, static_cast<std::size_t>(part_)) > 0)) return;
  out_.Line("COMMENTS:");
  // Covers the heading and the closing rule together, so the loop counts just the comments it
  // prints.
  out_.Count(2);
  for (int k = 1; k <= 10; ++k) {
    const std::string comment = block_.Text(kTicketComments, CommentIndex(part_, k));
    if (!SortsAboveBlanks(comment, 70)) continue;
    out_.Line(comment);
    out_.Count(1);
  }
  out_.Rule('=');
}

// ---- the printout ----

void PrintJobTicket(JobRun& run, int part) {
  Session& session = run.session();
  // The calculation's bindery file is held with writers denied; the
  // ticket reads the rate files shared, and the next part reopens it.
  run.calculation().CloseFiles();

  PrinterRetry retry(session, PrinterPromptVariantOf(kJobProgram));
  // "E" at the prompt drops the ticket, so no half ticket is handed over.
  RetriedPrintout printout(session, retry, kNoLineWidth);
  // The ticket object is a temporary that is gone at the end of this statement, so nothing refers
  // to the channel when the printout is closed.
  TicketPrint(run, part, printout.channel()).Print();
  printout.Close();
}

}  // namespace torvane::documents
