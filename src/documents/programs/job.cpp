/*
 * Takes the estimate in the pass file through costing, ticket and write-back, one part at a time.
 * Start reads the facts that hold for the whole job; PartLoop then loads a part, costs it if it
 * has a quantity, hands it to the ticket step and writes its results before turning to the next.
 * Prices gather in one array across the parts, because the credit check in the last part's turn
 * needs them together. Quantities and their ratios live in the shared block, so the order in which
 * they are scaled and reset matters. The steps see the run through JobRun, whose references show
 * the current part only.
 */
#include "documents/programs/job.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "documents/job_ticket_parameters.h"
#include "documents/programs/job_menu.h"
#include "documents/programs/job_ticket.h"
#include "estimating/estimate_results.h"
#include "estimating/part_block.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "platform/clock.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/number_picture.h"
#include "runtime/rounding.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/program_frame.h"

namespace torvane::documents {

namespace {

using namespace jobparams;
using estimating::EstimatePartBlock;
using estimating::PartHeaderRecord;

constexpr std::string_view kInventoryFile = "ITEM.INV";
constexpr std::size_t kInventoryRecordLength = 450;
// CheckCredit tests for the keys named here, so the text and the tests change together.
constexpr std::string_view kCreditPrompt = "<C>ontinue with job, <ESC>=Exit, <A>nother quantity-->";

class Job : public JobRun {
 public:
  Job(Session& session, ErrorHandler& handler, JobTicketSteps& steps)
      : session_(session),
        handler_(handler),
        steps_(steps),
        frame_(FrameVariantOf(kJobProgram)),
        resolver_(session.platform()),
        dataPath_(session.block().Text(slot::kDataPath)) {}

  // The loop has no exit of its own: the run ends when a step or a key hands over to another
  // program, or when an exception climbs to the handler in RunJob.
  [[noreturn]] void Run() {
    Start();
    for (;;) {
      PartLoop();
      // Another copy of the tickets: the quantities are already the
      // ticketed ones, so none is scaled a second time.
      for (std::size_t p = 1; p <= estimating::kMaxParts; ++p) {
        // PartLoop has already reset the parts it ran; this also covers the slots above the part
        // count.
        block().SetFloat32(kQuantityRatio, 1.0f, p);
      }
      ticketPage_ = 0;
    }
  }

  // ---- JobRun ----
  Session& session() override { return session_; }
  const JobEstimate& estimate() const override { return estimate_; }
  RecordFile& passFile() override { return pass_; }
  RecordFile& inventoryFile() override { return inventory_; }
  JobCalculation& calculation() override { return *calculation_; }
  double Price(int part) const override {
    return prices_[static_cast<std::size_t>(estimating::CheckedPart(part))];
  }
  Single SheetsNeeded(int part) const override {
    return sheetsNeeded_[static_cast<std::size_t>(estimating::CheckedPart(part))];
  }
  const JobPartCosting& Costing() const override { return current_; }
  const estimating::PartWorkingSet& WorkingSet() const override {
    // Until costed_ is set, the calculation holds nothing of this part, so the values as loaded
    // stand in.
    return costed_ ? calculation_->workingSet() : loaded_;
  }
  int& ticketPage() override { return ticketPage_; }
  float halfTitle() const override { return halfTitle_; }

 private:
  SharedBlock& block() { return session_.block(); }
  kit::Screen& screen() { return session_.screen(); }

  // ---- start ----

  void Start() {
    StartProgram(session_, frame_);
    halfTitle_ = HalfTitleLength(block());
    // The rates are taken from the block once, after the frame has declared
    // JOB's whole extension.
    calculation_.emplace(resolver_, dataPath_, block());
    session_.CloseEverything();
    // A write-back cut off by a crash is finished before the pass file is
    // read.
    RecoverJournals(resolver_, dataPath_);
    pass_ = estimating::OpenPassFile(resolver_, dataPath_, block().Text(slot::kPassFileName));
    ReadEstimate();
    inventory_ =
        RecordFile::Open(resolver_, dataPath_ + std::string(kInventoryFile), kInventoryRecordLength,
                         ShareMode::kReadWriteDenyWrite, IfMissing::kReadAsEmpty);
  }

