#include "kit/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <string>

#include "kit/keyboard_decoder.h"
#include "kit/terminal_colours.h"
#include "platform/clock.h"
#include "runtime/cp437.h"

namespace torvane::kit {

namespace {

// What a signal handler needs to put the terminal back: prepared before
// any handler is installed, so the handler only calls write, tcsetattr and
// sigaction, which are safe there.
struct RestoreState {
  int inFd = -1;
  int outFd = -1;
  bool haveTermios = false;
  termios savedTermios{};
  char sequence[256] = {};
  std::size_t sequenceLength = 0;
};
RestoreState gRestore;

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPreviousActions[std::size(kFatalSignals)];
struct sigaction gPreviousWinch;
volatile std::sig_atomic_t gResized = 0;

void RestoreTerminalRaw() {
  if (gRestore.outFd >= 0 && gRestore.sequenceLength > 0) {
    ssize_t ignored = write(gRestore.outFd, gRestore.sequence, gRestore.sequenceLength);
    (void)ignored;
  }
  if (gRestore.haveTermios) tcsetattr(gRestore.inFd, TCSANOW, &gRestore.savedTermios);
}

extern "C" void OnFatalSignal(int sig) {
  RestoreTerminalRaw();
  // Hand the signal on to whoever had it before (the default action, or a
  // sanitizer's report), now that the terminal is readable again.
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
    if (kFatalSignals[i] == sig) sigaction(sig, &gPreviousActions[i], nullptr);
  }
  raise(sig);
}

extern "C" void OnResize(int) { gResized = 1; }

void AppendCapability(const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(cap);
  if (gRestore.sequenceLength + n >= sizeof gRestore.sequence) return;
  std::memcpy(gRestore.sequence + gRestore.sequenceLength, cap, n);
  gRestore.sequenceLength += n;
}

// Glyphs need a UTF-8 character type; numbers and collation stay "C".
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The terminal's size as the kernel knows it; false when it cannot tell.
bool WindowSize(int fd, int& height, int& width) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  height = size.ws_row;
  width = size.ws_col;
  return true;
}

// Most terminal windows open at 80 x 24.  Asks the terminal to make itself
// at least 25 x 80 with the window-size control sequence and waits a moment
// for the new size.  Returns the size it ends with.
void AskForFullSize(int fd, int& height, int& width) {
  const std::string request = "\x1b[8;" + std::to_string(std::max(height, kRows)) + ";" +
                              std::to_string(std::max(width, kColumns)) + "t";
  if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return;
  for (int i = 0; i < 20; ++i) {
    ::usleep(25'000);
    if (WindowSize(fd, height, width) && height >= kRows && width >= kColumns) return;
  }
}

std::string TooSmallMessage(int height, int width) {
  return "This program needs a terminal of at least 80 columns and 25 rows; this one has " +
         std::to_string(width) + " columns and " + std::to_string(height) +
         " rows. Enlarge the window to 80 x 25 and start again.";
}

}  // namespace

class TerminalConsole::Impl : public Screen::Listener, public KeySource {
 public:
  Impl(TerminalConsole& owner, const TerminalOptions& options);
  ~Impl() override;

  // A program's statements change the screen many times before the user
  // can look: the model is drawn when the program waits for a key or
  // pauses, at the end, and while a long stretch of work runs without
  // waiting, every so often, so that its messages show.
  void ScreenChanged(const Screen&) override {
    changed_ = true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRender_ >= kLongestUnshown) Render();
  }
  void RenderChanges() {
    if (changed_) Render();
  }
  Key Poll() override;
  Key Wait() override;

  void Render();
  void RenderAll() {
    shownValid_ = false;
    Render();
  }
  int colourCount() const { return palette_.colourCount(); }

 private:
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  void ReadAvailable(int timeoutMs);
  void TakeResize();
  bool FitsAfterAsking();
  Key Deliver();
  cchar_t CursesCell(const Cell& cell);

  TerminalConsole& owner_;
  TerminalOptions options_;
  std::FILE* in_;
  std::FILE* out_;
  SCREEN* term_ = nullptr;
  bool signalsInstalled_ = false;
  TerminalPalette palette_;
  wchar_t glyphs_[256] = {};
  cchar_t plainBackground_{};  // the window's own: adds nothing to a cell
  Cell shown_[kRows * kColumns];
  bool shownValid_ = false;
  bool tooSmall_ = false;  // shrunk below 80 x 25: a notice instead of the screen
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastByte_{};
  static constexpr std::chrono::milliseconds kLongestUnshown{100};
  bool changed_ = false;
  std::chrono::steady_clock::time_point lastRender_{};
};

