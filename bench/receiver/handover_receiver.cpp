// The receiving side of the hand-over benchmark, built and linked as the
// programs are: it opens the session as every program does (settings,
// block, protected files, who handed over) and draws COST's first screen
// on the terminal.  Where COST would now wait for a key the screen has been
// sent, and the hand-over is over: the process ends there, as the bare
// program it is measured against does.
#include <cstdlib>
#include <string>

#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("COST", [](torvane::Session& session) {
    using namespace torvane::standins;
    InitProgramFrame(session, StandInVariant("COST"));
    ShowMenu(session, MenuNamed("COST"), 0);
    session.console().PollKey();  // draws what waits to be shown, as a wait for a key does
    const bool drawn = session.screen().RowBytes(6).find("ACTBIL") != std::string::npos;
    std::_Exit(drawn ? 0 : 3);
  });
}
