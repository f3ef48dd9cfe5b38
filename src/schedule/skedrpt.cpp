#include "schedule/skedrpt.h"

#include "kit/keyboard.h"
#include "schedule/schedule_output.h"
#include "schedule/schedule_prompts.h"
#include "schedule/schedule_reports.h"
#include "schedule/skedrpt_run.h"
#include "shared/error_handler.h"
#include "shared/printer_retry.h"
#include "shared/program_frame.h"

namespace torvane::schedule {

namespace {

void NoJobsInFile(ScheduleRun& run) {
  kit::Screen& screen = run.session().screen();
  screen.Clear();
  PrintAt(screen, 10, 10, "NO JOBS IN FILE");
  PrintAt(screen, 14, 2, "Press Any Key to Continue");
  run.session().console().WaitKey();
}

// The menu until ESC leaves the program; each report comes back here.
[[noreturn]] void RunMenu(ScheduleRun& run) {
  Session& session = run.session();
  ScheduleOutput out(session);
  for (;;) {
    session.block().SetFloat32(slot::kLineCount, 0);
    DrawScheduleScreen(session, run.halfTitleLength(), "SCHEDULING OPTIONS", '*');
    PrintAt(session.screen(), 10, 1, "1. COST CENTER SCHEDULE");
    PrintAt(session.screen(), 11, 1, "2. OVERVIEW SCHEDULE");
    PrintAt(session.screen(), 12, 1, "3. CUSTOMER SCHEDULE");
    std::string choice;
    while (choice != "1" && choice != "2" && choice != "3") {
      PrintAt(session.screen(), 20, 20, "ENTER CHOICE, <ESC>=Exit--->");
      const InputField answer = AskField(session, 1);
      if (answer.lastKey == kit::kEscKey) run.Leave();
      choice = answer.fieldText;
    }
    try {
      if (choice == "1") PrintCentreSchedule(run, out);
      if (choice == "2") PrintOverviewSchedule(run, out);
      if (choice == "3") PrintCustomerSchedule(run, out);
    } catch (const ReportLeft&) {
      // ESC at the screen's page prompt: the channel is closed.
    } catch (const PrinterAbort&) {
      // The printout was dropped at the printer prompt.
    }
  }
}

}  // namespace

void RunSkedrpt(Session& session) {
  StartProgram(session, FrameVariantOf(kProgram));
  // The handler goes on before the schedule date is looked at, so that a
  // SCHDATE.EST held by another workstation gets the error screen and the
  // way back to SCHEDULE.
  ErrorHandler handler(session, kProgram);
  handler.SetScheduleFlagReset([&session] {
    const PathResolver resolver(session.platform());
    ClearScheduleDate(resolver, session.block().Text(slot::kDataPath));
  });
  handler.Run([&] {
    CloseAllFiles();
    const std::string suffix = CheckScheduleDate(session);
    const float halfTitleLength = HalfTitleLength(session.block());
    ScheduleRun run(session, halfTitleLength, suffix);
    if (run.JobFileEmpty()) {
      NoJobsInFile(run);
      run.Leave();
    }
    run.OpenScheduleFiles();
    RunMenu(run);
  });
}

}  // namespace torvane::schedule
