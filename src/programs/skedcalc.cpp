/*
 * Runs RunStub in a session as SKEDCALC, passing SCHEDULE along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("SKEDCALC", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "SKEDCALC", "SCHEDULE");
  });
}
