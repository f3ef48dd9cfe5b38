#include "schedule/schedule_extension.h"

namespace torvane::schedule {

namespace {

constexpr layout::Field kAllFields[] = {extension::kCostCentreGroup};
constexpr layout::Layout kLayout{"ScheduleExtension", kScheduleExtensionLength, kAllFields};

}  // namespace

const layout::Layout& ScheduleExtensionLayout() { return kLayout; }

bool GroupedUnder(const SharedBlock& block, int c2, int c, Location where) {
  if (c2 == c) return true;
  // A value compared with a centre number matches only that whole number,
  // so one outside 1..45 never matches.
  return static_cast<double>(
             block.Float32(extension::kCostCentreGroup, static_cast<std::size_t>(c2), where)) == c;
}

}  // namespace torvane::schedule
