// Set-up, windows and printing in windows.  Field input, button boxes and
// pick lists are in their own files.
#include "kit/window_kit.h"

#include <algorithm>
#include <string>

namespace torvane::kit {

namespace {

// Frame glyphs in code page 437: corners top-left, top-right, bottom-left,
// bottom-right, then the horizontal and vertical lines.
struct FrameGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameGlyphs kSingleGlyphs{218, 191, 192, 217, 196, 179};
constexpr FrameGlyphs kDoubleGlyphs{201, 187, 200, 188, 205, 186};

const char* ErrorText(int error) {
  switch (error) {
    case kiterr::kBadWindowNumber:
      return "bad window number";
    case kiterr::kBadRectangle:
      return "window does not fit the screen";
    case kiterr::kWindowNotOpen:
      return "window not open";
    case kiterr::kNoWindowOpen:
      return "no window open";
    case kiterr::kBadFrame:
      return "bad frame kind";
    case kiterr::kNoPickList:
      return "pick list not defined";
    case kiterr::kBadPickList:
      return "bad pick list";
    default:
      return "error";
  }
}

}  // namespace

// The kit holds references to the console and its screen, so the console must outlive it.
WindowKit::WindowKit(Console& console, bool monochromeSetting)
    : console_(console), screen_(console.screen()), monochromeSetting_(monochromeSetting) {}

// Windows, dialogs and the last error are cleared; monochrome mode, blink mode and the
// error-report option keep their values.
int WindowKit::InitWindowKit(int /*setting*/) {
  ResetWindowMap();
  lastError_ = kiterr::kOk;
  return kiterr::kOk;
}

void WindowKit::SetBlinkMode(int mode) { blinkMode_ = mode; }

// Answers from the constructor's setting and the console, not from monochrome_, so
// SetMonochromeMode does not change the result.
VideoInfo WindowKit::GetVideoInfo() const {
  VideoInfo info;
  const bool mono = monochromeSetting_ || console_.Monochrome();
  info.adapterClass = mono ? 1 : 3;
  info.displayType = mono ? 1 : 2;
  info.mode = mono ? 7 : 3;
  return info;
}

void WindowKit::SetMonochromeMode(int on) { monochrome_ = on != 0; }

void WindowKit::ResetWindowMap() {
  windows_.clear();
  dialogs_.clear();
  currentDialog_ = 0;
}

void WindowKit::SetKitOption(int option, int value) {
  if (option == kOptionShowErrors) showErrors_ = value == 1;
}

// The background is tested first, so in monochrome mode 1Fh (bright white on blue) becomes 70h,
// not 0Fh; 0Eh becomes 0Fh and 02h becomes 07h.
std::uint8_t WindowKit::Shown(int colour) const {
  const auto attribute = static_cast<std::uint8_t>(colour & 0xFF);
  if (!monochrome_) return attribute;
  if (BackgroundOf(attribute) != 0) return 0x70;
  if (ForegroundOf(attribute) >= 8) return 0x0F;
  return 0x07;
}

// In monochrome mode Shown yields just 70h, 0Fh or 07h, so testing for 70h is enough to pick the
// opposite; selectedColour then plays no part.
std::uint8_t WindowKit::ShownSelection(int selectedColour, int surroundingColour) const {
  if (!monochrome_) return static_cast<std::uint8_t>(selectedColour & 0xFF);
  return Shown(surroundingColour) == 0x70 ? 0x07 : 0x70;
}

// Searches from the top down, so when a number is open twice the newer window is found. The
// pointer leads into windows_ and must not be kept once a window is opened, closed or forgotten.
WindowKit::Window* WindowKit::FindWindow(int number) {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->number == number) return &*it;
  }
  return nullptr;
}

// While the error box is up reportingError_ is set, so a Fail reached from inside it records its
// number and returns instead of opening a second box.
int WindowKit::Fail(int error) {
  lastError_ = error;
  if (showErrors_ && !reportingError_) {
    reportingError_ = true;
    const std::string message =
        "Window kit error " + std::to_string(error) + ": " + ErrorText(error);
    ShowOneButtonBox("Ok", 2, 0x74, message, 1, 50, 0x71);
    reportingError_ = false;
  }
  return error;
}

// Expects a rectangle the caller has checked. Each cell is read before it is blanked, row by row,
// the order RestoreArea relies on. The number stays 0 until OpenWindow sets it.
WindowKit::Window WindowKit::OpenArea(int top, int left, int right, int bottom,
                                      std::uint8_t attribute) {
  Window w;
  w.top = top;
  w.left = left;
  w.right = right;
  w.bottom = bottom;
  w.colour = attribute;
  w.savedCursorRow = screen_.CursorRow();
  w.savedCursorColumn = screen_.CursorColumn();
  w.savedCursorShown = screen_.CursorShown();
  w.saved.reserve(static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)));
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      w.saved.push_back(screen_.At(r, c));
      screen_.Put(r, c, Cell{' ', attribute});
    }
  }
  return w;
}

// The saved cells may show windows lying below, so overlapping areas must be restored in the
// reverse order of opening.
void WindowKit::RestoreArea(const Window& w) {
  Screen::Batch batch(screen_);
  std::size_t i = 0;
  for (int r = w.top; r <= w.bottom; ++r) {
    for (int c = w.left; c <= w.right; ++c) screen_.Put(r, c, w.saved[i++]);
  }
  screen_.Locate(w.savedCursorRow, w.savedCursorColumn);
  screen_.ShowCursor(w.savedCursorShown);
}

