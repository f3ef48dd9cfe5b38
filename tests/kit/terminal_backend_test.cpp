#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "kit/terminal.h"
#include "kit/terminal_colours.h"
#include "platform/clock.h"

namespace torvane::kit {
namespace {

// A pseudo-terminal of a given size; a thread drains what the console
// writes so that a full redraw never blocks.
class Pty {
 public:
  // `answersResize`: the terminal honours the window-size request, as most
  // terminal emulators do.
  Pty(int rows, int columns, bool answersResize = false) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    file_ = fdopen(dup(slave_), "r+");
    reader_ = std::thread([this, answersResize] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
        if (answersResize && output_.find("\x1b[8;25;80t") != std::string::npos) {
          winsize full{};
          full.ws_row = 25;
          full.ws_col = 80;
          ioctl(master_, TIOCSWINSZ, &full);
        }
      }
    });
  }
  ~Pty() {
    std::fclose(file_);
    close(slave_);
    reader_.join();  // the read fails once the slave side is closed
    close(master_);
  }

  TerminalOptions Options() const {
    TerminalOptions options;
    options.input = file_;
    options.output = file_;
    options.terminalType = "xterm-256color";
    options.escapeTimeoutMs = 30;
    return options;
  }
  void Type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::abort();
    }
  }
  // All output so far, once it has stopped arriving, and forgets it.
  std::string TakeOutput() {
    std::size_t last = ~std::size_t{0};
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::lock_guard lock(mutex_);
      if (output_.size() == last) break;
      last = output_.size();
    }
    std::lock_guard lock(mutex_);
    std::string out;
    out.swap(output_);
    return out;
  }
  // All output once `needle` has arrived (or after a few seconds without
  // it), and forgets it: a loaded machine may pause between two writes.
  std::string TakeOutputWith(const std::string& needle) {
    std::string out;
    for (int i = 0; i < 100 && out.find(needle) == std::string::npos; ++i) out += TakeOutput();
    return out;
  }
  bool SlaveEchoes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return (t.c_lflag & ECHO) != 0;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* file_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// What the user sees when the program next looks for a key: the screen as
