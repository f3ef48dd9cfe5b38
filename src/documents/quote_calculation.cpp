/*
 * Prices one part at one quantity slot per call. CostSlot picks the slot's factor and runs the
 * shared calculation, which leaves its line totals in QuoteSink; PriceSlot then has
 * FormQuoteSlotPrice add them up, clear them and apply the part's price rule. The shared block is
 * input and output at once: slot 4's factors and the part's price type and discount go back into
 * it, and later calls read them there. Slot 4 is derived from slots 1 to 3, whose factors must
 * already be in the block.
 */
#include "documents/quote_calculation.h"

#include <cmath>
#include <cstddef>

#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"
#include "runtime/rounding.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;
using estimating::CheckedPart;

constexpr std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// The price type a text slot stands for: only "C" and "F" are the types;
// anything else is neither.
char PriceTypeOf(const std::string& text) {
  // The comparison is exact: an empty slot gives a blank, and other text, such as a lower-case
  // "c", gives '?'.
  if (text == "C") return 'C';
  if (text == "F") return 'F';
  return text.empty() ? ' ' : '?';
}

}  // namespace

// Each total is rounded before it is added, so lines of 10.004 and 20.004 make 30.00, where
// rounding their sum would give 30.01. A second call without new costing returns 0.
double QuoteLineTotals::TakeRoundedSum() {
  double sum = 0;
  const auto take = [&](Single& total) {
    sum += RoundToCents(total);
    total = Single();
  };
  for (std::size_t i = 1; i < lines.size(); ++i) take(lines[i]);
  for (std::size_t i = 1; i < binderySlots.size(); ++i) take(binderySlots[i]);
  for (std::size_t i = 1; i < cameraOperations.size(); ++i) take(cameraOperations[i]);
  for (std::size_t run = 1; run <= 2; ++run) {
    for (std::size_t line = 1; line <= 5; ++line) take(pressLines[run][line]);
  }
  return sum;
}

bool QuoteLineTotals::AllZero() const {
  // Looks at the stored bits, and at index 0 and press run 0 too, which TakeRoundedSum neither
  // adds nor clears.
  const auto zero = [](const auto& table) {
    for (const Single& s : table) {
      if (s.bits() != 0) return false;
    }
    return true;
  };
  return zero(lines) && zero(binderySlots) && zero(cameraOperations) && zero(pressLines[0]) &&
         zero(pressLines[1]) && zero(pressLines[2]);
}

// Totals are assigned, not added, so whatever an earlier slot left is overwritten. A bindery name
// is replaced only when the results bring one; otherwise the earlier name stays.
void QuoteSink::PartCosted(int, const estimating::PartWorkingSet&,
                           const estimating::PartResults& r) {
  for (int line = 1; line <= estimating::kCostLines; ++line) {
    totals_.lines[Index(line)] = r.Line(line).total;
  }
  for (int slot = 1; slot <= estimating::kBinderySlots; ++slot) {
    totals_.binderySlots[Index(slot)] = r.BinderySlot(slot).total;
    if (const auto& name = r.binderySlotName[Index(slot)]) {
      std::string& kept = binderyNames_[Index(slot)];
      kept = *name;
      // For a name of blanks only, the search returns npos, npos + 1 wraps to 0, and the whole
      // name is erased.
      kept.erase(kept.find_last_not_of(' ') + 1);
    }
  }
  for (int op = 1; op <= estimating::kCameraOperations; ++op) {
    totals_.cameraOperations[Index(op)] = r.CameraOperation(op).total;
  }
  for (int run = 1; run <= estimating::kPressRuns; ++run) {
    for (int line = 1; line <= estimating::kPressLines; ++line) {
      totals_.pressLines[Index(run)][Index(line)] = r.PressLine(run, line).total;
    }
  }
}

const std::string& QuoteSink::BinderySlotName(int slot, Location where) const {
  return binderyNames_[Index(CheckedIndex(slot, 1, estimating::kBinderySlots, where))];
}

