// The figures of one cost centre of one job: hours paid, labour, equipment
// and material, estimated against actual, and their variance.  Every figure
// is a single, each formula evaluated in double from stored singles and
// rounded once where it is stored; nothing is rounded to cents.
#pragma once

#include "costing/devrpt_job_part.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::costing::devrpt {

// The weight of overtime hours in the hours paid.  The shop's figures have
// never weighed them: hours paid are the straight-time hours, while the
// equipment cost counts every hour.
inline constexpr float kOvertimeHoursWeight = 0.0f;

// The rate tables of the block, read once per report.
struct CentreRates {
  CentreArray labour{};
  CentreArray equipment{};
  CentreArray overhead{};
};
CentreRates ReadCentreRates(const SharedBlock& block, Location where = Location::Here());

struct VarianceLine {
  Single estHours, actualHours, hoursPercent;
  Single estLabour, actualLabour;
  Single estEquipment, actualEquipment;
  Single estMaterial, actualMaterial;
  Single variance;
  // The wide report's: overhead, total cost with overhead, cost percent.
  Single estOverhead, actualOverhead;
  Single estTotal, actualTotal;
  Single costPercent;
};

// (actual - estimated) x 100 / estimated when the estimated hours are above
// 0; otherwise 100 when there are actual hours, else 0.
Single HoursPercent(double estHours, double actualHours, Location where = Location::Here());

// Where a cost percent is printed; each place has its own test.
enum class CostPercentPlace {
  kLine,         // a cost-centre line or a job's totals line
  kCentreTotal,  // a cost-centre line of the totals section
  kGrand,        // the grand line
};
// (TA - TE) / TE x 100 where the place's test holds and TE is not 0 (an
// overhead factor of 0 makes TE 0 with costs present: then, as whenever the
// test fails, 100 when there is actual cost, else 0).
Single CostPercent(CostPercentPlace place, double estCost, double actualCost, double estTotal,
                   double actualTotal, Location where = Location::Here());

// Centre c (1..50) of the regular report; centre 11 takes in centre 51.
VarianceLine RegularVarianceLine(const CentreFigures& f, const CentreRates& rates, int c,
                                 Location where = Location::Here());
// The same for the wide report, with overhead in the variance.
VarianceLine WideVarianceLine(const CentreFigures& f, const CentreRates& rates, int c,
                              Location where = Location::Here());

}  // namespace torvane::costing::devrpt
