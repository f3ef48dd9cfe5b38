/*
 * Fills the shared block with test values by raw position. Each writer method encodes its value in
 * a small RecordBuilder as wide as the value and hands the bytes to the block, so block and rate
 * files share one number encoding. PutJobRates lays a whole set of rates out through those
 * methods. The writer holds only a reference, so the block must outlive it.
 */
#include "job_fixtures.h"

#include <cmath>

namespace torvane::testing {

JobBlockWriter::JobBlockWriter(SharedBlock& block) : block_(block) {
  block_.Declare(kJobBlockLength);
}

JobBlockWriter& JobBlockWriter::Single(std::size_t position, float value) {
  block_.SetBytes(position, RecordBuilder(4).Single(0, value).bytes());
  return *this;
}

JobBlockWriter& JobBlockWriter::Int16(std::size_t position, std::int16_t value) {
  block_.SetBytes(position, RecordBuilder(2).Int16(0, value).bytes());
  return *this;
}

JobBlockWriter& JobBlockWriter::Double(std::size_t position, double value) {
  block_.SetBytes(position, RecordBuilder(8).Double(0, value).bytes());
  return *this;
}

JobBlockWriter& JobBlockWriter::Text(std::size_t position, std::string_view value) {
  block_.SetText(TextSlot("test", position), value);
  return *this;
}

namespace {

// With the default rounding mode nearbyint sends halves to the even neighbour: 25 tenths give 2,
// 35 give 4.
std::int16_t WholeOfTenths(std::int16_t tenths) {
  return static_cast<std::int16_t>(std::nearbyint(tenths / 10.0));
}

}  // namespace

void PutJobRates(JobBlockWriter& w, const JobBlockRates& r) {
  for (std::size_t i = 1; i <= 6; ++i) w.Single(124 + 4 * i, r.out[i - 1]);
  for (std::size_t k = 1; k <= 3; ++k) {
    const TypesettingRateRow& t = r.typesetting[k - 1];
    // Element k lies at base + 4 x k, so the base names an unused element 0. The last three values
    // are 16-bit in the rate row but go into the block as singles.
    w.Single(592 + 4 * k, t.hourlyRate)
        .Single(608 + 4 * k, t.hourlyCost1)
        .Single(624 + 4 * k, t.hourlyCost2)
        .Single(640 + 4 * k, t.unitsPerHour)
        .Single(656 + 4 * k, t.markupBPercent)
        .Single(672 + 4 * k, t.markupAPercent);
  }
  const PlateRateRow& q = r.plates;
  for (std::size_t k = 1; k <= 4; ++k) {
    // The eight table values are split in two runs: k = 1 puts value 0 at 692 and value 4 at 732.
    w.Single(688 + 4 * k, q.plateTable[k - 1]).Single(728 + 4 * k, q.plateTable[3 + k]);
    w.Text(926 + 4 * k, r.plateNames[k - 1]);
  }
  w.Single(708, q.divisorA)
      .Single(712, q.divisorB)
      .Single(716, q.labourRate)
      .Single(720, q.efficiencyPercent)
      .Single(724, q.markupAPercent)
      .Single(728, q.markupBPercent)
      .Single(748, q.hourlyAddOn)
      .Double(752, q.annualCost);
  const PlateRateRow& s = r.plateSets;
  for (std::size_t m = 1; m <= 3; ++m) {
    w.Single(962 + 4 * m, s.plateTable[m - 1]);
    w.Text(946 + 4 * m, r.plateSetNames[m - 1]);
  }
  w.Double(760, s.annualCost)
      .Single(982, s.labourRate)
      .Single(986, s.divisorA)
      .Single(990, s.divisorB)
      .Single(994, s.markupAPercent)
      .Single(998, s.markupBPercent)
      .Single(1002, s.efficiencyPercent)
      .Single(1006, s.hourlyAddOn);
  w.Int16(768, WholeOfTenths(r.ink.markupBTenths))
      .Int16(770, WholeOfTenths(r.ink.markupATenths))
      .Int16(772, WholeOfTenths(r.ink.secondSideTenths));
  w.Single(774, r.paperMarkupB).Single(782, r.paperMarkupA);
  for (std::size_t k = 1; k <= 4; ++k) {
    for (std::size_t j = 1; j <= 6; ++j) {
      // The mask index runs fastest, with five slots to a column and slot 0 left alone. Mask 1,
      // price 1 lands at 810 and mask 4, price 6 at 922; a stored 1250 becomes 12.5.
      w.Single(786 + 4 * (k + 5 * j), static_cast<float>(r.maskPrices[k - 1][j - 1] / 100.0));
    }
  }
  for (std::size_t k = 1; k <= 13; ++k) w.Single(536 + 4 * k, r.stepRepeat[k - 1]);
  for (std::size_t n = 1; n <= 10; ++n) w.Single(1010 + 4 * n, r.coverage[n - 1]);
  for (std::size_t i = 1; i <= 4; ++i) {
    w.Int16(1054 + 2 * i, r.ink.runCodeFactor[i - 1])
        .Single(1118 + 4 * i, r.ink.runCodeDivisor[i - 1]);
  }
  for (std::size_t i = 1; i <= 8; ++i) {
    w.Int16(1064 + 2 * i, r.ink.inkPrice[i - 1]).Single(1082 + 4 * i, r.ink.inkMileage[i - 1]);
  }
  w.Single(1142, r.ink.washUpInk).Single(1146, r.ink.washUpDivisor);
}

}  // namespace torvane::testing