std::optional<double> ChooseSlotFactor(SharedBlock& block, int part, int slot, Location where) {
  const int p = CheckedPart(part, where);
  CheckedIndex(slot, 1, kQuoteSlots, where);
  const double quantity = block.Float32(kPartQuantity, Index(p), where);
  const auto factorOf = [&](int q) {
    return double(block.Float32(kQuantitySlot, SlotIndex(p, q)));
  };
  if (slot < kQuoteSlots) {
    const double factor = factorOf(slot);
    // Written as a negation so that a NaN is turned down along with zero and negative copies.
    if (!(quantity * factor > 0)) return std::nullopt;
    return factor;
  }

  if (block.Text(kAdditionalThousandFlag, Index(p), where) != "Y") return std::nullopt;
  int base = 0;
  // Runs from the highest slot down and stops at the first hit: factors 1, 2 and 0 in slots 1 to 3
  // give base 2.
  for (int q = kQuoteSlots - 1; q >= 1 && base == 0; --q) {
    if (factorOf(q) >= 1) base = q;
  }
  if (base == 0) return std::nullopt;
  // With a quantity of 5000 and a base factor of 2, this is (10000 + 1000) / 5000 = 2.2, or 11000
  // copies.
  const Single factor(CheckedDivide(quantity * factorOf(base) + 1000, quantity, where), where);
  block.SetFloat32(kQuantitySlot, factor.value(), SlotIndex(p, slot), where);
  // QuotePaperPrice looks the stock factor up under the slot being priced, so slot 4 needs its own
  // copy before the part is costed.
  block.SetFloat32(kStockMarkupFactor, block.Float32(kStockMarkupFactor, SlotIndex(p, base), where),
                   SlotIndex(p, slot), where);
  if (!(quantity * factor > 0)) return std::nullopt;
  return double(factor);
}

double FormQuoteSlotPrice(SharedBlock& block, int part, int slot, QuoteLineTotals& totals,
                          Location where) {
  const auto p = Index(CheckedPart(part, where));
  estimating::PriceInputs in;
  in.priceType = PriceTypeOf(block.Text(kPriceType, p, where));
  in.firstPartPriceType = PriceTypeOf(block.Text(kPriceType, 1, where));
  in.fixedPriceAmount = block.Double(kFixedPriceAmount, p, where);
  in.fixedPriceQuantity = block.Double(kFixedPriceQuantity, p, where);
  in.quantity = block.Float32(kPartQuantity, p, where);
  in.quantityRatio = block.Float32(kQuantitySlot, SlotIndex(part, slot), where);
  in.discountPercent = block.Int16(kDiscountPercent, p, where);
  // Empties the totals, so the slot must have been costed just before, and its price can be formed
  // only once per costing.
  in.sumOfRoundedTotals = totals.TakeRoundedSum();
  const estimating::PartPrice out = estimating::FormPartPrice(estimating::PriceRule::kQuote, in);
  // For part 1 this also changes what later calls read as firstPartPriceType.
  block.SetText(kPriceType, std::string(1, out.priceType), p, where);
  block.SetInt16(kDiscountPercent, CheckedInt16(out.discountPercent, where), p, where);
  return out.price;
}

// The calculation is built from rates_, paperPrices_ and sink_, so the class must keep declaring
// calculation_ after them; members are constructed in declaration order.
QuoteCalculation::QuoteCalculation(const PathResolver& resolver, SharedBlock& block,
                                   estimating::CalcMessages& messages, Location where)
    : block_(block),
      rates_(resolver, block.Text(slot::kDataPath, 0, where), block, where),
      paperPrices_(block),
      calculation_(estimating::kQuotePolicy, estimating::StandardCostCentres(), rates_,
                   paperPrices_, messages, sink_) {
  calculation_.ReadOutFactors(where);
}

bool QuoteCalculation::CostSlot(const estimating::EstimatePartBlock& part, int p, int q,
                                Location where) {
  rates_.BeginPart(where);
  const std::optional<double> factor = ChooseSlotFactor(block_, p, q, where);
  if (!factor) return false;
  // Must come before CostPart, or the paper would be priced with the stock factor of the slot set
  // previously.
  paperPrices_.SetSlot(q);
  calculation_.CostPart(part, p, *factor, where);
  return true;
}

double QuoteCalculation::PriceSlot(const estimating::EstimatePartBlock& part, int p, int q,
                                   Location where) {
  // Leaving here skips the price rule, so a slot that is not priced does not touch the part's type
  // or discount in the block.
  if (!CostSlot(part, p, q, where)) return 0;
  double price = FormQuoteSlotPrice(block_, p, q, sink_.totals(), where);
  // Cuts rather than rounds, after any discount: 149.99 becomes 149.
  if (block_.Text(kWholeUnitPrices, 0, where) == "Y") price = std::floor(price);
  return price;
}

}  // namespace torvane::documents
