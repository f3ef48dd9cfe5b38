// The text-window kit: framed windows that save and restore what they
// cover, printing and field input inside a window, modal button boxes and
// scrolling pick lists.  Everything is drawn into the console's screen
// model; the kit's state (open windows, pick dialogs, options) lives in the
// WindowKit object that belongs to one console, so two consoles in one
// process (tests) never see each other's windows.
//
// Coordinates.  Screen rows are 1-25 and columns 1-80.  A window is given
// by its outer rectangle (top, left, right, bottom), the frame included.
// - Text inside a window (PrintInWindow, PrintCentredInWindow,
//   SetWindowCursor and so EditWindowField) is placed from the first cell
//   inside the frame: column 1, row 1 is screen (top + 1, left + 1).  Text
//   is cut at the side borders; a line may go into the top or bottom
//   border (the report chooser's last help line sits in its bottom
//   border), never outside the window.
// - A pick list's row (DefinePickList) counts the top border as row 1, so
//   its first line is on text row (row - 1), and a list of n rows at row r
//   ends on text row r + n - 2.  This keeps the lists clear of the help
//   lines the lookups print on the text row right after row + rows - 1.
//   Its column is counted as text columns are (1 = first column inside).
//   Lines that would fall below the interior are not shown.
// - The same rules hold for a window without a frame (frame 0): its
//   border cells are simply not drawn.
//
// Colours are DOS attributes (foreground in bits 0-3, background in bits
// 4-7, bit 7 a bright background since nothing blinks).  After
// SetMonochromeMode(1) every colour the kit draws with is shown as one of
// the monochrome attributes: a coloured background becomes reverse (70h),
// a bright foreground bright (0Fh), anything else normal (07h); a
// selection (pick list bar, chosen button) is then shown as the reverse of
// what surrounds it, so it stays visible.
//
// Kit errors (a window number not open, a rectangle off the screen, ...)
// are returned as a non-zero result.  With SetKitOption(2, 1) the kit also
// reports them on the screen in a one-button box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/keyboard.h"
#include "kit/screen.h"

namespace torvane::kit {

// Frame kinds of OpenWindow.
inline constexpr int kNoFrame = 0;
inline constexpr int kSingleFrame = 1;
inline constexpr int kDoubleFrame = 2;

// Results of the kit's operations.
namespace kiterr {
inline constexpr int kOk = 0;
inline constexpr int kBadWindowNumber = 1;  // below 1 or above kMaxWindowNumber
inline constexpr int kBadRectangle = 2;     // off the screen or too small for a frame
inline constexpr int kWindowNotOpen = 3;
inline constexpr int kNoWindowOpen = 4;  // CloseTopWindow with nothing open
inline constexpr int kBadFrame = 5;
inline constexpr int kNoPickList = 6;  // RunPickDialog before DefinePickList
inline constexpr int kBadPickList = 7;
}  // namespace kiterr

inline constexpr int kMaxWindowNumber = 255;

// The kit option SetKitOption(2, 1) turns on: report kit errors on screen.
inline constexpr int kOptionShowErrors = 2;

// What GetVideoInfo reports.  Only `mode` is used by the programs: 7 for a
// monochrome display (the suite settings or the terminal say so), else 3
// (80 x 25 colour text).
struct VideoInfo {
  int adapterClass = 0;  // 1 monochrome adapter, 3 colour adapter
  int displayType = 0;   // 1 monochrome display, 2 colour display
  int columns = kColumns;
  int rows = kRows;
  int mode = 3;
};

// EditWindowField's state when it returns: ENTER ended the edit, or one of
// the keys the kit hands back to the caller (ESC, F1, PgDn, Tab, PgUp,
// Shift-Tab) did.
inline constexpr int kEditEnded = 1;
inline constexpr int kEditKeyHandedBack = 2;

// RunPickDialog's state: 0 when the caller must handle the key in result
// (27 ESC, 3B00h F1, 3C00h F2, 3D00h F3), kPickChosen when result holds the
// chosen item (1-based).
inline constexpr int kPickChosen = 1;

class WindowKit {
 public:
  // `monochromeSetting`: the suite settings ask for a monochrome display;
  // the console's own Monochrome() is consulted as well.
  explicit WindowKit(Console& console, bool monochromeSetting = false);
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  Console& console() { return console_; }

