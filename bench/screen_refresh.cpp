// Time per refresh of the terminal back end: a full screen of changed cells
// against a single changed cell, drawn for an xterm into /dev/null.  The
// single-cell benchmark also reports how many single-cell refreshes fit in
// one full redraw measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "kit/terminal.h"

namespace torvane::kit {
namespace {

struct NullTerminal {
  NullTerminal() {
    setenv("LINES", "25", 1);  // /dev/null has no size; curses takes these
    setenv("COLUMNS", "80", 1);
    out = std::fopen("/dev/null", "w");
    in = std::fopen("/dev/null", "r");
    TerminalOptions options;
    options.input = in;
    options.output = out;
    options.terminalType = "xterm-256color";
    options.handleSignals = false;
    console = std::make_unique<TerminalConsole>(options);
  }
  ~NullTerminal() {
    console.reset();
    std::fclose(out);
    std::fclose(in);
  }
  std::FILE* out;
  std::FILE* in;
  std::unique_ptr<TerminalConsole> console;
};

// Every cell changes: character and colour differ from the last frame.
void FullFrame(Screen& screen, int frame) {
  Screen::Batch batch(screen);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const int v = row + column + frame;
      screen.Put(row, column,
                 Cell{static_cast<std::uint8_t>(0xB0 + v % 3),
                      static_cast<std::uint8_t>(v % 2 ? 0x1E : 0x4F)});
    }
  }
}

void BM_FullRedraw(benchmark::State& state) {
  NullTerminal terminal;
  int frame = 0;
  for (auto _ : state) FullFrame(terminal.console->screen(), ++frame);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_SingleCell(benchmark::State& state) {
  NullTerminal terminal;
  Screen& screen = terminal.console->screen();
  FullFrame(screen, 0);

  constexpr int kBaselineFrames = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= kBaselineFrames; ++frame) FullFrame(screen, frame);
  const std::chrono::duration<double> full =
      (std::chrono::steady_clock::now() - start) / kBaselineFrames;

  int n = 0;
  const auto singleStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++n;
    screen.Put(13, 40, Cell{static_cast<std::uint8_t>(n % 2 ? 'X' : 'Y'), 0x07});
  }
  const std::chrono::duration<double> single =
      (std::chrono::steady_clock::now() - singleStart) / (n > 0 ? n : 1);
  state.counters["full_redraw_over_single"] = full.count() / single.count();
}
BENCHMARK(BM_SingleCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvane::kit

BENCHMARK_MAIN();
