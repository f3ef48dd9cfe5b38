#include "kit/terminal.h"

namespace torvane::kit {

class TerminalConsole::Impl {};

TerminalConsole::TerminalConsole(const TerminalOptions&) {
  throw TerminalError("the terminal back end is not available yet");
}
TerminalConsole::~TerminalConsole() = default;
bool TerminalConsole::Monochrome() const { return false; }
int TerminalConsole::ColourCount() const { return 16; }
void TerminalConsole::Render() {}
void TerminalConsole::RenderAll() {}
KeySource& TerminalConsole::keys() { throw TerminalError("no terminal"); }

}  // namespace torvane::kit
