/*
 * Looks up the menu named COST and runs it in a session.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("COST", [](torvane::Session& session) {
    torvane::standins::RunMenu(session, torvane::standins::MenuNamed("COST"));
  });
}
