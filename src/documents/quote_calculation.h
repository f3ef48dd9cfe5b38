// QUOTE's calculation: one part priced at each of its quantity slots with
// the suite's price calculation under the quote's policy.  The slot's
// factor stands where CALCKAV uses the part's quantity ratio; the rates
// and paper prices come from QuoteParameters (quote_rates.h).  QUOTE keeps
// of each slot only the total of every cost line, which the slot's price
// adds up and clears, and for the printout the bindery slots' names.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "documents/quote_rates.h"
#include "estimating/engine.h"
#include "estimating/part_block.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// The line totals of the part and slot being priced, each a single as the
// centre left it (the figures inside a line are rounded, the total is not
// rounded again when kept).
struct QuoteLineTotals {
  // 1-3 the typesetting kinds, 4-6 the outside classes "O", "E", "D";
  // 7-10 stay 0.  Index 0 unused, as in every table here.
  std::array<Single, 11> lines{};
  std::array<Single, 13> binderySlots{};
  std::array<Single, 7> cameraOperations{};
  std::array<std::array<Single, 6>, 3> pressLines{};  // [run 1..2][line 1..5]

  // RoundToCents of every total, added; each total is 0 afterwards.
  double TakeRoundedSum();
  bool AllZero() const;
};

// The calculation's sink: the totals of the slot just costed, and the
// bindery slots' operation names without their trailing blanks, each kept
// from the last time its slot was costed.
class QuoteSink : public estimating::ResultSink {
 public:
  void PartCosted(int part, const estimating::PartWorkingSet& ws,
                  const estimating::PartResults& results) override;

  QuoteLineTotals& totals() { return totals_; }
  const QuoteLineTotals& totals() const { return totals_; }
  // Slot 1..12 (else error 9).
  const std::string& BinderySlotName(int slot, Location where = Location::Here()) const;

 private:
  QuoteLineTotals totals_;
  std::array<std::string, 13> binderyNames_;
};

// The factor slot q (1..4) of part P is priced with, or nothing when the
// slot is not priced: slots 1-3 when their copies (`partQuantity` x factor)
// are above 0; slot 4 only for a part whose `additionalThousandFlag` is "Y"
// and that has a base (the highest of slots 3, 2, 1 whose factor is at
// least 1).  Choosing slot 4 writes its factor, (quantity x base factor +
// 1000) / quantity as a single (a quantity of 0 is error 11), and the
// base's stock factor into the block.
std::optional<double> ChooseSlotFactor(SharedBlock& block, int part, int slot,
                                       Location where = Location::Here());

// The slot's price (FormPartPrice in the quote's form) from the sink's
// totals, which it clears: computed and discounted when part 1's type is
// "C" or the part has no fixed quantity, else the fixed price for the
// slot's copies.  The part's price type and discount go back into the
// block.
double FormQuoteSlotPrice(SharedBlock& block, int part, int slot, QuoteLineTotals& totals,
                          Location where = Location::Here());

class QuoteCalculation {
 public:
  QuoteCalculation(const PathResolver& resolver, SharedBlock& block,
                   estimating::CalcMessages& messages, Location where = Location::Here());

  // QuoteMain's steps for one slot: the bindery file reopened, the slot's
  // factor chosen, the part costed at it and the price formed, cut to a
  // whole unit when `wholeUnitPrices` is "Y".  A slot that is not priced
  // costs nothing and its price is 0.
  double PriceSlot(const estimating::EstimatePartBlock& part, int p, int q,
                   Location where = Location::Here());
  // The same up to the price: the slot's line totals stay in the sink.
  // False when the slot is not priced.
  bool CostSlot(const estimating::EstimatePartBlock& part, int p, int q,
                Location where = Location::Here());

  const QuoteSink& sink() const { return sink_; }
  QuoteSink& sink() { return sink_; }
  // Closes the rate files (file 2).
  void CloseFiles() { rates_.CloseAll(); }

 private:
  SharedBlock& block_;
  QuoteRateSource rates_;
  QuotePaperPrice paperPrices_;
  QuoteSink sink_;
  estimating::PriceCalculation calculation_;
};

}  // namespace torvane::documents
