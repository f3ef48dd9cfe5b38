// The job ticket's price calculation of one part: the suite's engine under
// the job ticket's policy, with its rates from the block and the bindery,
// camera and press files, its figures per cost centre and its price.
#pragma once

#include <functional>
#include <string>

#include "documents/centre_figures.h"
#include "documents/job_rates.h"
#include "estimating/cost_line.h"
#include "estimating/engine.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// What the job ticket keeps of a costed part until its write-back.
struct JobPartCosting {
  double price = 0;  // after the discount when computed
  EstimatedCentreFigures figures;
  estimating::PartResults lines;  // the cost lines the ticket prints
  Single sheetsNeeded;
  Single paperPriceUsed;  // per 1000 stock sheets, for the part header
};

// The inputs of the job ticket's price rule for part `part` of the block:
// part 1's price type decides for every part, the fixed price scales with
// quantityRatio(part) x the loaded quantity.
estimating::PriceInputs JobPriceInputs(const SharedBlock& block, int part,
                                       const estimating::PartWorkingSet& ws,
                                       double sumOfRoundedTotals,
                                       Location where = Location::Here());

// A price type as the block holds it, as one character: "C" and "F" are
// themselves, any other text (empty, longer) is neither.
char PriceTypeCode(const std::string& text);

class JobCalculation {
 public:
  // `block` is JOB's, declared at its full length.
  JobCalculation(const PathResolver& resolver, std::string dataPath, SharedBlock& block);

  // Costs part `part` (1..3) of the pass file with its quantity as loaded
  // times quantityRatio(part).  When the price is computed, priceType(part)
  // becomes "C"; the block is not otherwise changed.
  JobPartCosting CostPart(const RecordFile& pass, int part, Location where = Location::Here());
  // The same from the part's block as read from the pass file.
  JobPartCosting CostPart(const estimating::EstimatePartBlock& block, int part,
                          Location where = Location::Here());

  // The bindery file opened for the part about to be costed (the part loop
  // opens it whether or not the part is costed).
  void BeginPart(Location where = Location::Here()) { rates_.BeginPart(where); }
  // The rate files closed (before a ticket or a hand-over).
  void CloseFiles() { rates_.CloseAll(); }

  const estimating::PartWorkingSet& workingSet() const { return calc_.workingSet(); }
  const estimating::PressParameters& pressParameters() const { return calc_.pressParameters(); }

 private:
  // Costs the part at its ratio through `costPart`, then forms its
  // figures, sheets, paper price and price.
  JobPartCosting Cost(int part, Location where,
                      const std::function<const estimating::PartResults&(double ratio)>& costPart);

  // JOB shows nothing while it calculates: its typesetting rates are always
  // to be had, an empty camera file is passed over silently and it has no
  // stock lookup.
  struct Silent : estimating::CalcMessages {
    void Line(std::string_view) override {}
    void Notice(std::string_view) override {}
  };

  SharedBlock& block_;
  JobRateSource rates_;
  JobPaperPrice paper_;
  Silent messages_;
  CentreFigureSink sink_;
  estimating::PriceCalculation calc_;
};

}  // namespace torvane::documents
