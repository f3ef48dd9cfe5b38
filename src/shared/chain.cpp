#include "shared/chain.h"

#include "platform/exec.h"

namespace torvane {

void ChainToProgram(Session& session, std::string_view name, Location where) {
  session.CloseEverything(where);
  if (!IsPlainProgramName(name)) {
    Raise(err::kFileNotFound, where, "not a program name: " + std::string(name));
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