TerminalConsole::Impl::Impl(TerminalConsole& owner, const TerminalOptions& options)
    : owner_(owner),
      options_(options),
      in_(options.input != nullptr ? options.input : stdin),
      out_(options.output != nullptr ? options.output : stdout) {
  UseUtf8CharacterType();
  const int inFd = fileno(in_);
  gRestore = RestoreState{};
  gRestore.inFd = inFd;
  gRestore.outFd = fileno(out_);
  gRestore.haveTermios = isatty(inFd) && tcgetattr(inFd, &gRestore.savedTermios) == 0;

  // Ours go in first: curses leaves SIGTERM and SIGWINCH alone when they
  // are already handled (its own SIGTERM handler would exit(1) at once).
  if (options.handleSignals) InstallSignalHandlers();
  term_ = newterm(options.terminalType.empty() ? nullptr : options.terminalType.c_str(), out_, in_);
  if (term_ == nullptr) {
    RemoveSignalHandlers();
    throw TerminalError("cannot drive this terminal: its type (TERM) is unknown or unset");
  }
  set_term(term_);
  // Without cursor addressing nothing could be drawn where it belongs (a
  // "dumb" terminal would show a blank screen while keys still act).
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(term_);
    term_ = nullptr;
    RemoveSignalHandlers();
    throw TerminalError("cannot drive this terminal: its type (TERM) is unknown or unset");
  }
  if (!FitsAfterAsking()) {
    const std::string message = TooSmallMessage(LINES, COLS);
    endwin();
    delscreen(term_);
    term_ = nullptr;
    RemoveSignalHandlers();
    throw TerminalError(message);
  }
  // Curses sends what it has after every cursor move until its screen has
  // once been left and entered again; after that a screen goes out in one
  // write.  Done before colours start, which would reset the terminal's
  // palette on the way back in.  The alternate screen is entered cleared;
  // the model's cells are drawn when the program first waits (its first
  // screen replaces the blank one before the user can look).
  endwin();
  doupdate();
  raw();
  noecho();
  nonl();
  // An update is never cut short to look for typed keys: the screen goes
  // out whole and the keys wait for the program to read them.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  palette_.Start();
  wgetbkgrnd(stdscr, &plainBackground_);

  for (int b = 0; b < 256; ++b) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    if (glyph == 0) glyph = U' ';
    const wchar_t wc = static_cast<wchar_t>(glyph);
    glyphs_[b] = wcwidth(wc) == 1 ? wc : L'?';
  }

  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmcup");
  owner_.screen().SetListener(this);
  SetPauseHook([this] { RenderChanges(); });
  lastRender_ = std::chrono::steady_clock::now();
}

TerminalConsole::Impl::~Impl() {
  owner_.screen().SetListener(nullptr);
  SetPauseHook(nullptr);
  if (term_ != nullptr) {
    RenderChanges();
    endwin();
    delscreen(term_);
  }
  if (gRestore.haveTermios) tcsetattr(gRestore.inFd, TCSANOW, &gRestore.savedTermios);
  RemoveSignalHandlers();
}

void TerminalConsole::Impl::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
  }
  struct sigaction winch {};
  winch.sa_handler = OnResize;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &gPreviousWinch);
  signalsInstalled_ = true;
}

void TerminalConsole::Impl::RemoveSignalHandlers() {
  if (!signalsInstalled_) return;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
  }
  sigaction(SIGWINCH, &gPreviousWinch, nullptr);
  signalsInstalled_ = false;
}

cchar_t TerminalConsole::Impl::CursesCell(const Cell& cell) {
  const TerminalStyle style = palette_.StyleOf(cell.attribute);
  const wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
  cchar_t cc;
  setcchar(&cc, text, style.attributes, style.pair, nullptr);
  return cc;
}

namespace {

// The blank most of the screen is made of: a whole screen is sent as a
// clear in it and the cells that differ.
Cell CommonestBlank(const Screen& screen) {
  int count[256] = {};
  Cell blank;
  int most = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = screen.At(row, column);
      if (cell.ch != ' ') continue;
      if (++count[cell.attribute] > most) {
        most = count[cell.attribute];
        blank = cell;
      }
    }
  }
  return blank;
}

}  // namespace

