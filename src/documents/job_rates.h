// Where the job ticket's calculation takes its rates: the bindery, camera
// and press files as the calculation program reads them, everything else
// from the values the program that starts JOB copied into its block.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "documents/block_rates.h"
#include "estimating/rate_source.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// JobTicketParameters' places of the rate values (the plate kinds' and
// plate-set sizes' names with them).  SAR.EST's annual amount has none.
const RateSlots& JobRateSlots();

// BINDERY.EST is (re)opened for each part for reading with other writers
// denied, as every rate reader of the suite opens it: JOB never writes it,
// and a JOB and a CALCKAV on two workstations must not shut each other
// out.  CAMERA.EST and PRESS.EST are read shared.  A missing file reads as
// empty; none is created.  The block's values arrive in the units the
// centres take; they are converted to the rate records once, when the
// source is made.
class JobRateSource : public BlockRateSource {
 public:
  JobRateSource(const PathResolver& resolver, std::string dataPath, const SharedBlock& block,
                Location where = Location::Here());
};

// The paper line's price: the block's price for the part being costed when
// above 0, else the part's own; the block's factor for the part.  No
// inventory.
class JobPaperPrice : public estimating::PaperPriceSource {
 public:
  explicit JobPaperPrice(const SharedBlock& block) : block_(block) {}
  estimating::PaperPrice Price(const estimating::PartWorkingSet& part,
                               const estimating::PaperRateRecord& paper, std::string& notFound,
                               Location where = Location::Here()) override;

 private:
  const SharedBlock& block_;
};

// The price JobPaperPrice gives part `part` loaded as `ws`.
Single JobPaperPriceFor(const SharedBlock& block, int part, const estimating::PartWorkingSet& ws,
                        Location where = Location::Here());

}  // namespace torvane::documents
