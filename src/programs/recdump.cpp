/*
 * Runs RunStub in a session as RECDUMP, passing RECEIVE along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("RECDUMP", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "RECDUMP", "RECEIVE");
  });
}
