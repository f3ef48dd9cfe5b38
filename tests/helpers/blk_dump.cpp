// Last program of the hand-over test: writes the block it finds to
// $BLK_OUT/after, the descriptors it inherited to $BLK_OUT/fds-after and
// the program that handed over to $BLK_OUT/handed-over-by, and ends the
// session.
#include <cstdlib>
#include <fstream>

#include "helpers/fd_list.h"
#include "shared/chain.h"
#include "shared/session_main.h"
#include "support/session_dump.h"

using namespace torvane;

int main() {
  // Before the session opens anything: what came through the exec chain.
  const std::string inherited = OpenDescriptorList();
  return RunProgramMain("BLK_DUMP", [&](Session& session) {
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/fds-after") << inherited;
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/handed-over-by")
        << session.handedOverBy();
    session.block().Declare(1250);
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/after")
        << testing::DumpBlock(session.block());
    EndProgram(session);
  });
}
