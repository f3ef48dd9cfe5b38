/*
 * Joins three layout tables, part block first, into one vector that is built on the first call and
 * kept until the program exits, so the returned span stays valid.
 */
#include "estimating/layouts.h"

#include <vector>

#include "estimating/inventory.h"
#include "estimating/part_block_layout.h"
#include "estimating/rate_files.h"

namespace torvane::estimating {

std::span<const layout::Layout> EstimatingLayouts() {
  static const std::vector<layout::Layout> all = [] {
    std::vector<layout::Layout> v(std::begin(kPartBlockLayouts), std::end(kPartBlockLayouts));
    v.insert(v.end(), std::begin(kRateFileLayouts), std::end(kRateFileLayouts));
    v.insert(v.end(), std::begin(kInventoryLayouts), std::end(kInventoryLayouts));
    return v;
  }();
  return all;
}

}  // namespace torvane::estimating
