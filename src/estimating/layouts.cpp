#include "estimating/layouts.h"

#include <vector>

#include "estimating/part_block_layout.h"

namespace torvane::estimating {

std::span<const layout::Layout> EstimatingLayouts() {
  static const std::vector<layout::Layout> all = [] {
    std::vector<layout::Layout> v(std::begin(kPartBlockLayouts), std::end(kPartBlockLayouts));
    return v;
  }();
  return all;
}

}  // namespace torvane::estimating
