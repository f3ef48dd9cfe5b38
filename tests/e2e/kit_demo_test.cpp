// The kit demonstration on a real terminal: tmux at 80 x 25, keys through
// send-keys, the screen read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    out.append(buffer.data(), n);
  }
  ::pclose(pipe);
  return out;
}

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// The line of `screen` holding `text`, or "".
std::string LineWith(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return {};
  const std::size_t start = screen.rfind('\n', at);
  const std::size_t end = screen.find('\n', at);
  return screen.substr(start == std::string::npos ? 0 : start + 1,
                       end == std::string::npos ? std::string::npos : end - start - 1);
}

class KitDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    socket_ = "torvane-kitdemo-" + std::to_string(::getpid());
    const std::string bin = std::string(TORVANE_BIN_DIR) + "/kitdemo";
    // TERM inside tmux is set by tmux itself; the pane stays after the
    // program ends so its last screen and exit can be checked.
    ASSERT_EQ(std::system((Tmux() + " new-session -d -x 80 -y 25 -s demo '" + bin + "'").c_str()),
              0);
    std::system((Tmux() + " set-option -t demo remain-on-exit on >/dev/null").c_str());
  }
  void TearDown() override {
    if (!socket_.empty()) std::system((Tmux() + " kill-server >/dev/null 2>&1").c_str());
  }

  std::string Tmux() const { return "tmux -L " + socket_; }
  void Keys(const std::string& keys) {
    std::system((Tmux() + " send-keys -t demo " + keys).c_str());
  }
  std::string Capture(bool colours = false) {
    return Output(Tmux() + " capture-pane -p " + (colours ? "-e " : "") + "-t demo");
  }
  // Waits (up to five seconds) until the screen shows `text`.
  std::string WaitFor(const std::string& text, bool colours = false) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Capture(colours);
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  // Waits (up to five seconds) until the screen no longer shows `text`.
  std::string WaitGone(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Capture();
      if (screen.find(text) == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }
  bool PaneDead() { return Output(Tmux() + " display -p -t demo '#{pane_dead}'") == "1\n"; }

  std::string socket_;
};

TEST_F(KitDemo, FramesShadesPickListAndColours) {
  std::string screen = WaitFor("SALESMAN 12");
  ASSERT_NE(screen.find("SALESMAN 12"), std::string::npos) << screen;
  // The shaded blocks 178 (title row) and 176 (backdrop), both frames with
  // their titles.
  EXPECT_EQ(screen.substr(0, screen.find('\n')),
            "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ TORVANE WINDOW KIT ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
  EXPECT_EQ(LineWith(screen, "View Salesmen"),
            "░░░┌───────── View Salesmen ─────────┐░░░░░╔══════════ Name Field ══════════╗░░░");
  EXPECT_EQ(LineWith(screen, "SALESMAN 01"),
            "░░░│ SALESMAN 01                     │░░░░░║ Name: WALK-IN                  ║░░░");
  EXPECT_EQ(LineWith(screen, "└"),
            "░░░└─────────────────────────────────┘░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░");

  // The chosen item is black on red (40h); the others blue on cyan (31h).
  screen = Capture(true);
  EXPECT_NE(LineWith(screen, "SALESMAN 01").find("\x1b[30m\x1b[41mSALESMAN 01"), std::string::npos)
      << LineWith(screen, "SALESMAN 01");
  Keys("Down Down");
  screen = WaitFor("\x1b[41mSALESMAN 03", true);
  EXPECT_NE(LineWith(screen, "SALESMAN 03").find("\x1b[41mSALESMAN 03"), std::string::npos)
      << LineWith(screen, "SALESMAN 03");
  EXPECT_NE(LineWith(screen, "SALESMAN 01").find("\x1b[46mSALESMAN 01"), std::string::npos)
      << LineWith(screen, "SALESMAN 01");

  // End scrolls the list: the last item comes into view, the first goes.
  Keys("End");
  screen = WaitFor("SALESMAN 24");
  EXPECT_NE(LineWith(screen, "SALESMAN 13").find("░░░│ SALESMAN 13"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("SALESMAN 12"), std::string::npos) << screen;

  // ENTER shows the choice in a box; ENTER closes it and the list is back.
  Keys("Enter");
  screen = WaitFor("You chose SALESMAN 24");
  EXPECT_NE(screen.find("You chose SALESMAN 24"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" Ok "), std::string::npos) << screen;
  Keys("Enter");
  screen = WaitGone("You chose");
  EXPECT_EQ(screen.find("You chose"), std::string::npos) << screen;
  EXPECT_EQ(LineWith(screen, "SALESMAN 20"),
            "░░░│ SALESMAN 20                     │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░");

  // ESC asks; Yes leaves, and the terminal is handed back.
  Keys("Escape");
  screen = WaitFor("Leave the demonstration?");
  EXPECT_NE(screen.find("Yes"), std::string::npos) << screen;
  Keys("Enter");
  for (int i = 0; i < 100 && !PaneDead(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(PaneDead());
}

}  // namespace
