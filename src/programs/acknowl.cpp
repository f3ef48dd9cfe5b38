/*
 * Runs RunStub in a session as ACKNOWL, passing BIDMENU along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("ACKNOWL", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "ACKNOWL", "BIDMENU");
  });
}
