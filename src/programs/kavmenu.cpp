#include "shared/session_main.h"
#include "standins/standins.h"

int main() {
  return torvane::RunProgramMain("KAVMENU", [](torvane::Session& session) {
    torvane::standins::RunStub(session, "KAVMENU", "BIDMENU");
  });
}
