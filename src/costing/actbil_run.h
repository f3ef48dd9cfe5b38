// What ACTBIL keeps for its whole run: the session and its program
// variants, the job file and the open parts found at start, the inventory
// files held open, the printout, the run's total and the part being costed.
#pragma once

#include <string>
#include <vector>

#include "costing/actbil_job_file.h"
#include "costing/actbil_printer.h"
#include "costing/actbil_working_set.h"
#include "estimating/inventory.h"
#include "platform/run_error.h"
#include "shared/error_handler.h"
#include "shared/field_editor.h"
#include "shared/printer_retry.h"
#include "shared/program_frame.h"
#include "shared/session.h"

namespace torvane::costing::actbil {

inline constexpr std::string_view kProgramName = "ACTBIL";

struct ActbilRun {
  ActbilRun(Session& session, ErrorHandler& handler);
  ActbilRun(const ActbilRun&) = delete;
  ActbilRun& operator=(const ActbilRun&) = delete;

  Session& session;
  ErrorHandler& handler;
  const FrameVariant& frame;
  const FieldEditorVariant& editor;
  PrinterRetry printerRetry;
  ActbilPrinter printer;
  float halfTitle = 0;

  int printResults = 0;  // 1: completion reports and the run's total printed
  double runRetailTotal = 0;
  // Lines of the completion reports on the current page, counted on across
  // the run's printouts (continuous paper); 0: the next block starts a page.
  int reportLineCount = 0;
  JobFile jobFile;
  std::vector<OpenJobPart> openJobs;  // as found at start, in file order
  // Held open for the whole run while SharedBlock.inventoryFactor is above
  // 0; its product codes are the ones the stock posting prices with.
  estimating::InventoryFiles inventory;
  int currentMonth = 0;  // of the system date, 1..12
  CostingWorkingSet ws;

  kit::Screen& screen() { return session.screen(); }
  SharedBlock& block() { return session.block(); }

  // A text field of `length` at the cursor, with ACTBIL's editor.
  InputField Edit(int length, Location where = Location::Here());
  // Prints `text` at row and column.
  void PrintAt(int row, int column, std::string_view text, Location where = Location::Here());

  // The title (rows 1 and 2) and the part's header (rows 4 to 6), on every
  // screen that works on the part.
  void ShowJobHeader(Location where = Location::Here());
};

}  // namespace torvane::costing::actbil