void TerminalConsole::Impl::Render() {
  changed_ = false;
  lastRender_ = std::chrono::steady_clock::now();
  if (tooSmall_) return;
  const Screen& screen = owner_.screen();
  const bool whole = !shownValid_;
  const Cell blank = whole ? CommonestBlank(screen) : Cell{};
  cchar_t blankCell{};
  if (whole) {
    // Curses adds a window's background into the cells written to it, so
    // the blank is the background only while the window is erased and
    // while it is sent (the clear is then made in it).
    blankCell = CursesCell(blank);
    wbkgrndset(stdscr, &blankCell);
    werase(stdscr);
    wbkgrndset(stdscr, &plainBackground_);
    clearok(curscr, TRUE);
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = screen.At(row, column);
      Cell& shown = shown_[(row - 1) * kColumns + (column - 1)];
      if (!whole && cell == shown) continue;
      shown = cell;
      if (whole && cell == blank) continue;
      const cchar_t cc = CursesCell(cell);
      mvwadd_wch(stdscr, row - 1, column - 1, &cc);  // ERR at the last cell is expected
    }
  }
  shownValid_ = true;
  if (screen.CursorShown()) {
    curs_set(1);
    wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
  } else {
    curs_set(0);
  }
  if (whole) wbkgrndset(stdscr, &blankCell);
  wnoutrefresh(stdscr);
  doupdate();
  if (whole) wbkgrndset(stdscr, &plainBackground_);
}

// Whether the terminal holds 80 x 25, after asking it to grow when it does
// not.  Curses learns the size it ends with.
bool TerminalConsole::Impl::FitsAfterAsking() {
  if (LINES >= kRows && COLS >= kColumns) return true;
  int height = LINES;
  int width = COLS;
  AskForFullSize(gRestore.outFd, height, width);
  gResized = 0;  // our own request's signal
  if (height != LINES || width != COLS) resizeterm(height, width);
  return LINES >= kRows && COLS >= kColumns;
}

void TerminalConsole::Impl::TakeResize() {
  if (gResized == 0) return;
  gResized = 0;
  int height = 0;
  int width = 0;
  if (WindowSize(gRestore.outFd, height, width)) resizeterm(height, width);
  if (!FitsAfterAsking()) {
    // Shrunk while running: say how to fix it until the window is big
    // enough again; the screen model goes on and is drawn whole then.
    tooSmall_ = true;
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, "Enlarge the window to 80 x 25.");
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  tooSmall_ = false;
  RenderAll();
}

void TerminalConsole::Impl::ReadAvailable(int timeoutMs) {
  pollfd pfd{gRestore.inFd, POLLIN, 0};
  const int ready = ::poll(&pfd, 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) throw TerminalError("cannot read the keyboard");
    TakeResize();
    return;
  }
  if (ready == 0) {
    if (decoder_.Pending() && timeoutMs >= 0) {
      const auto waited = std::chrono::steady_clock::now() - lastByte_;
      if (waited >= std::chrono::milliseconds(options_.escapeTimeoutMs)) decoder_.Timeout();
    }
    return;
  }
  char buffer[256];
  const ssize_t n = read(gRestore.inFd, buffer, sizeof buffer);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw TerminalError("cannot read the keyboard");
  }
  if (n == 0) throw TerminalError("the terminal has gone away");
  lastByte_ = std::chrono::steady_clock::now();
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
}

Key TerminalConsole::Impl::Deliver() {
  return ApplyCapsLock(decoder_.NextKey(), owner_.KeyboardFlags());
}

Key TerminalConsole::Impl::Poll() {
  RenderChanges();
  TakeResize();
  if (!decoder_.HasKey()) ReadAvailable(0);
  return decoder_.HasKey() ? Deliver() : Key();
}

Key TerminalConsole::Impl::Wait() {
  RenderChanges();
  while (!decoder_.HasKey()) {
    TakeResize();
    int timeoutMs = -1;
    if (decoder_.Pending()) {
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - lastByte_);
      timeoutMs = std::max<int>(0, options_.escapeTimeoutMs - static_cast<int>(waited.count()));
    }
    ReadAvailable(timeoutMs);
  }
  return Deliver();
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : impl_(std::make_unique<Impl>(*this, options)) {}

TerminalConsole::~TerminalConsole() = default;

bool TerminalConsole::Monochrome() const { return impl_->colourCount() == 0; }
int TerminalConsole::ColourCount() const { return impl_->colourCount(); }
void TerminalConsole::Render() { impl_->Render(); }
void TerminalConsole::RenderAll() { impl_->RenderAll(); }
KeySource& TerminalConsole::keys() { return *impl_; }

}  // namespace torvane::kit
