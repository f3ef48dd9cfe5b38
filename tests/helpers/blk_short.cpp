// A program that declares only the 116 positions ROSTER declares: sets
// `menuChoice` and hands over directly to the block dumper (started as RECDUMP).
#include "shared/chain.h"
#include "shared/session_main.h"

using namespace torvane;

int main() {
  return RunProgramMain("BLK_SHORT", [](Session& session) {
    session.block().Declare(kBlockShortLength);
    session.block().SetFloat32(slot::kMenuChoice, 3.0f);
    ChainToProgram(session, "RECDUMP");
  });
}
