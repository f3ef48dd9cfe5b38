#include "documents/programs/job_menu.h"

#include <array>

#include "documents/programs/job_save.h"
#include "kit/screen.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/program_frame.h"
#include "shared/prompt.h"

namespace torvane::documents {

namespace {

constexpr std::array<std::string_view, 5> kMenuLines = {
    "1. ANOTHER COPY OF JOB TICKET",
    "2. SAVE JOB IN FILE (Needed for Scheduling or Invoicing)",
    "3. ORDER ACKNOWLEDGEMENT",
    "4. PRINT QUOTE",
    "5. CALCULATE",
};
constexpr std::size_t kSaveLine = 2;

constexpr std::array<std::string_view, 6> kHandOvers = {"", "", "", "ACKNOWL", "QUOTE", "CALCKAV"};

}  // namespace

void JobAfterTicketMenu::AfterLastPart(JobRun& run, bool saveFirst) {
  if (saveFirst) SaveStep(run);
  for (;;) {
    DrawMenu(run);
    if (Choose(run)) return;
  }
}

void JobAfterTicketMenu::DrawMenu(JobRun& run) {
  Session& session = run.session();
  kit::Screen& screen = session.screen();
  ShowScreenTitle(session, FrameVariantOf(kJobProgram), run.halfTitle());
  screen.Locate(10, 1);
  for (std::size_t line = 1; line <= kMenuLines.size(); ++line) {
    if (line == kSaveLine && !saved_) {
      // The title left the shared colours set: reversed, the background
      // colour on the foreground colour.
      screen.SetAttribute(kit::Reversed(screen.Attribute()));
      screen.Print(kMenuLines[line - 1]);
      SetScreenColours(session);
      screen.NewLine();
    } else {
      screen.PrintLine(kMenuLines[line - 1]);
    }
  }
}

bool JobAfterTicketMenu::Choose(JobRun& run) {
  Session& session = run.session();
  for (;;) {
    const InputField key =
        Ask(session, {.row = 23, .column = 12, .text = kJobMenuPrompt, .echo = false});
    if (key.lastKey == kit::kEscKey) {
      if (saved_) ChainViaHub(session, "BIDMENU");
      session.block().SetText(slot::kNextProgram, "BIDMENU");
      ChainToProgram(session, "BIDMENU");
    }
    const double choice = NumberFromText(key.fieldText);
    if (choice == 1) return true;
    if (choice == 2) {
      SaveStep(run);
      return false;
    }
    if (choice >= 3 && choice <= 5) {
      ChainViaHub(session, kHandOvers[static_cast<std::size_t>(choice)]);
    }
  }
}

void JobAfterTicketMenu::SaveStep(JobRun& run) {
  if (saved_) return;
  Session& session = run.session();
  SharedBlock& block = session.block();
  const PathResolver resolver(session.platform());
  // A save another process left cut off is finished before the stock it
  // may have reserved is read.
  RecoverJournals(resolver, block.Text(slot::kDataPath));

  const int partCount = run.estimate().partCount;
  const JobPaper paper = TestJobPaper(block, run.inventoryFile(), partCount,
                                      [&](int part) { return run.SheetsNeeded(part); });
  for (const PaperTest& test : paper.tests) {
    if (test.MustBeOrdered() && !AskToOrderPaper(run, test.part)) return;
  }

  run.calculation().CloseFiles();
  kit::Screen& screen = session.screen();
  screen.Clear();
  screen.Locate(10, 10);
  screen.Print(kSavingJobText);
  const std::int64_t last =
      SaveJob(resolver, block, run.inventoryFile(), run.passFile(), partCount, paper);
  // The append's record number travels on in the line count, as the
  // quote's save leaves it.
  block.SetFloat32(slot::kLineCount, static_cast<float>(last));
  saved_ = true;
}

bool JobAfterTicketMenu::AskToOrderPaper(JobRun& run, int part) {
  Session& session = run.session();
  kit::Screen& screen = session.screen();
  for (;;) {
    // Nothing has been written since the test, and ITEM.INV is held with
    // writers denied: the test comes out the same each time round.
    screen.Clear();
    screen.Locate(5, 1);
    screen.Print("PART " + run.estimate().partDescription[static_cast<std::size_t>(part)] +
                 " WILL NEED TO HAVE PAPER ORDERED.");
    const InputField key =
        Ask(session, {.row = 8, .column = 20, .text = kPaperOrderPrompt, .echo = false});
    if (key.lastKey == kit::CharKey('C')) return true;
    if (key.lastKey == kit::kEscKey) return false;
  }
}

}  // namespace torvane::documents
