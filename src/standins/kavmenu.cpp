/*
 * Offers two choices on one screen: hand over to CALCKAV, or overwrite the first parts of the pass
 * file with sample job details. RunKavMenu draws the screen once and then loops on keys, passing
 * "1" to Calculate and "2" to LoadSampleJob and reporting failures on a fixed message row. The
 * pass file's path and name come from the shared block. ESC chains to BIDMENU.
 */
#include "standins/kavmenu.h"

#include <string>

#include "estimating/pass_file.h"
#include "kit/keyboard.h"
#include "shared/chain.h"
#include "shared/program_frame.h"
#include "standins/demo_data.h"

namespace torvane::standins {

namespace {

constexpr std::string_view kName = "KAVMENU";
constexpr int kFirstRow = 8;
constexpr int kColumn = 22;
constexpr int kMessageRow = 18;

FrameVariant Variant() {
  return {kName, kName, kBlockPrefixLength, EntryGuard::kNone, false, false, false};
}

void Draw(Session& session) {
  kit::Screen& screen = session.screen();
  ShowScreenTitle(session, Variant(), HalfTitleLength(session.block()));
  screen.Locate(4, CentredColumn(static_cast<float>(kName.size()) / 2.0f));
  screen.Print(kName);
  screen.Locate(
      5, CentredColumn(static_cast<float>(std::string_view("ESTIMATE ENTRY").size()) / 2.0f));
  screen.Print("ESTIMATE ENTRY");
  screen.Locate(kFirstRow, kColumn);
  screen.Print("1. CALCULATE THE ESTIMATE (CALCKAV)");
  screen.Locate(kFirstRow + 2, kColumn);
  screen.Print("2. LOAD THE SAMPLE JOB");
  screen.Locate(24, 20);
  screen.Print("DIGIT TO CHOOSE, <ESC>=BACK TO BIDMENU");
}

void ShowMessage(Session& session, std::string_view text) {
  kit::Screen& screen = session.screen();
  screen.Locate(kMessageRow, 1);
  // Blanks the row first, or the ends of a longer earlier message would stay on either side of a
  // shorter one.
  screen.Print(std::string(kit::kColumns - 1, ' '));
  screen.Locate(kMessageRow, CentredColumn(static_cast<float>(text.size()) / 2.0f));
  screen.Print(text);
}

std::string PassFileName(const Session& session) {
  const std::string name = session.block().Text(slot::kPassFileName);
  // An empty slot in the block means the standard pass file name.
  return name.empty() ? std::string(estimating::kPassFileName) : name;
}

void Calculate(Session& session) {
  const std::string programPath = session.block().Text(slot::kProgramPath);
  if (!session.programs().Find(programPath, "CALCKAV")) {
    ShowMessage(session, "CALCKAV IS NOT BUILT YET");
    return;
  }
  try {
    ChainToProgram(session, "CALCKAV");
  } catch (const RunError& error) {
    ShowMessage(session,
                "CALCKAV CANNOT BE STARTED (ERROR " + std::to_string(error.number()) + ")");
  }
}

}  // namespace

bool LoadSampleJob(Session& session, Location where) {
  const PathResolver resolver(session.platform());
  RecordFile pass = estimating::OpenPassFile(resolver, session.block().Text(slot::kDataPath),
                                             PassFileName(session), where);
  // With two sample parts the file must hold at least 13 * 2 = 26 records. The count is tested
  // first, so record 1 is read only from a file long enough to have it.
  if (pass.RecordCount(where) < 13 * demo::kSamplePartCount ||
      !estimating::IsEstimatePresent(
          estimating::ReadPassRecord<estimating::PartHeaderRecord>(pass, 1, where).status)) {
    pass.Close();
    return false;
  }
  // Both parts are built in memory before either is written.
  std::array<estimating::EstimatePartBlock, demo::kSamplePartCount> parts;
  for (int p = 1; p <= demo::kSamplePartCount; ++p) {
    // Starts from the part already in the file, so whatever ApplySampleJob leaves alone is written
    // back unchanged. A read error on part 2 also leaves part 1 untouched on disk.
    parts[static_cast<std::size_t>(p - 1)] = estimating::ReadEstimatePart(pass, p, where);
    demo::ApplySampleJob(parts[static_cast<std::size_t>(p - 1)], p);
  }
  for (int p = 1; p <= demo::kSamplePartCount; ++p) {
    estimating::WriteEstimatePart(pass, p, parts[static_cast<std::size_t>(p - 1)], where);
  }
  pass.Sync(where);
  pass.Close();
  return true;
}

void RunKavMenu(Session& session) {
  InitProgramFrame(session, Variant());
  Draw(session);
  for (;;) {
    const kit::Key key = session.console().WaitKey();
    if (key == kit::kEscKey) ChainToProgram(session, "BIDMENU");
    if (key == kit::Key("1")) {
      Calculate(session);
    } else if (key == kit::Key("2")) {
      ShowMessage(session, LoadSampleJob(session) ? kSampleLoaded : kNoEstimate);
    }
  }
}

}  // namespace torvane::standins