  // --- Set-up --------------------------------------------------------------

  // Sets the kit up and forgets every window.  The argument is the setting
  // the programs pass (4); it is kept for them and has no further effect.
  // Returns 0.
  int InitWindowKit(int setting);
  // 1: bright backgrounds, nothing blinks.  0 would let bit 7 blink, which
  // this screen never does; the value is kept and otherwise ignored.
  void SetBlinkMode(int mode);
  VideoInfo GetVideoInfo() const;
  // 1: draw with monochrome attributes (see above); 0: colours.
  void SetMonochromeMode(int on);
  bool MonochromeMode() const { return monochrome_; }
  // Forgets every window and pick dialog without touching the screen.
  void ResetWindowMap();
  // Option kOptionShowErrors with value 1 reports kit errors on the screen;
  // other options are accepted and ignored.
  void SetKitOption(int option, int value);
  int LastError() const { return lastError_; }

  // --- Windows ---------------------------------------------------------------

  // Opens window `window` over the rectangle (frame included), saving the
  // cells it covers: fills it with blanks in `colour`, draws the frame
  // (kSingleFrame, kDoubleFrame or kNoFrame) in `colour` and the title, with
  // a blank either side, centred in the top border.  `reserved` is the
  // argument the programs pass as 0; it has no effect.  The new window is
  // on top; a number already open now names the new window.
  int OpenWindow(int top, int left, int right, int bottom, int frame, int colour,
                 std::string_view title, int reserved, int window);
  // Closes the window on top and puts back what it covered, the cursor
  // included.
  int CloseTopWindow();

  int SetWindowCursor(int window, int column, int row);
  int PrintInWindow(int window, int column, int row, int colour, std::string_view text);
  // Centres text on the window's interior width (an odd leftover blank
  // goes to the right).
  int PrintCentredInWindow(int window, int row, int colour, std::string_view text);

  // Edits `text` in place at the window's cursor (SetWindowCursor).  The
  // field is as wide as the text (cut at the window's interior), in
  // overwrite mode, the cursor starting `position` characters in (0 = the
  // first).  `allowed`, when not empty, lists the only characters that may
  // be typed.
  //
  // Option words: the high byte of `options1`, when not 0, is the colour
  // the field is shown in while it is edited (0 keeps the colours on the
  // screen); when the edit ends the field is drawn again in the colours it
  // had before.  The low byte of `options1` and `options2` are accepted for
  // the callers and have no effect.
  //
  // Keys: characters overwrite and move right (the last position stays
  // put); Left, Right, Home, End move; Backspace moves left and blanks that
  // character; Delete takes out the character at the cursor, closing up
  // with a blank at the end.  ENTER ends with state kEditEnded; ESC, F1,
  // PgDn, Tab, PgUp and Shift-Tab end with state kEditKeyHandedBack.  The
  // ending key is returned in `endingKey` either way; other keys are
  // ignored.
  int EditWindowField(int window, std::string& text, int position, int options1, int options2,
                      std::string_view allowed, Key& endingKey, int& state);

  // --- Button boxes ------------------------------------------------------
  //
  // A modal box centred on the screen, `width` columns wide, in `colour`,
  // with a single frame: `y` blank rows, the message (broken at blanks to
  // fit, each line centred), a blank row, the buttons side by side in
  // `buttonColour`, `y` blank rows.  `x` is the blank columns kept between
  // the frame and the message on each side.  Left, Right, Tab and
  // Shift-Tab move between the buttons (the first is chosen at start);
  // ENTER takes the chosen button and returns its number (1 to 3); ESC
  // returns 0 (nothing chosen).  What the box covered is put back.
  // The Parts pass a work area beside the result for the saved screen; the
  // kit keeps that itself.

  int ShowOneButtonBox(std::string_view button, int x, int buttonColour, std::string_view message,
                       int y, int width, int colour);
  void ShowTwoButtonBox(std::string_view button1, std::string_view button2, int x, int buttonColour,
                        std::string_view message, int y, int width, int colour, int& result);
  void ShowThreeButtonBox(std::string_view button1, std::string_view button2,
                          std::string_view button3, int x, int buttonColour,
                          std::string_view message, int y, int width, int colour, int& result);