  void ReadEstimate() {
    using namespace estimating;
    // The part count is not known yet, so each slot of the file is read. partDescription has four
    // elements with index 0 unused, so kPassFileParts may not exceed 3.
    for (int p = 1; p <= kPassFileParts; ++p) {
      estimate_.partDescription[static_cast<std::size_t>(p)] =
          ReadPassRecord<PartHeaderRecord>(pass_, p).partDescription;
    }
    // The part count is record 1's: the part slots' own counts may lag
    // behind it when the entry screens filled only part 1.
    const auto header = ReadPassRecord<PartHeaderRecord>(pass_, 1);
    estimate_.partCount = CheckedPartCount(header.partCount);
    estimate_.customerCode = header.customerCode;
    estimate_.quoteNumber = header.quoteNumber;
    estimate_.estimatorCode = ReadPassRecord<BinderyRecordB>(pass_, 1).estimatorCode;
    const auto billTo = ReadPassRecord<BillToRecord>(pass_, 1);
    estimate_.billTo = {billTo.billToName, billTo.billToStreet, billTo.billToCityStateZip,
                        billTo.billToAttention};
    estimate_.billToPhone = billTo.billToPhone;
    estimate_.creditAvailable = billTo.creditAvailable;
    estimate_.shipTo = ReadPassRecord<ShipToRecord>(pass_, 1);
    // The two pieces are joined without a separator; a space between them has to come from the
    // fields themselves.
    estimate_.jobDescription =
        header.jobTitle + ReadPassRecord<DescriptionRecord>(pass_, 1).jobDescriptionRest;
  }

  // ---- the part loop ----

  void PartLoop() {
    const int count = estimate_.partCount;
    for (int p = 1; p <= count; ++p) {
      const auto pi = static_cast<std::size_t>(p);
      const EstimatePartBlock part = estimating::ReadEstimatePart(pass_, p);
      estimating::LoadEstimatePart(part, p, estimating::LoadMode::kFull, loaded_);
      const double deposit = part.Get<PartHeaderRecord>().depositPaid;

      SetScreenColours(session_);
      screen().Clear();
      screen().Locate(10, 25);
      screen().Print(kCalculatingText);
      calculation_->BeginPart();
      current_ = JobPartCosting{};
      costed_ = false;
      // Read once per turn, because the block's ratio is set to 1 at the end while the write-back
      // still needs the one applied.
      const double ratio = block().Float32(kQuantityRatio, pi);
      // A quantity or ratio of 0 skips the costing, as does a negative product or one that is not
      // a number.
      if (block().Float32(kPartQuantity, pi) * ratio > 0) {
        current_ = calculation_->CostPart(part, p);
        costed_ = true;
        // Copied out of current_, which the next part clears, so that the credit check and the
        // menu can still ask for earlier parts.
        prices_[pi] = current_.price;
        sheetsNeeded_[pi] = current_.sheetsNeeded;
      } else {
        // Not costed: the part keeps the price it had, its lines are 0.
        current_.paperPriceUsed = JobPaperPriceFor(block(), p, loaded_);
      }

      // Every price is in by now, but earlier parts are already written back. Leaving at the
      // prompt leaves only this last part without ticket and write-back.
      if (p >= count) CheckCredit(deposit);
      if (block().Float32(kSaveWithoutTicket) != 1) steps_.PrintTicket(*this, p);
      // Scaled only after the costing and the ticket, which run while the block still holds the
      // unscaled quantity and its ratio. The fraction is dropped: 1001 at ratio 0.5 gives 500.5
      // and is stored as 500.
      block().SetFloat32(kPartQuantity,
                         Single(Int(block().Float32(kPartQuantity, pi) * ratio)).value(), pi);
      WriteResults(p, ratio);
      // The pass file and the block now hold the ticketed quantity; a
      // second run of the loop (another copy, or this job started again
      // after "A" at the credit prompt) must not scale it again.
      block().SetFloat32(kQuantityRatio, 1.0f, pi);
    }
    steps_.AfterLastPart(*this, block().Float32(kSaveWithoutTicket) == 1);
  }

  void WriteResults(int p, double ratio) {
    const auto pi = static_cast<std::size_t>(p);
    JobResults in;
    in.part = p;
    in.quantityRatio = ratio;
    in.dueDate = block().Text(kDueDate, pi);
    in.jobNumber = block().Float32(kJobNumber);
    in.entryDate = estimating::PartBlockDate(SystemDate(session_.platform()));
    in.paperPrice = current_.paperPriceUsed;
    // Not current_.price, which is 0 for a part that was not costed in this turn.
    in.price = prices_[pi];
    in.depositPaid = block().Double(kDepositPaid, pi);
    in.discountPercent = block().Int16(kDiscountPercent, pi);
    in.purchaseOrderNumber = block().Text(kPurchaseOrderNumber);
    in.billTo = estimate_.billTo;
    // These three point into the members, which must stay unchanged until WriteJobResults returns.
    // loaded_ is the part as read, before any costing.
    in.loaded = &loaded_;
    in.lines = &current_.lines;
    in.figures = &current_.figures;
    try {
      WriteJobResults(resolver_, dataPath_, pass_, in);
    } catch (const JobResultTooLarge& e) {
      // The rethrow passes the same exception on to the handler, so the note has to be set first.
      handler_.SetNote(e.note());
      throw;
    }
    current_.figures = EstimatedCentreFigures{};
  }

