/*
 * Describes the report's part of the shared block as a layout table and guards two numbers that
 * cross it: the listed part count on the way in and the job file's last record on the way out.
 */
#include "costing/devrpt_extension.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/rounding.h"

namespace torvane::costing::devrpt {

namespace {

using namespace extension;

constexpr layout::Field kAllFields[] = {
    kCostCentreName, kEquipmentRate, kOverheadFactor, kLabourRate,
    kJobPartList,    kJobPartCount,  kJobFileLast,
};

constexpr layout::Layout kLayout{"DeviationReportExtension", kDeviationReportLength, kAllFields};

}  // namespace

const layout::Layout& DeviationReportLayout() { return kLayout; }

int ListedPartCount(const SharedBlock& block, Location where) {
  const double count = block.Float32(kJobPartCount, 0, where);
  // Range tests come before rounding, so a damaged count never reaches the conversion: 2.5 gives
  // 2, 5000 gives 2000.
  if (!std::isfinite(count) || count < 0) return 0;
  if (count > kMaxListedParts) return kMaxListedParts;
  return RoundToInteger(count, where);
}

void StoreJobFileLast(SharedBlock& block, float lastRecordInUse, Location where) {
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  double value = 0;
  if (std::isfinite(lastRecordInUse)) {
    // Limiting the value first keeps CheckedInt16 from raising an overflow: 40000 is stored as
    // 32767.
    value = std::nearbyint(static_cast<double>(lastRecordInUse));
    if (value < kLow) value = kLow;
    if (value > kHigh) value = kHigh;
  }
  block.SetInt16(kJobFileLast, CheckedInt16(value, where), 0, where);
}

}  // namespace torvane::costing::devrpt
