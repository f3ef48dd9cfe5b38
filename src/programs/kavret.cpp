/*
 * Runs RunStub in a session as KAVRET, passing BIDMENU along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("KAVRET", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "KAVRET", "BIDMENU");
  });
}
