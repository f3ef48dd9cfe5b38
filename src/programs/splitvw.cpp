/*
 * Runs RunStub in a session as SPLITVW, passing BIDMENU along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("SPLITVW", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "SPLITVW", "BIDMENU");
  });
}
