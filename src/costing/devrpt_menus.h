// DEVRPT1's menus: which report, on what basis, over which jobs, in which
// layout.  The answers stay until the next pass through the menus sets
// them again.
#pragma once

#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/field_editor.h"
#include "shared/session.h"

namespace torvane::costing::devrpt {

struct VarianceSettings {
  int reportKind = 1;      // 1 variance by job, 2 by cost center within jobs
  int selectionBasis = 1;  // 1 by dollar amount, 2 by percent of hours
  Single threshold;        // the amount or percentage typed
  int groupParts = 0;      // 1: the parts of one job are reported as one
  int allJobs = 1;         // 1: every listed part; 0: only job `jobNumber`
  Single jobNumber;
  int wideFormat = 0;  // 1: the wide layout for 14-inch paper

  bool byCentre() const { return reportKind == 2; }
  bool byDollars() const { return selectionBasis == 1; }
};

class VarianceMenus {
 public:
  VarianceMenus(Session& session, float halfTitleLength)
      : session_(session), halfTitleLength_(halfTitleLength) {}

  // The menus from the first one: true when a report is to be printed with
  // the answers in `settings`, false when the user left the first menu
  // (ESC), which is the program's exit.
  bool Ask(VarianceSettings& settings, Location where = Location::Here());

  // Every menu screen's heading, drawn in the block's colours on a clear
  // screen.
  void DrawScreen(Location where = Location::Here());

 private:
  enum class Step { kReportKind, kBasis, kThreshold, kGrouping, kExit, kReport };

  Step AskReportKind(VarianceSettings& s, Location where);
  Step AskBasis(VarianceSettings& s, Location where);
  Step AskThreshold(VarianceSettings& s, Location where);
  Step AskGroupingJobAndLayout(VarianceSettings& s, Location where);
  // A text field of `length` at the cursor, with DEVRPT1's editor.
  InputField Field(int length, Location where);
  void PrintAt(int row, int column, std::string_view text, Location where);

  Session& session_;
  float halfTitleLength_;
};

}  // namespace torvane::costing::devrpt
