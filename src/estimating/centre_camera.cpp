// Camera and stripping: the six operations of CAMERA.EST, each from the
// part's work counts by size and item, and the part's stripping count that
// the plates line later spreads over the plates.
#include <array>
#include <cstddef>

#include "estimating/centre_common.h"
#include "estimating/centres.h"
#include "estimating/rate_files.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

// The part's speed of each operation and size, in tenths; a speed outside
// 1 to 10 is taken as 10 for the rest of the part.
using CameraSpeeds = std::array<std::array<double, 3>, 6>;

bool HasWork(const PartWorkingSet& ws, int op) {
  for (int s = 1; s <= 3; ++s) {
    for (int j = 1; j <= 6; ++j) {
      if (ws.CameraWork(op, s, j) > 0) return true;
    }
  }
  return false;
}

// The rate file's time table as the calculation holds it: divided by 100,
// as singles.
Single Time(const CameraRateRecord& rate, int size, int column) { return rate.Time(size, column); }

void CostOperation(CalcContext& ctx, int op, CameraSpeeds& speeds) {
  PartWorkingSet& ws = ctx.part;
  if (!HasWork(ws, op)) return;
  const CameraRateRecord rate = ctx.rates.Camera(op);
  ctx.results.cameraOperationName[static_cast<std::size_t>(op)] = rate.operationName;
  const auto param = [&](int i) {
    return double(rate.cameraParam[static_cast<std::size_t>(i - 1)]);
  };
  if (IsBlankText(rate.operationName) || param(1) == 0 || param(2) == 0 || param(4) == 0) return;

  Single hours;
  Single materials;
  for (int s = 1; s <= 3; ++s) {
    const double m = RepeatUnlessOne(ws, flag_digit::CameraWork(op, s));
    for (int j = 1; j <= 6; ++j) {
      const double work = ws.CameraWork(op, s, j);
      if (work == 0 || Time(rate, s, j) == 0) continue;
      double& speed = speeds[static_cast<std::size_t>(op - 1)][static_cast<std::size_t>(s - 1)];
      if (speed > 10 || speed <= 0) speed = 10;
      hours = hours + CheckedDivide(work, Time(rate, s, 24 + j) * speed) * 10 * m;
      materials =
          materials + work * (double(Time(rate, s, 12 + j)) + double(Time(rate, s, 18 + j))) * m;
    }
    // Only operations 1 to 4 have stripping counts; a flagged size adds its
    // count whether or not one of its items was costed.
    if (op <= 4 && rate.strippingSize[static_cast<std::size_t>(s - 1)] == 1) {
      ws.side.strippingCount += ws.StrippingCount(3 * (op - 1) + s) * m;
    }
  }
  const Single hoursPerCount = param(3) / 100;
  hours = hours + ws.cameraCounts[static_cast<std::size_t>(op - 1)] * hoursPerCount *
                      RepeatWhenZero(ws, flag_digit::CameraCount(op));
  hours = ApplyEfficiency(hours, param(4));

  CostLine& line = ctx.results.CameraOperation(op);
  line.hours = hours;
  line.materials = materials;  // left unrounded: only the total is
  line.labour = LabourCost(hours, rate.labourRate, ws.overtimePercent[1], ctx.Out(6));
  line.equipment =
      RoundToCents(hours * HourlyRate(rate.annualCost, param(1), param(2), rate.hourlyAddOn));
  PutMarkups(line, ctx.policy, line.labour + line.equipment + line.materials, param(6), param(5));
  ctx.results.totals.AddAll(line);
}

}  // namespace

void CostCamera(CalcContext& ctx) {
  ctx.part.side.strippingCount = 0;
  if (!ctx.rates.OpenCamera()) {
    if (ctx.policy.cameraFileMessage) ctx.messages.Line(kCameraFileNotFound);
    return;
  }
  CameraSpeeds speeds = ctx.part.cameraFactors;
  for (int op = 1; op <= kCameraOperations; ++op) CostOperation(ctx, op, speeds);
}

}  // namespace torvane::estimating
