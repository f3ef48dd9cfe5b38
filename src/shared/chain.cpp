/*
 * Ends the running program by closing its files and throwing ProgramEnd, either with a target to
 * start or with a farewell line. ChainViaHub and ChainToTarget only pick the name and leave the
 * checks and the throw to ChainToProgram.
 */
#include "shared/chain.h"

#include <array>

#include "platform/exec.h"

namespace torvane {

namespace {
// Entries must be in capitals, since only the name asked for is folded before the comparison.
constexpr std::array<std::string_view, 21> kSuitePrograms = {
    // the suite's programs
    "KAVSTART", "CALCKAV", "QUOTE", "JOB", "OLDJOBS", "ACTBIL", "DEVRPT1", "SKEDRPT", "ROSTER",
    // the menus, the dispatcher and the stand-ins for the shop's other programs
    "BIDMENU", "COST", "SCHEDULE", "RECEIVE", "HUBMENU", "KAVMENU", "KAVRET", "SPLITVW", "ACKNOWL",
    "TARIFF", "SKEDCALC", "RECDUMP"};
}  // namespace

bool IsSuiteProgram(std::string_view name) {
  for (std::string_view p : kSuitePrograms) {
    if (p.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < p.size() && same; ++i) {
      const char c = name[i];
      // Folds a to z by hand, so 'q' becomes 'Q' and other characters are compared unchanged.
      same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == p[i];
    }
    if (same) return true;
  }
  return false;
}

void ChainToProgram(Session& session, std::string_view name, Location where) {
  session.CloseEverything(where);
  // The name is tested before it is joined to the program path. Everything is already closed by
  // then, so a caller that handles this error can no longer use its open files.
  if (!IsPlainProgramName(name) || !IsSuiteProgram(name)) {
    Raise(err::kFileNotFound, where, "not a program of the suite: " + std::string(name));
  }
  const std::string programPath = session.block().Text(slot::kProgramPath);
  const auto path = session.programs().Find(programPath, name);
  if (!path) Raise(err::kFileNotFound, where, "no program " + programPath + std::string(name));
  throw ProgramEnd{ProgramEnd::Kind::kChain, std::string(name), *path, {}};
}

void ChainViaHub(Session& session, std::string_view name, Location where) {
  session.CloseEverything(where);
  session.block().SetText(slot::kNextProgram, name);
  ChainToProgram(session, "HUBMENU", where);
}

void ChainToTarget(Session& session, Location where) {
  ChainToProgram(session, session.block().Text(slot::kChainTarget), where);
}

void EndProgram(Session& session, std::string_view farewell, Location where) {
  session.CloseEverything(where);
  throw ProgramEnd{ProgramEnd::Kind::kEnd, {}, {}, std::string(farewell)};
}

}  // namespace torvane
