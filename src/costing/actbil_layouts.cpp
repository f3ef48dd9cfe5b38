/*
 * Gathers three record layouts into a list built on the first call and kept, so the returned span
 * stays valid.
 */
#include "costing/actbil_layouts.h"

#include <vector>

#include "costing/actbil_department_totals.h"
#include "costing/actbil_extension.h"

namespace torvane::costing::actbil {

std::span<const layout::Layout> ActbilLayouts() {
  static const std::vector<layout::Layout> all = {
      CostingExtensionLayout(), department_fields::kHeaderLayout, department_fields::kLayout};
  return all;
}

}  // namespace torvane::costing::actbil
