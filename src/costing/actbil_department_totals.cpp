/*
 * Adds one costed part's hours and materials to the shop's department totals, in memory only. The
 * image that ReadDepartmentTotals returns goes into UpdateDepartmentTotals, which sums the part's
 * slots per department and returns a changed copy. Neither keeps state, so feeding a result back
 * in would count the part twice.
 */
#include "costing/actbil_department_totals.h"

#include <algorithm>
#include <cmath>

#include "estimating/part_block.h"
#include "runtime/rounding.h"

namespace torvane::costing::actbil {

namespace {

namespace f = department_fields;

// The order must match AdditionsOf, because both are walked by one index: 0 to 3 are hours, 4 and
// 5 materials.
constexpr std::size_t kFields = 6;
constexpr const layout::Field* kTotals[kFields] = {
    &f::kEstStraightHours,    &f::kEstOvertimeHours, &f::kActualStraightHours,
    &f::kActualOvertimeHours, &f::kEstMaterial,      &f::kActualMaterial,
};

// R(x): hundredths, INT(x x 100 + 0.5).
double Hundredths(double x) { return Int(x * 100 + 0.5); }

// The six additions of slot n, in the order of the record.
using Additions = std::array<double, kFields>;
// Each slot is rounded before summing, so 2.346 hours count as 235. Slots after kDelivery have no
// materials and give 0 without indexing those arrays.
Additions AdditionsOf(const CostingWorkingSet& ws, int n) {
  const auto s = static_cast<std::size_t>(n);
  const bool hasMaterials = n <= slot_number::kDelivery;
  return {Hundredths(std::fabs(double{ws.estStraightHours[s]})),
          Hundredths(std::fabs(double{ws.estOvertimeHours[s]})),
          Hundredths(ws.actualStraightHours[s]),
          Hundredths(ws.actualOvertimeHours[s]),
          hasMaterials ? Hundredths(ws.estimatedMaterial[s]) : 0,
          hasMaterials ? Hundredths(ws.actualMaterial[s]) : 0};
}

}  // namespace

DepartmentTotalsImage ReadDepartmentTotals(const RecordFile& file, Location where) {
  DepartmentTotalsImage image{};
  // Record r lands at index r - 1, so department d, stored in record d + 1, is image[d].
  for (int r = 1; r <= kDepartments + 1; ++r) {
    file.Read(r, image[static_cast<std::size_t>(r - 1)], where);
  }
  return image;
}

DepartmentTotalsImage UpdateDepartmentTotals(const CostingWorkingSet& ws,
                                             const DepartmentTotalsImage& asRead, Location where) {
  namespace est = estimating;
  // Every department index is formed from a checked number first.
  Numbered<int, kRuns> pressDepartment{};
  for (int run = 1; run <= kRuns; ++run) {
    const int press = ws.pressNumber[static_cast<std::size_t>(run)];
    // Press 0 leaves the run's department at 0, which the summing below skips.
    if (press != 0)
      pressDepartment[static_cast<std::size_t>(run)] = est::PressCostCentre(press, where);
  }
  Numbered<int, kBinderySlots> binderyDepartment{};
  for (int b = 1; b <= kBinderySlots; ++b) {
    const int op = ws.binderyOperation[static_cast<std::size_t>(b)];
    if (op != 0) binderyDepartment[static_cast<std::size_t>(b)] = est::BinderyCostCentre(op, where);
  }

  std::array<Additions, kDepartments + 1> add{};
  std::array<bool, kDepartments + 1> touched{};
  // Adds fields from up to but not including to; slots that share a department, such as two runs
  // on one press, accumulate.
  auto into = [&](int department, int slot, std::size_t from, std::size_t to) {
    const Additions a = AdditionsOf(ws, slot);
    const auto d = static_cast<std::size_t>(department);
    for (std::size_t i = from; i < to; ++i) add[d][i] += a[i];
    touched[d] = true;
  };
  constexpr std::size_t kHours = 4;
  for (int n = 1; n <= 11; ++n) into(n, n, 0, kFields);
  for (int run = 1; run <= kRuns; ++run) {
    const int d = pressDepartment[static_cast<std::size_t>(run)];
    if (d != 0) into(d, slot_number::kPressRun1 + run - 1, 0, kHours);
  }
  for (int b = 1; b <= kBinderySlots; ++b) {
    const int d = binderyDepartment[static_cast<std::size_t>(b)];
    if (d != 0) into(d, slot_number::kFirstBindery + b - 1, 0, kFields);
  }
  into(est::cost_centre::kPlates, slot_number::kExtraHours, 0, kHours);
  // Fields 4 and 5 only: these three slots bring materials but no hours.
  for (int c = 0; c < 3; ++c) into(48 + c, slot_number::kOutsideWork + c, kHours, kFields);

  DepartmentTotalsImage image = asRead;
  for (int department = 1; department <= kDepartments; ++department) {
    const auto d = static_cast<std::size_t>(department);
    // A department no slot went into keeps its bytes exactly as read.
    if (!touched[d]) continue;
    auto& rec = image[d];
    for (std::size_t i = 0; i < kFields; ++i) {
      const double total = layout::GetDouble(rec, *kTotals[i]) + add[d][i];
      // Raising here leaves the caller without an image, so a total that overflowed cannot reach
      // the file.
      if (!std::isfinite(total)) Raise(err::kOverflow, where);
      layout::PutDouble(rec, *kTotals[i], total);
    }
  }
  // Only the NUL field is cleared; the rest of record 1 stays as read.
  std::fill(image[0].begin(), image[0].begin() + static_cast<long>(f::kHeaderNuls.width),
            std::uint8_t{0});
  return image;
}

}  // namespace torvane::costing::actbil