// the statements before it left it, only the cells that changed sent.
TEST(TerminalConsole, DrawsGlyphsInTheAlternateScreenAndSendsOnlyChangesAtEachKey) {
  Pty pty(25, 80);
  {
    TerminalConsole console(pty.Options());
    EXPECT_EQ(console.ColourCount(), 16);
    EXPECT_FALSE(console.Monochrome());
    const std::string start = pty.TakeOutput();
    EXPECT_TRUE(Contains(start, "\x1b[?1049h")) << "alternate screen";
    EXPECT_FALSE(pty.SlaveEchoes());

    console.screen().Color(14, 1);
    console.screen().Locate(5, 10);
    console.screen().Print("\xB2\xFE\x1b");
    EXPECT_EQ(console.PollKey(), "");
    const std::string drawn = pty.TakeOutput();
    EXPECT_TRUE(Contains(drawn, "▓■←")) << drawn;
    EXPECT_FALSE(Contains(drawn, "\x1b\x1b")) << "no raw ESC byte reaches the terminal";
    // DOS yellow on blue is ANSI bright yellow (11) on blue (4).
    EXPECT_TRUE(Contains(drawn, "93") || Contains(drawn, "38;5;11")) << drawn;
    EXPECT_TRUE(Contains(drawn, "44") || Contains(drawn, "48;5;4")) << drawn;

    // One changed cell costs a handful of bytes; a changed screen costs
    // every cell.  A key typed while the program works shows the screen as
    // it is when the program reads the key.
    console.screen().Put(20, 40, Cell{'X', 0x07});
    pty.Type("q");
    EXPECT_EQ(console.WaitKey(), "Q");
    const std::string one = pty.TakeOutput();
    EXPECT_TRUE(Contains(one, "X"));
    EXPECT_LT(one.size(), 64u) << one;
    for (int row = 1; row <= kRows; ++row) {
      std::string line;
      for (int column = 1; column <= kColumns; ++column)
        line += static_cast<char>('A' + (row + column) % 26);
      console.screen().Write(row, 1, line, static_cast<std::uint8_t>(row));
    }
    EXPECT_EQ(console.PollKey(), "");
    const std::string all = pty.TakeOutput();
    EXPECT_GT(all.size(), 10 * one.size());
    EXPECT_TRUE(Contains(all, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << all;
    // A message shown for a timed pause is on the screen during the pause.
    console.screen().Locate(25, 1);
    console.screen().Print("PLEASE WAIT");
    PlatformConfig config;
    config.pauseScale = 0.02;
    PauseForCount(100, config);
    EXPECT_TRUE(Contains(pty.TakeOutput(), "PLEASE WAIT"));
    // The last screen is drawn before the console ends.
    console.screen().Locate(24, 1);
    console.screen().Print("GOODBYE");
  }
  const std::string end = pty.TakeOutput();
  EXPECT_TRUE(Contains(end, "GOODBYE")) << end;
  EXPECT_TRUE(Contains(end, "\x1b[?1049l")) << "left the alternate screen";
  EXPECT_TRUE(pty.SlaveEchoes()) << "terminal modes restored";
}

TEST(TerminalConsole, KeysArriveDecodedWithCapsLockAndTheEscTimeout) {
  Pty pty(30, 100);
  TerminalConsole console(pty.Options());
  pty.Type("a\x1b[A");
  EXPECT_EQ(console.WaitKey(), "A");  // Caps Lock on at start
  EXPECT_EQ(console.WaitKey(), ExtendedKey(scan::kUp));
  EXPECT_EQ(console.PollKey(), "");
  pty.Type("\x03");  // Ctrl-C is just a key
  EXPECT_EQ(console.WaitKey(), CharKey(3));
  pty.Type("\x1b");
  EXPECT_EQ(console.WaitKey(), kEscKey);  // alone once the timeout passes
  pty.Type(
      "\xc3\xa9\x1b"
      "5");
  EXPECT_EQ(console.WaitKey(), CharKey(130));
  EXPECT_EQ(console.WaitKey(), ExtendedKey(0x7C));  // Alt-5
  console.SetKeyboardFlags(flags::kNumLock);
  pty.Type("a");
  EXPECT_EQ(console.WaitKey(), "a");
}

TEST(TerminalConsole, RefusesATerminalSmallerThan80By25) {
  for (auto [rows, columns] : {std::pair{24, 80}, {25, 79}}) {
    Pty pty(rows, columns);
    try {
      TerminalConsole console(pty.Options());
      ADD_FAILURE() << rows << "x" << columns << " accepted";
    } catch (const TerminalError& e) {
      EXPECT_TRUE(Contains(e.what(), "at least 80 columns and 25 rows")) << e.what();
      EXPECT_TRUE(Contains(e.what(), "Enlarge the window to 80 x 25")) << e.what();
      EXPECT_TRUE(Contains(
          e.what(), std::to_string(columns) + " columns and " + std::to_string(rows) + " rows"))
          << e.what();
    }
    EXPECT_TRUE(Contains(pty.TakeOutput(), "\x1b[?1049l"));
    EXPECT_TRUE(pty.SlaveEchoes());
  }
}

// A new terminal window is 80 x 24 by default: the console asks it to grow
// and goes on once it has.
TEST(TerminalConsole, AsksAnEightyByTwentyFourTerminalToGrowAndGoesOn) {
  Pty pty(24, 80, /*answersResize=*/true);
  TerminalConsole console(pty.Options());
  console.screen().Print("READY");
  console.Render();
  const std::string out = pty.TakeOutputWith("READY");
  EXPECT_TRUE(Contains(out, "\x1b[8;25;80t"));
  EXPECT_TRUE(Contains(out, "READY"));
}

TEST(TerminalConsole, RefusesATerminalWithoutCursorAddressing) {
  Pty pty(25, 80);
  TerminalOptions options = pty.Options();
  options.terminalType = "dumb";
  try {
    TerminalConsole console(options);
    ADD_FAILURE() << "a dumb terminal was accepted";
  } catch (const TerminalError& e) {
    EXPECT_TRUE(Contains(e.what(), "its type (TERM) is unknown")) << e.what();
  }
  EXPECT_TRUE(pty.SlaveEchoes());
}

TEST(TerminalConsole, RestoresTheTerminalWhenKilled) {
  for (int sig : {SIGHUP, SIGTERM, SIGSEGV}) {
    Pty pty(25, 80);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGSEGV, SIG_DFL);  // no sanitizer report in the child
      TerminalConsole console(pty.Options());
      console.screen().Print("busy");
      console.PollKey();  // killed while it looks for a key, the screen shown
      raise(sig);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    const std::string out = pty.TakeOutput();
    EXPECT_TRUE(Contains(out, "busy"));
    EXPECT_TRUE(Contains(out.substr(out.find("busy")), "\x1b[?1049l")) << sig;
    EXPECT_TRUE(pty.SlaveEchoes()) << sig;
  }
}

TEST(TerminalColours, DosOrderMapsToAnsiAndDegradesOnFewerColours) {
  // DOS: 1 blue, 4 red, 6 brown, 9 light blue, 14 yellow.
  EXPECT_EQ(AnsiColour(1), 4);
  EXPECT_EQ(AnsiColour(4), 1);
  EXPECT_EQ(AnsiColour(6), 3);
  EXPECT_EQ(AnsiColour(9), 12);
  EXPECT_EQ(AnsiColour(14), 11);
  struct Case {
    std::uint8_t attribute;
    int colours;
    TerminalLook look;
  };
  for (const Case& c : {
           Case{0x1E, 16, {11, 4, false, false}},
           Case{0x1E, 8, {3, 4, true, false}},
           Case{0xC0, 8, {0, 1, false, false}},  // bright red background: red
           Case{0x91, 8, {7, 4, false, false}},  // blue on light blue: white on blue
           Case{0xE6, 8, {0, 3, false, false}},  // brown on yellow: black on brown
           Case{0x77, 8, {7, 7, false, false}},  // same colour stays same
           Case{0x1F, 0, {-1, -1, true, true}},
           Case{0x07, 0, {-1, -1, false, false}},
       }) {
    EXPECT_EQ(LookOf(c.attribute, c.colours), c.look)
        << std::hex << int{c.attribute} << " on " << std::dec << c.colours;
  }
}

}  // namespace
}  // namespace torvane::kit
