/*
 * Prices one cost centre of one job, turning its hours and material into labour, equipment,
 * variance and, for the wide report, overhead and totals. Both line functions start from the
 * centre's own figures and, for centre 11 only, fold in the extra-hours slot priced at its own
 * rates. The two percent functions also serve the report's totals, which pass in sums instead of
 * one centre's figures. Nothing is kept between calls: the rates are read from the shared block
 * beforehand and handed in.
 */
#include "costing/variance_line.h"

#include <cmath>

#include "costing/devrpt_extension.h"

namespace torvane::costing::devrpt {

namespace {

// Hours paid, hours percent, labour, equipment and material of one centre
// alone, before centre 11 takes in the extra-hours slot.
VarianceLine Alone(const CentreFigures& f, const CentreRates& rates, int c, Location where) {
  // With a weight of 0, overtime drops out of hours paid and so out of labour, but not out of
  // equipment. Ten straight and two overtime hours give 10 hours paid and 12 hours of equipment
  // cost.
  const double w = kOvertimeHoursWeight;
  VarianceLine a;
  // Estimated hours count by their magnitude, whatever sign they are stored with; actual hours
  // keep their sign and can lower the figures.
  a.estHours =
      Single(std::fabs(f.estStraightHours[c]) + std::fabs(f.estOvertimeHours[c]) * w, where);
  a.actualHours = Single(f.actualStraightHours[c] + f.actualOvertimeHours[c] * w, where);
  a.hoursPercent = HoursPercent(a.estHours, a.actualHours, where);
  a.estLabour = Single(rates.labour[c] * a.estHours, where);
  a.actualLabour = Single(rates.labour[c] * a.actualHours, where);
  a.estEquipment = Single(
      (std::fabs(f.estStraightHours[c]) + std::fabs(f.estOvertimeHours[c])) * rates.equipment[c],
      where);
  a.actualEquipment =
      Single((f.actualStraightHours[c] + f.actualOvertimeHours[c]) * rates.equipment[c], where);
  a.estMaterial = f.estMaterial[c];
  a.actualMaterial = f.actualMaterial[c];
  return a;
}

// Centre 11's hours with the extra-hours slot's; its hours percent is the
// plain average of the two.
void AddExtraHours(VarianceLine& v, const VarianceLine& extra, Location where) {
  v.estHours = Single(v.estHours + extra.estHours, where);
  v.actualHours = Single(v.actualHours + extra.actualHours, where);
  // The average is not weighted by hours: 20 percent for the centre and 40 for the slot give 30,
  // however the hours are spread.
  v.hoursPercent = Single((v.hoursPercent + extra.hoursPercent) / 2, where);
}

}  // namespace

CentreRates ReadCentreRates(const SharedBlock& block, Location where) {
  CentreRates r;
  // Runs over the whole array, since element 51 holds the rates of the extra-hours slot. The bit
  // patterns are carried over unchanged, with no rounding on the way.
  for (std::size_t c = 0; c < r.labour.size(); ++c) {
    r.labour[c] = Single::FromBits(
        std::bit_cast<std::uint32_t>(block.Float32(extension::kLabourRate, c, where)));
    r.equipment[c] = Single::FromBits(
        std::bit_cast<std::uint32_t>(block.Float32(extension::kEquipmentRate, c, where)));
    r.overhead[c] = Single::FromBits(
        std::bit_cast<std::uint32_t>(block.Float32(extension::kOverheadFactor, c, where)));
  }
  return r;
}

Single HoursPercent(double estHours, double actualHours, Location where) {
  // With 8 hours estimated and 10 actual this gives 25. With nothing estimated, 3 actual hours
  // give 100 and none give 0, so there is no division by zero.
  if (estHours > 0) return Single((actualHours - estHours) * 100 / estHours, where);
  return Single(actualHours > 0 ? 100.0 : 0.0, where);
}

Single CostPercent(CostPercentPlace place, double estCost, double actualCost, double estTotal,
                   double actualTotal, Location where) {
  // A line is tested on its cost before overhead, the other places on the total with overhead. The
  // check against 0 matters for a line: a cost of 200 under an overhead factor of 0 passes the
  // cost test but has a total of 0.
  const bool divide =
      estTotal != 0 && (place == CostPercentPlace::kLine ? estCost > 0 : estTotal > 0);
  if (divide) {
    // Both forms are the same sum on paper, but multiplying before or after the division can
    // differ in the last bits, so they are not interchangeable.
    return place == CostPercentPlace::kCentreTotal
               ? Single((actualTotal - estTotal) * 100 / estTotal, where)
               : Single((actualTotal - estTotal) / estTotal * 100, where);
  }
  const double actual = place == CostPercentPlace::kGrand ? actualTotal : actualCost;
  return Single(actual > 0 ? 100.0 : 0.0, where);
}

VarianceLine RegularVarianceLine(const CentreFigures& f, const CentreRates& rates, int c,
                                 Location where) {
  VarianceLine v = Alone(f, rates, c, where);
  const bool plates = c == centre::kPlates;
  VarianceLine extra;
  if (plates) {
    // The extra-hours slot is priced at its own rates (element 51).
    constexpr int x = centre::kExtraHours;
    extra = Alone(f, rates, x, where);
    // The slot's product is added before rounding, so the stored sum is rounded once for this
    // addition. WideVarianceLine adds labour that is already rounded, and the two can differ in
    // the last digit.
    v.estLabour = Single(v.estLabour + extra.estHours * rates.labour[x], where);
    v.actualLabour = Single(v.actualLabour + extra.actualHours * rates.labour[x], where);
    v.estEquipment = Single(
        v.estEquipment + (std::fabs(f.estStraightHours[x]) + std::fabs(f.estOvertimeHours[x])) *
                             rates.equipment[x],
        where);
    v.actualEquipment =
        Single(v.actualEquipment +
                   (f.actualStraightHours[x] + f.actualOvertimeHours[x]) * rates.equipment[x],
               where);
  }
  // Positive means the job cost more than estimated: 150 estimated and 185 actual give 35. The
  // slot's labour and equipment are already in, its material is not used.
  v.variance = Single((v.actualLabour + v.actualEquipment + v.actualMaterial) -
                          (v.estLabour + v.estEquipment + v.estMaterial),
                      where);
  if (plates) AddExtraHours(v, extra, where);
  return v;
}

VarianceLine WideVarianceLine(const CentreFigures& f, const CentreRates& rates, int c,
                              Location where) {
  VarianceLine v = Alone(f, rates, c, where);
  const double oh = rates.overhead[c];
  // This must be worked out before the slot's costs are merged below, because each part carries
  // its own overhead factor. Costs of 100 at 1.5 and 40 at 2.0 come to 230; merged first, 140 at
  // 1.5 would come to 210.
  v.variance = Single((v.actualLabour + v.actualEquipment + v.actualMaterial) * oh -
                          (v.estLabour + v.estEquipment + v.estMaterial) * oh,
                      where);
  const bool plates = c == centre::kPlates;
  VarianceLine extra;
  double oh51 = 0;
  if (plates) {
    extra = Alone(f, rates, centre::kExtraHours, where);
    oh51 = rates.overhead[centre::kExtraHours];
    v.variance = Single(v.variance + (extra.actualLabour + extra.actualEquipment) * oh51 -
                            (extra.estLabour + extra.estEquipment) * oh51,
                        where);
  }
  // Only the part above the cost itself: 200 at a factor of 1.5 gives 100 of overhead and a total
  // of 300. A factor of 0 gives minus 200, which brings the total to 0.
  v.estOverhead = Single((oh - 1) * (v.estLabour + v.estEquipment + v.estMaterial), where);
  v.actualOverhead =
      Single((oh - 1) * (v.actualLabour + v.actualEquipment + v.actualMaterial), where);
  if (plates) {
    AddExtraHours(v, extra, where);
    v.estLabour = Single(v.estLabour + extra.estLabour, where);
    v.actualLabour = Single(v.actualLabour + extra.actualLabour, where);
    v.estEquipment = Single(v.estEquipment + extra.estEquipment, where);
    v.actualEquipment = Single(v.actualEquipment + extra.actualEquipment, where);
    v.estOverhead =
        Single(v.estOverhead + (oh51 - 1) * (extra.estLabour + extra.estEquipment), where);
    v.actualOverhead =
        Single(v.actualOverhead + (oh51 - 1) * (extra.actualLabour + extra.actualEquipment), where);
  }
  v.estTotal = Single(v.estLabour + v.estEquipment + v.estMaterial + v.estOverhead, where);
  v.actualTotal =
      Single(v.actualLabour + v.actualEquipment + v.actualMaterial + v.actualOverhead, where);
  v.costPercent = CostPercent(CostPercentPlace::kLine, v.estLabour + v.estEquipment + v.estMaterial,
                              v.actualLabour + v.actualEquipment + v.actualMaterial, v.estTotal,
                              v.actualTotal, where);
  return v;
}

}  // namespace torvane::costing::devrpt