  // --- Pick lists ----------------------------------------------------------

  // Starts defining pick dialog `dialog`, forgetting its earlier list.  The
  // second and third arguments are the ones the programs pass (1, 1); they
  // have no effect.
  void BeginPickDialog(int dialog, int unused1, int unused2);
  // Defines the dialog's list in `window`: `rows` x `columns` items of
  // `itemWidth` characters each, in reading order (left to right, then
  // down), `columnGap` blanks between columns, at `row` and `column` (see
  // Coordinates).  Items `items[0]` to `items[itemCount - 1]` are numbered
  // from 1; `firstItem` is the item chosen at start.  The list scrolls by
  // rows when it holds more than fit.  Colours: `selectedColour` for the
  // chosen item, `itemColour` for the others, `emptyColour` for places
  // without an item.
  int DefinePickList(int window, int row, int column, int itemWidth, int rows, int columns,
                     int firstItem, int itemCount, const std::vector<std::string>& items,
                     int selectedColour, int itemColour, int emptyColour, int columnGap);
  // Runs the dialog until ENTER (state kPickChosen, result the chosen item)
  // or ESC, F1, F2, F3 (state 0, result the key's code: 27, 3B00h, 3C00h,
  // 3D00h).  Up, Down, Left, Right move; Home goes to the first item, End
  // to the last.  Other keys are ignored.  The chosen item is kept, so a
  // second run starts where the first ended.
  void RunPickDialog(int dialog, int& state, int& result);

 private:
  struct Window {
    int number = 0;
    int top = 0, left = 0, right = 0, bottom = 0;
    std::uint8_t colour = kDefaultAttribute;
    int cursorColumn = 1, cursorRow = 1;
    std::vector<Cell> saved;  // the covered cells, row by row
    int savedCursorRow = 1, savedCursorColumn = 1;
    bool savedCursorShown = true;
  };
  struct PickList {
    int dialog = 0;
    bool defined = false;
    int window = 0;
    int row = 0, column = 0, itemWidth = 0, rows = 0, columns = 0, gap = 0;
    std::vector<std::string> items;
    int chosen = 1;   // 1-based
    int topLine = 0;  // first list line shown, 0-based
    std::uint8_t selectedColour = 0, itemColour = 0, emptyColour = 0;
  };

  // The attribute drawn for a colour the caller gave (monochrome mapping).
  std::uint8_t Shown(int colour) const;
  // The attribute of a selection shown against `surrounding`.
  std::uint8_t ShownSelection(int selectedColour, int surroundingColour) const;

  Window* FindWindow(int number);
  // Records a kit error, reports it when asked to, and returns it.
  int Fail(int error);
  // Writes text at a screen position, cut at the window's side borders and
  // outside its top and bottom borders.
  void WriteClipped(const Window& w, int screenRow, int screenColumn, std::string_view text,
                    std::uint8_t attribute);

  // Saving and restoring the cells under a rectangle (windows, boxes).
  Window OpenArea(int top, int left, int right, int bottom, std::uint8_t attribute);
  void RestoreArea(const Window& w);
  void DrawFrame(const Window& w, int frame, std::uint8_t attribute);
  void DrawTitle(const Window& w, std::string_view title, std::uint8_t attribute);

  int RunButtonBox(const std::vector<std::string_view>& buttons, int x, int buttonColour,
                   std::string_view message, int y, int width, int colour);
  void DrawPickList(PickList& list, const Window& w);
  PickList* FindDialog(int dialog);

  Console& console_;
  Screen& screen_;
  bool monochromeSetting_;
  bool monochrome_ = false;
  bool showErrors_ = false;
  bool reportingError_ = false;
  int blinkMode_ = 0;
  int lastError_ = 0;
  std::vector<Window> windows_;  // bottom to top
  std::vector<PickList> dialogs_;
  int currentDialog_ = 0;  // the dialog DefinePickList adds to
};

}  // namespace torvane::kit
