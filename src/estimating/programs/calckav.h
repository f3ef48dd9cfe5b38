// CALCKAV, the program that prices an estimate: it costs every part of the
// pass file through the cost centres, shows each part's price, and lets
// the user change the quantities, go back to the entry menu, see the
// breakdown (SPLITVW) or hand the estimate to the printouts.  It prints
// nothing itself; its cost tables and prices stay in EstimateResults.
#pragma once

#include <cstdint>

#include "estimating/engine.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane::estimating {

// The whole program, error screen included: every run-time error shows
// CALCKAV's error line over the current screen and hands over to BIDMENU.
void RunCalckav(Session& session);

// SaveDiscounts: each part's discount from the block into its header
// record, all parts as one change through the journal.
void SaveDiscounts(const PathResolver& resolver, const SharedBlock& block, RecordFile& pass,
                   Location where = Location::Here());

// The messages of the calculation screen on a console: lines under
// "NOW CALCULATING", notices on a cleared screen followed by a short pause.
class ScreenCalcMessages : public CalcMessages {
 public:
  explicit ScreenCalcMessages(Session& session) : session_(session) {}
  void Line(std::string_view text) override;
  void Notice(std::string_view text) override;

 private:
  Session& session_;
};

}  // namespace torvane::estimating
