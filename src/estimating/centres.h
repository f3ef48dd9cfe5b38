// The cost centres of the price calculation, each a step of the frame
// (engine.h) over the part being costed.  They read the working set and the
// rate source, write their lines into the part's results and hand their side
// values on through the working set.
#pragma once

#include "estimating/engine.h"

namespace torvane::estimating {

// The 12 bindery slots; sums the part's spoilage percentages on the way.
void CostBindery(CalcContext& ctx);
// The seven outside items into lines 4 to 6 by class "O", "E", "D".
void CostOutsideItems(CalcContext& ctx);
// The three typesetting kinds into lines 1 to 3.
void CostTypesetting(CalcContext& ctx);
// The six camera and stripping operations; counts the part's stripping.
void CostCamera(CalcContext& ctx);
// CountRunPlates and press line 1 (plate sets with step and repeat).
void CostPressRun(CalcContext& ctx, int run);
// Press line 2: plates, masks and stripping hours.
void CostPlates(CalcContext& ctx, int run);
// Press line 3: ink.
void CostInk(CalcContext& ctx, int run);
// Press lines 4 (paper stock, run 1 only) and 5 (press time).
void CostPaper(CalcContext& ctx, int run);

}  // namespace torvane::estimating
