/*
 * Runs the variance report program: it starts the program frame, opens the job file once, then
 * alternates between asking the menus and printing the chosen layout until the menus decline and
 * control is chained to the costing menu. All of this runs inside the error handler.
 */
#include "costing/devrpt.h"

#include "costing/devrpt_job_file.h"
#include "costing/devrpt_menus.h"
#include "costing/variance_report.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/printer_retry.h"
#include "shared/program_frame.h"
#include "shared/report_output.h"
#include "shared/report_printer.h"

namespace torvane::costing::devrpt {

namespace {

constexpr std::string_view kProgram = "DEVRPT1";
constexpr std::string_view kMenuProgram = "COST";

void RunMenusAndReports(Session& session, float halfTitleLength) {
  const RecordFile jobFile = OpenJobFile(session);
  ReportOutput output(session, session.kit(), ReportVariant{});
  PrinterRetry retry(session, PrinterPromptVariantOf(kProgram));
  // The callback and the printer hold references to `output`, so it is declared before them and
  // outlives them.
  retry.SetAbandonPrintout([&output] { output.AbandonChannel(); });
  ReportPrinter printer(output, retry);
  VarianceMenus menus(session, halfTitleLength);
  // Declared outside the loop, so each round of menus receives the settings left by the last one.
  VarianceSettings settings;
  int lineWidth = kNoLineBreak;
  for (;;) {
    // The loop has no break; declining the menus is its planned way out.
    if (!menus.Ask(settings)) ChainToProgram(session, kMenuProgram);
    ReportContext context{session, jobFile, settings,  output,
                          retry,   printer, lineWidth, halfTitleLength};
    // Only an abandoned printout is caught here; other errors leave the loop for the handler in
    // RunDevrpt1.
    try {
      if (settings.wideFormat == 1) {
        PrintWideVarianceReport(context);
      } else {
        PrintRegularVarianceReport(context);
      }
    } catch (const PrinterAbort&) {
      // Back to the first menu; the abandoned report's totals went with it.
    }
  }
}

}  // namespace

void RunDevrpt1(Session& session) {
  const FrameVariant& frame = FrameVariantOf(kProgram);
  StartProgram(session, frame);
  const float halfTitleLength = HalfTitleLength(session.block());
  ErrorHandler handler(session, kProgram);
  handler.Run([&] {
    CloseAllFiles();
    RunMenusAndReports(session, halfTitleLength);
  });
}

}  // namespace torvane::costing::devrpt
