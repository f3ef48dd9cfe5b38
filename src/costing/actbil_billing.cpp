#include "costing/actbil_billing.h"

#include <array>
#include <string>

#include "costing/actbil_close.h"
#include "costing/actbil_pricing.h"
#include "estimating/part_block.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "shared/chain.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

constexpr int kPromptRow = 20;
constexpr int kPromptColumn = 2;
constexpr std::string_view kAmount = "$$######.##";

constexpr std::array<std::string_view, 7> kChoices = {
    "1. BILL ESTIMATED PRICE",
    "2. BILL FOR ADJUSTED PRICE",
    "3. BILL FOR DIFFERENT AMOUNT",
    "4. BILL FOR DIFFERENT QUANTITY",
    "5. RETURN TO INPUT SECTION FOR THIS JOB",
    "6. DO NOT BILL, PAID FOR IN ADVANCE",
    "7. EXIT TO MAIN MENU, DO NOT SAVE INPUTS",
};

void DrawBillingScreen(ActbilRun& run, Location where) {
  const CostingWorkingSet& ws = run.ws;
  run.ShowJobHeader(where);
  kit::Screen& s = run.screen();
  const std::uint8_t normal = s.Attribute();
  s.SetAttribute(kit::Reversed(normal));
  run.PrintAt(10, 1,
              " QTY=" + FormatPicture(ws.billingQuantity, "#######", where) +
                  "  EST. PRICE=" + FormatPicture(ws.estimatedPrice, kAmount, where) + " ",
              where);
  run.PrintAt(10, 45, " ADJUSTED PRICE=" + FormatPicture(ws.adjustedPrice, kAmount, where), where);
  s.SetAttribute(normal);
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    run.PrintAt(12 + static_cast<int>(i), 1, kChoices[i], where);
  }
}

// The choice typed at the prompt, asked again until it is one of 1 to 7.
// "1" takes the estimate as the price and "7" leaves for COST at once.
int ReadBillingChoice(ActbilRun& run, Location where) {
  using namespace billing_choice;
  CostingWorkingSet& ws = run.ws;
  for (;;) {
    ws.notBilled = 0;
    run.PrintAt(kPromptRow, kPromptColumn, "ENTER CHOICE------------>", where);
    const double value = NumberFromText(run.Edit(1, where).fieldText, where);
    if (value == kEstimatedPrice) ws.adjustedPrice = ws.estimatedPrice;
    // Nothing of the part is written: the file keeps it as it was.
    if (value == kExitWithoutSaving) ChainToProgram(run.session, "COST", where);
    if (value >= kEstimatedPrice && value <= kExitWithoutSaving) return static_cast<int>(value);
  }
}

// The part's status as the job file holds it now.
std::string StoredStatus(ActbilRun& run, Location where) {
  est::EstimatePartBlock::Record record{};
  run.jobFile.file.Read(static_cast<double>(run.ws.currentPartRecord), record, where);
  return layout::GetText(record, est::part_fields::header::kStatus);
}

// An 8-character entry at the prompt's row; empty when nothing was typed.
std::string ReadEntry(ActbilRun& run, std::string_view prompt, Location where) {
  run.PrintAt(kPromptRow, kPromptColumn, prompt, where);
  return run.Edit(8, where).fieldText;
}

// Another quantity: the estimate scaled to it (not when the part's own
// quantity is 0, which nothing can be scaled from), which choice 1 then
// bills.
void TakeBillingQuantity(CostingWorkingSet& ws, double typed, Location where) {
  const Single q(typed, where);
  ws.billingQuantity = q;
  if (double{ws.quantity} != 0) ws.estimatedPrice = ws.estimatedPrice * q / ws.quantity;
  ws.quantity = q;
}

}  // namespace

void MarkJobNotBilled(CostingWorkingSet& ws) { ws.notBilled = 1; }

void ShowBillingMenu(ActbilRun& run, Single paperPriceFactor, Location where) {
  using namespace billing_choice;
  CostingWorkingSet& ws = run.ws;
  ws.billingQuantity = ws.quantity;
  for (;;) {
    DrawBillingScreen(run, where);
    int choice = ReadBillingChoice(run, where);
    if (choice == kNotBilled) MarkJobNotBilled(ws);
    // A part set outside is never billed here, whatever was chosen.
    if (StoredStatus(run, where) == std::string(1, est::part_status::kScheduled)) {
      choice = kNotBilled;
      MarkJobNotBilled(ws);
    }
    switch (choice) {
      case kDifferentAmount: {
        const std::string typed =
            ReadEntry(run, "ENTER NEW BILLING AMOUNT FOR THIS JOB--->", where);
        if (!typed.empty()) ws.adjustedPrice = NumberFromText(typed, where);
        continue;
      }
      case kDifferentQuantity: {
        const std::string typed = ReadEntry(run, "ENTER QUANTITY FOR BILLING---->", where);
        if (!typed.empty()) TakeBillingQuantity(ws, NumberFromText(typed, where), where);
        continue;
      }
      case kReturnToInput:
        return;
      default:
        CloseCostedPart(run, paperPriceFactor, where);
        return;
    }
  }
}

void PriceAndBillPart(ActbilRun& run) {
  const Single paperPriceFactor = PriceCostedJob(run.inventory, run.block(), run.ws);
  ShowBillingMenu(run, paperPriceFactor);
}

}  // namespace torvane::costing::actbil