  // ---- the credit check ----

  void CheckCredit(double deposit) {
    const CreditCheck c = FormCreditCheck(estimate_.creditAvailable, prices_, deposit);
    // A job that uses the credit up exactly, leaving 0, passes without a prompt.
    if (c.remaining >= 0) return;
    screen().Clear();
    screen().Locate(10, 10);
    screen().PrintLine("CREDIT EXCEEDED.");
    screen().PrintLine("   REMAINING CREDIT BEFORE THIS JOB=" +
                       FormatPicture(c.available, kJobMoneyPicture));
    screen().PrintLine();
    screen().PrintLine("TOTAL DUE THIS JOB=" + FormatPicture(c.totalDue, kJobMoneyPicture));
    for (;;) {
      screen().Locate(14, 1);
      screen().Print(kCreditPrompt);
      const kit::Key key = session_.console().WaitKey();
      if (key == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
      if (key == kit::CharKey('A')) ChainViaHub(session_, kJobProgram);
      // Back to PartLoop, which goes on with the last part's ticket and write-back.
      if (key == kit::CharKey('C')) return;
    }
  }

  Session& session_;
  ErrorHandler& handler_;
  JobTicketSteps& steps_;
  const FrameVariant& frame_;
  PathResolver resolver_;
  std::string dataPath_;
  // Empty until Start builds it, since the rates can't be read earlier; calculation() must not be
  // called before that.
  std::optional<JobCalculation> calculation_;
  RecordFile pass_;
  RecordFile inventory_;
  JobEstimate estimate_;
  estimating::PartWorkingSet loaded_;
  JobPartCosting current_;
  bool costed_ = false;  // the part being ticketed went through the calculation
  // Indexed by part number, element 0 unused. Parts the job lacks stay 0 and add nothing to the
  // credit sum.
  std::array<double, 4> prices_{};
  std::array<Single, 4> sheetsNeeded_{};
  // Handed to the steps by reference; Run sets it back to 0 for another copy.
  int ticketPage_ = 0;
  float halfTitle_ = 0;
};

// The program's own steps: the ticket and the after-ticket menu.
class JobSteps : public JobTicketSteps {
 public:
  void PrintTicket(JobRun& run, int part) override { PrintJobTicket(run, part); }
  void AfterLastPart(JobRun& run, bool saveFirst) override { menu_.AfterLastPart(run, saveFirst); }

 private:
  // One menu serves the whole run, because it holds the job-saved flag; a new one for each copy
  // would forget that the job is stored.
  JobAfterTicketMenu menu_;
};

}  // namespace

CreditCheck FormCreditCheck(double creditHundredths, const std::array<double, 4>& prices,
                            double deposit, Location where) {
  const auto finite = [&](double v) {
    // Without this an infinite credit would pass the check unnoticed.
    if (!std::isfinite(v)) Raise(err::kOverflow, where);
  };
  finite(creditHundredths);
  finite(deposit);
  for (std::size_t p = 1; p <= 3; ++p) finite(prices[p]);
  CreditCheck c;
  c.available = creditHundredths / 100;
  // With a credit of 50000, prices of 300, 250 and 0 and a deposit of 20, available is 500,
  // remaining is -30 and totalDue is 530.
  c.remaining = c.available - prices[1] - prices[2] - prices[3] + deposit;
  c.totalDue = prices[1] + prices[2] + prices[3] - deposit;
  return c;
}

void RunJob(Session& session, JobTicketSteps& steps) {
  ErrorHandler handler(session, kJobProgram);
  // Job is built inside the callback, so a failure in its constructor reaches the handler too, and
  // the handler outlives the reference Job keeps to it.
  handler.Run([&] { Job(session, handler, steps).Run(); });
}

void RunJob(Session& session) {
  JobSteps steps;
  RunJob(session, steps);
}

}  // namespace torvane::documents