void WindowKit::DrawFrame(const Window& w, int frame, std::uint8_t attribute) {
  if (frame == kNoFrame) return;
  const FrameGlyphs& g = frame == kDoubleFrame ? kDoubleGlyphs : kSingleGlyphs;
  for (int c = w.left + 1; c < w.right; ++c) {
    screen_.Put(w.top, c, Cell{g.horizontal, attribute});
    screen_.Put(w.bottom, c, Cell{g.horizontal, attribute});
  }
  for (int r = w.top + 1; r < w.bottom; ++r) {
    screen_.Put(r, w.left, Cell{g.vertical, attribute});
    screen_.Put(r, w.right, Cell{g.vertical, attribute});
  }
  screen_.Put(w.top, w.left, Cell{g.topLeft, attribute});
  screen_.Put(w.top, w.right, Cell{g.topRight, attribute});
  screen_.Put(w.bottom, w.left, Cell{g.bottomLeft, attribute});
  screen_.Put(w.bottom, w.right, Cell{g.bottomRight, attribute});
}

// Runs after DrawFrame because it overwrites part of the top line. With left 10 and right 30 the
// room is 19; "Help" with its blanks is 6 long and starts at 11 + 13 / 2 = 17.
void WindowKit::DrawTitle(const Window& w, std::string_view title, std::uint8_t attribute) {
  if (title.empty()) return;
  const int room = w.right - w.left - 1;  // between the corners
  if (room <= 0) return;
  std::string shown = " " + std::string(title) + " ";
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
  const int start = w.left + 1 + (room - static_cast<int>(shown.size())) / 2;
  screen_.Write(w.top, start, shown, attribute);
}

// Rows on the top and bottom borders pass, columns on the side borders do not. With left 10 and
// right 20, text meant for column 9 loses its first 2 characters and goes on at 11, with room for
// 9.
void WindowKit::WriteClipped(const Window& w, int screenRow, int screenColumn,
                             std::string_view text, std::uint8_t attribute) {
  if (screenRow < w.top || screenRow > w.bottom) return;
  const int leftmost = w.left + 1;
  int first = 0;
  if (screenColumn < leftmost) {
    first = leftmost - screenColumn;
    if (first >= static_cast<int>(text.size())) return;
    screenColumn = leftmost;
  }
  const int room = w.right - 1 - screenColumn + 1;
  if (room <= 0) return;
  text = text.substr(static_cast<std::size_t>(first));
  if (static_cast<int>(text.size()) > room) text = text.substr(0, static_cast<std::size_t>(room));
  screen_.Write(screenRow, screenColumn, text, attribute);
}

int WindowKit::OpenWindow(int top, int left, int right, int bottom, int frame, int colour,
                          std::string_view title, int /*reserved*/, int window) {
  // The checks come before the first cell is touched, so a refused call leaves the stack of
  // windows as it was.
  if (window < 1 || window > kMaxWindowNumber) return Fail(kiterr::kBadWindowNumber);
  if (frame < kNoFrame || frame > kDoubleFrame) return Fail(kiterr::kBadFrame);
  if (top < 1 || left < 1 || bottom > kRows || right > kColumns || bottom <= top || right <= left) {
    return Fail(kiterr::kBadRectangle);
  }
  Screen::Batch batch(screen_);
  const std::uint8_t attribute = Shown(colour);
  Window w = OpenArea(top, left, right, bottom, attribute);
  w.number = window;
  // OpenArea stored the attribute as drawn; the window keeps the caller's colour instead, before
  // the monochrome mapping.
  w.colour = static_cast<std::uint8_t>(colour & 0xFF);
  DrawFrame(w, frame, attribute);
  DrawTitle(w, title, attribute);
  windows_.push_back(std::move(w));
  return kiterr::kOk;
}

int WindowKit::CloseTopWindow() {
  if (windows_.empty()) return Fail(kiterr::kNoWindowOpen);
  // Restored before the pop, since back() refers to the element being removed.
  RestoreArea(windows_.back());
  windows_.pop_back();
  return kiterr::kOk;
}

int WindowKit::SetWindowCursor(int window, int column, int row) {
  Window* w = FindWindow(window);
  if (w == nullptr) return Fail(kiterr::kWindowNotOpen);
  // Kept without a range check, and EditWindowField works from these values; the screen's own
  // cursor moves only for a position on the screen.
  w->cursorColumn = column;
  w->cursorRow = row;
  const int screenRow = w->top + row;
  const int screenColumn = w->left + column;
  if (screenRow >= 1 && screenRow <= kRows && screenColumn >= 1 && screenColumn <= kColumns) {
    screen_.Locate(screenRow, screenColumn);
  }
  return kiterr::kOk;
}

int WindowKit::PrintInWindow(int window, int column, int row, int colour, std::string_view text) {
  Window* w = FindWindow(window);
  if (w == nullptr) return Fail(kiterr::kWindowNotOpen);
  WriteClipped(*w, w->top + row, w->left + column, text, Shown(colour));
  return kiterr::kOk;
}

int WindowKit::PrintCentredInWindow(int window, int row, int colour, std::string_view text) {
  Window* w = FindWindow(window);
  if (w == nullptr) return Fail(kiterr::kWindowNotOpen);
  const int interior = w->right - w->left - 1;
  // With left 10 and right 31 the interior is 20; a text of 5 gets column 1 + 15 / 2 = 8, leaving
  // 7 blanks before it and 8 after. Longer text starts at column 1 and is cut on the right.
  const int column = 1 + std::max(0, (interior - static_cast<int>(text.size())) / 2);
  WriteClipped(*w, w->top + row, w->left + column, text, Shown(colour));
  return kiterr::kOk;
}

}  // namespace torvane::kit
