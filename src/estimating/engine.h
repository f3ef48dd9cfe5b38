// The frame of the price calculation.  One engine runs the cost centres of
// a part in their order for all three programs; what differs between them
// is the policy (calc_policy.h) and the sources of rates, paper prices,
// messages and results plugged in here.
//
// The order for each part:
//   1. rates.BeginPart(); the side values are zeroed (partSpoilage 0);
//      LoadEstimatePart(part, full); the part's results are cleared, so a
//      line no centre costs holds zeros in every figure.
//   2. bindery, outside items, typesetting, camera (PartCentre each).
//   3. LoadPressParameters, PlanPressRuns.
//   4. No run: the paper centre once as run 1 when the plan says paperOnly.
//      Otherwise for each run r of the plan: the frame lowers the ink class
//      (single-run flag "Y"), reads the run's press record into
//      `ctx.runPress` and sets the run's press name; then pressRun (line 1
//      and the run's plate count, side.runPlates[r]), plates (line 2), ink
//      (line 3), paper (lines 4 and 5).  After the paper centre the part
//      ends when its job class is 0, or, under the policy switch, when the
//      run had no plates.
//   5. The results go to the sink.
#pragma once

#include <array>
#include <string_view>

#include "estimating/calc_policy.h"
#include "estimating/cost_line.h"
#include "estimating/part_loader.h"
#include "estimating/press_planning.h"
#include "estimating/rate_source.h"
#include "estimating/working_set.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace torvane::estimating {

// What the calculation shows while it runs.
class CalcMessages {
 public:
  virtual ~CalcMessages() = default;
  // A message on the next line of the calculation screen
  // ("   TYPESETTING DATA FILE NOT FOUND", "CAMERA FILE NOT FOUND").
  virtual void Line(std::string_view text) = 0;
  // A message on a cleared screen at row 10, column 10, then a short pause
  // without a key (the inventory's not-found message).
  virtual void Notice(std::string_view text) = 0;
};

// Where a costed part's results go: CALCKAV's shared-block tables, JOB's
// figures per cost centre, QUOTE's line totals.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void PartCosted(int part, const PartWorkingSet& ws, const PartResults& results) = 0;
};

// Everything a cost centre sees while it costs one part.
struct CalcContext {
  const CalcPolicy& policy;
  RateSource& rates;
  PaperPriceSource& paperPrices;
  CalcMessages& messages;
  PartWorkingSet& part;      // loaded values and side values
  PressParameters& press;    // after LoadPressParameters
  PartResults& results;      // this part's lines, cleared before the centres
  std::array<float, 6> out;  // OUT(1..6)
  double quantityRatio = 1;  // the part's ratio, or the quote slot's factor
  RunPlan plan;
  PressRateRecord runPress;  // the press of the run being costed

  // OUT(i), i = 1..6 (else error 9).
  double Out(int i, Location where = Location::Here()) const;
};

using PartCentre = void (*)(CalcContext& ctx);
using RunCentre = void (*)(CalcContext& ctx, int run);

// The cost centres, in the order the frame runs them.
struct CostCentres {
  PartCentre bindery = nullptr;
  PartCentre outsideItems = nullptr;
  PartCentre typesetting = nullptr;
  PartCentre camera = nullptr;
  RunCentre pressRun = nullptr;  // line 1 and CountRunPlates
  RunCentre plates = nullptr;    // line 2
  RunCentre ink = nullptr;       // line 3
  RunCentre paper = nullptr;     // lines 4 and 5 (CostPaper)
};

// The suite's cost centres; defined beside them (centre_*.cpp).
const CostCentres& StandardCostCentres();

class PriceCalculation {
 public:
  PriceCalculation(const CalcPolicy& policy, const CostCentres& centres, RateSource& rates,
                   PaperPriceSource& paperPrices, CalcMessages& messages, ResultSink& results);

  // OUT(1..6) from the rate source (CALCKAV's start).
  void ReadOutFactors(Location where = Location::Here());
  void SetOutFactors(const std::array<float, 6>& out) { out_ = out; }

  // Costs part `part` (1..3) of the pass file with the part's quantity
  // ratio; returns its results, which also went to the sink.
  const PartResults& CostPart(const RecordFile& pass, int part, double quantityRatio,
                              Location where = Location::Here());
  // The same from a block in memory.
  const PartResults& CostPart(const EstimatePartBlock& block, int part, double quantityRatio,
                              Location where = Location::Here());

  const PartWorkingSet& workingSet() const { return ws_; }
  const PressParameters& pressParameters() const { return press_; }

 private:
  const PartResults& RunCentres(double quantityRatio, Location where);

  const CalcPolicy& policy_;
  const CostCentres& centres_;
  RateSource& rates_;
  PaperPriceSource& paperPrices_;
  CalcMessages& messages_;
  ResultSink& sink_;
  std::array<float, 6> out_{};
  PartWorkingSet ws_;
  PressParameters press_;  // held across parts: empty files keep earlier values
  PartResults results_;
};

// ---- the price of a part ----

struct PriceInputs {
  char priceType = ' ';           // the part's own ("C", "F", ...)
  char firstPartPriceType = ' ';  // part 1's (job ticket, quote)
  double fixedPriceAmount = 0;
  double fixedPriceQuantity = 0;
  double quantity = 0;       // the quantity the fixed price scales
  double quantityRatio = 1;  // the part's ratio or the quote slot's factor
  double discountPercent = 0;
  double sumOfRoundedTotals = 0;  // PartResults::SumOfRoundedTotals
};

struct PartPrice {
  double price = 0;
  char priceType = ' ';        // the part's type after the price is formed
  double discountPercent = 0;  // the part's discount after (0 for a fixed price where cleared)
};

// FormPartPrice as the policy's rule forms it.  CALCKAV's price is before
// the discount (the screen applies it); the others' include it.  A fixed
// quantity of 0 always computes, so the division by it cannot arise.
PartPrice FormPartPrice(PriceRule rule, const PriceInputs& in);

}  // namespace torvane::estimating
