/*
 * Hands the session made by RunProgramMain for CALCKAV to RunCalckav.
 */
#include "estimating/programs/calckav.h"

#include "shared/session_main.h"

int main() {
  return torvane::RunProgramMain(
      "CALCKAV", [](torvane::Session& session) { torvane::estimating::RunCalckav(session); });
}
