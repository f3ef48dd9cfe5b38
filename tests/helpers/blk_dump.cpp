// Last program of the hand-over test: writes the block it finds to
// $BLK_OUT/after and ends the session.
#include <cstdlib>
#include <fstream>

#include "shared/chain.h"
#include "shared/session_main.h"
#include "support/session_dump.h"

using namespace torvane;

int main() {
  return RunProgramMain("BLK_DUMP", [](Session& session) {
    session.block().Declare(1250);
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/after")
        << testing::DumpBlock(session.block());
    EndProgram(session);
  });
}
