// The suite's cost centres in the frame's order.
#include "estimating/centres.h"

namespace torvane::estimating {

const CostCentres& StandardCostCentres() {
  static const CostCentres centres{
      .bindery = CostBindery,
      .outsideItems = CostOutsideItems,
      .typesetting = CostTypesetting,
      .camera = CostCamera,
      .pressRun = CostPressRun,
      .plates = CostPlates,
      .ink = CostInk,
      .paper = CostPaper,
  };
  return centres;
}

}  // namespace torvane::estimating
