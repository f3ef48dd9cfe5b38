// Where QUOTE's calculation takes its rates and its paper prices: the
// values the starting program copied into QuoteParameters, and the
// bindery, camera and press files, which QUOTE reads itself.
#pragma once

#include <string>

#include "documents/block_rates.h"
#include "estimating/rate_source.h"
#include "estimating/working_set.h"
#include "platform/path_resolver.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// QuoteParameters' places of the rate values.  SAR.EST's annual amount has
// none: the step-and-repeat rate is its hourly add-on alone.
const RateSlots& QuoteRateSlots();

// The rates from the block, converted once when the source is made; the
// three files opened for reading with other writers denied (two
// workstations quoting at once must not refuse each other), a missing one
// created empty.
class QuoteRateSource : public BlockRateSource {
 public:
  QuoteRateSource(const PathResolver& resolver, std::string dataPath, const SharedBlock& block,
                  Location where = Location::Here());
};

// The paper price of part P at the slot being priced: `paperPrice`(P) when
// above 0, else the part's own; the factor `stockMarkupFactor`(P, q).
class QuotePaperPrice : public estimating::PaperPriceSource {
 public:
  explicit QuotePaperPrice(const SharedBlock& block) : block_(block) {}
  void SetSlot(int slot) { slot_ = slot; }
  estimating::PaperPrice Price(const estimating::PartWorkingSet& part,
                               const estimating::PaperRateRecord& paper, std::string& notFound,
                               Location where = Location::Here()) override;

 private:
  const SharedBlock& block_;
  int slot_ = 1;
};

}  // namespace torvane::documents
