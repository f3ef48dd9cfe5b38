/*
 * Costs and prices one part of a job ticket. Both CostPart overloads wrap their engine call in a
 * lambda and pass it to Cost, so the pass file and an already read block follow one path. Cost
 * runs the engine first and then collects the lines, the centre figures and the working set. The
 * price comes last, from the lines' rounded totals, and its type may go back into the shared
 * block.
 */
#include "documents/job_costing.h"

#include <cstddef>
#include <functional>

#include "documents/job_ticket_parameters.h"
#include "estimating/calc_policy.h"
#include "estimating/centres.h"
#include "estimating/estimate_results.h"

namespace torvane::documents {

using namespace jobparams;

char PriceTypeCode(const std::string& text) { return text.size() == 1 ? text[0] : '\0'; }

estimating::PriceInputs JobPriceInputs(const SharedBlock& block, int part,
                                       const estimating::PartWorkingSet& ws,
                                       double sumOfRoundedTotals, Location where) {
  const auto p = static_cast<std::size_t>(estimating::CheckedPart(part, where));
  estimating::PriceInputs in;
  in.priceType = PriceTypeCode(block.Text(kPriceType, p, where));
  in.firstPartPriceType = PriceTypeCode(block.Text(kPriceType, 1, where));
  in.fixedPriceAmount = block.Double(kFixedPriceAmount, p, where);
  in.fixedPriceQuantity = block.Double(kFixedPriceQuantity, p, where);
  in.quantity = ws.quantity;
  in.quantityRatio = block.Float32(kQuantityRatio, p, where);
  in.discountPercent = block.Int16(kDiscountPercent, p, where);
  in.sumOfRoundedTotals = sumOfRoundedTotals;
  return in;
}

// Members initialise in declaration order, so calc_ must stay declared after rates_, paper_,
// messages_ and sink_, which it is handed here.
JobCalculation::JobCalculation(const PathResolver& resolver, std::string dataPath,
                               SharedBlock& block)
    : block_(block),
      rates_(resolver, std::move(dataPath), block),
      paper_(block),
      calc_(estimating::kJobPolicy, estimating::StandardCostCentres(), rates_, paper_, messages_,
            sink_) {}

JobPartCosting JobCalculation::CostPart(const RecordFile& pass, int part, Location where) {
  return Cost(part, where, [&](double ratio) -> const estimating::PartResults& {
    return calc_.CostPart(pass, part, ratio, where);
  });
}

JobPartCosting JobCalculation::CostPart(const estimating::EstimatePartBlock& block, int part,
                                        Location where) {
  return Cost(part, where, [&](double ratio) -> const estimating::PartResults& {
    return calc_.CostPart(block, part, ratio, where);
  });
}

JobPartCosting JobCalculation::Cost(
    int part, Location where,
    const std::function<const estimating::PartResults&(double ratio)>& costPart) {
  const auto p = static_cast<std::size_t>(estimating::CheckedPart(part, where));
  calc_.ReadOutFactors(where);
  // The sink and the working set are read only after this call, because they hold the part's
  // results once the engine has run.
  const estimating::PartResults& lines = costPart(block_.Float32(kQuantityRatio, p, where));
  JobPartCosting out;
  out.lines = lines;
  out.figures = sink_.figures;
  const estimating::PartWorkingSet& ws = calc_.workingSet();
  out.sheetsNeeded = ws.side.stockSheets;
  // The price the paper line takes, whether or not the part has one.
  out.paperPriceUsed = JobPaperPriceFor(block_, part, ws, where);

  const estimating::PartPrice price = estimating::FormPartPrice(
      estimating::PriceRule::kJob,
      JobPriceInputs(block_, part, ws, out.lines.SumOfRoundedTotals(), where));
  out.price = price.price;
  // Writing "C" for part 1 also changes later parts: JobPriceInputs reads element 1 as
  // firstPartPriceType each time, so the order in which parts are costed matters.
  if (price.priceType == 'C') block_.SetText(kPriceType, "C", p, where);
  return out;
}

}  // namespace torvane::documents
