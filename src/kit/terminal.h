// The terminal back end: shows the screen model on a real terminal through
// ncursesw and reads keys from it.
//
// - The model is drawn in the terminal's alternate screen, CP437 glyphs as
//   Unicode; when the program waits for a key or pauses, only the cells
//   that differ from what is shown are sent.
// - The 16 DOS colours map to the terminal's (DOS orders blue before red,
//   ANSI red before blue).  A terminal with 8 colours shows bright
//   foregrounds in bold and bright backgrounds as their dark half; a
//   terminal without colours shows bold and reverse.
// - A terminal smaller than 80 x 25 is refused with TerminalError.
// - The terminal is restored when the console is destroyed, on SIGTERM and
//   SIGHUP (which then end the program as they would), and on a crash
//   signal.  The keyboard is read raw: Ctrl-C and Ctrl-Z arrive as keys (3,
//   26) that the programs ignore, so they cannot stop a program halfway
//   through a file update.
//
// One TerminalConsole may exist at a time.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "kit/console.h"

namespace torvane::kit {

class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  // How long after an ESC byte the next byte must come to make a sequence;
  // a lone ESC is the ESC key once this passes.
  int escapeTimeoutMs = 50;
  // Defaults: standard input and output.
  std::FILE* input = nullptr;
  std::FILE* output = nullptr;
  // Default: $TERM.
  std::string terminalType;
  // Off only for a second terminal in a benchmark or test that installs
  // none of its own.
  bool handleSignals = true;
};

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(const TerminalOptions& options = {});
  ~TerminalConsole() override;

  bool Monochrome() const override;
  // Colours the terminal can show: 0, 8 or 16.
  int ColourCount() const;

  // Shows the model now; only cells that changed since the last render are
  // sent.  Runs by itself when the program reads a key (Poll or Wait),
  // before a timed pause, at the end, and during a long run of changes.
  void Render();
  // Sends every cell again (after a resize, or when the terminal was
  // disturbed).
  void RenderAll();

 protected:
  KeySource& keys() override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::kit
