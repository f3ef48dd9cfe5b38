/*
 * Hands the session made by RunProgramMain for ACTBIL to RunActbil.
 */
#include "costing/actbil.h"

#include "shared/session_main.h"

int main() {
  return torvane::RunProgramMain(
      "ACTBIL", [](torvane::Session& session) { torvane::costing::actbil::RunActbil(session); });
}
