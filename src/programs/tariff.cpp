/*
 * Runs RunStub in a session as TARIFF, passing BIDMENU along.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("TARIFF", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "TARIFF", "BIDMENU");
  });
}
