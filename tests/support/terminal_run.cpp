/*
 * Drives the launcher in a detached tmux session: the methods build command lines for the object's
 * own tmux server and Shell runs them. StartLauncher has to come before keys, screens and cursor
 * queries, because these address the session s that it creates. Waiting is polling with a limit,
 * so a text or cursor position that never comes ends in a timeout and not in a hang.
 */
#include "support/terminal_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace torvane::testing {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  // A pipe that cannot be opened gives the same empty string as a command that prints nothing.
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TerminalRun::TerminalRun(std::string_view prefix) {
  std::string templ = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the real name over the X's in templ, so dir_ can be set only afterwards.
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make " + templ);
  dir_ = templ;
  fs::create_directory(runtime());
  fs::permissions(runtime(), fs::perms::owner_all);
  // The process id keeps test processes that run side by side on separate servers; two runs with
  // one prefix in the same process would share a server.
  server_ = std::string(prefix) + "-" + std::to_string(::getpid());
}

TerminalRun::~TerminalRun() {
  Shell("tmux -L " + server_ + " kill-server 2>/dev/null");
  // With an error code remove_all reports failure there instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void TerminalRun::StartLauncher(const std::string& binDir, const std::string& arguments,
                                const fs::path& workDir, const std::string& environment) {
  const fs::path where = workDir.empty() ? dir_ : workDir;
  // The sleep keeps the pane open after the launcher ends, so its status line can still be
  // captured. The command is later put in single quotes, so no part of it may contain one.
  const std::string cmd = "cd " + where.string() + " && XDG_RUNTIME_DIR=" + runtime().string() +
                          " " + environment + " " + binDir + "/torvane " + arguments +
                          "; echo LAUNCHER-ENDED $?; sleep 60";
  Shell("tmux -L " + server_ + " new-session -d -x 80 -y 25 -s s '" + cmd + "'");
}

std::string TerminalRun::Screen() const {
  return Shell("tmux -L " + server_ + " capture-pane -p -t s");
}

std::string TerminalRun::ScreenWithColours() const {
  return Shell("tmux -L " + server_ + " capture-pane -p -e -t s");
}

void TerminalRun::Keys(const std::string& keys) const {
  // The keys reach the shell unquoted: blanks separate send-keys arguments, and the caller quotes
  // what the shell would change.
  Shell("tmux -L " + server_ + " send-keys -t s " + keys);
}

std::string TerminalRun::WaitFor(const std::string& text) const {
  std::string screen;
  for (int i = 0; i < 100; ++i) {
    screen = Screen();
    if (screen.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return screen;
}

std::string TerminalRun::Expect(const std::string& text) const {
  const std::string screen = WaitFor(text);
  // WaitFor returns the last screen after a timeout too, so the text is looked for again.
  if (screen.find(text) == std::string::npos) {
    ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << screen;
  }
  return screen;
}

void TerminalRun::WriteSettings(const std::string& extraLines) const {
  std::ofstream(dir_ / "t.conf") << "access_value = 1\nscreen_title = TORVANE E2E\n"
                                    "foreground = 7\nbackground = 1\npause_scale = 0\n"
                                    "drive.C = "
                                 << dir_.string()
                                 << "\ndata_path = \"C:\\\\DATA\\\\\"\n"
                                    "job_path = \"C:\\\\DATA\\\\\"\n"
                                 << extraLines;
}

std::string TerminalRun::Display(const std::string& format) const {
  return Shell("tmux -L " + server_ + " display -p -t s '" + format + "'");
}

int TerminalRun::CursorRow() const { return std::atoi(Display("#{cursor_y}").c_str()) + 1; }

void TerminalRun::AtField(int row, int column) const {
  // tmux counts from 0, so row 5, column 10 is awaited as "4 9".
  const std::string want = std::to_string(row - 1) + " " + std::to_string(column - 1);
  for (int i = 0; i < 100; ++i) {
    std::istringstream at(Display("#{cursor_y} #{cursor_x}"));
    std::string y, x;
    at >> y >> x;
    if (y + " " + x == want) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

DemoShopInTerminal::DemoShopInTerminal(std::string binDir, std::string prefix, std::string date)
    : binDir_(std::move(binDir)), prefix_(std::move(prefix)), date_(std::move(date)) {}

void DemoShopInTerminal::SetUp() {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const fs::path makedemo = fs::path(binDir_) / "makedemo";
  if (!fs::exists(makedemo)) GTEST_SKIP() << "makedemo is not built";
  run_ = std::make_unique<TerminalRun>(prefix_);
  shop_ = run_->dir() / "shop";
  ASSERT_EQ(
      std::system(
          (makedemo.string() + " --date " + date_ + " " + shop_.string() + " >/dev/null").c_str()),
      0);
}

}  // namespace torvane::testing
