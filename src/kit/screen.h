// The 80 x 25 text screen every program draws on.  Each cell holds a code
// page 437 byte and a DOS attribute (foreground in the low four bits,
// background in the high four; blink is off, so the eight bright
// backgrounds are plain colours).  All output of the programs lands here;
// the terminal back end shows this model, the headless back end dumps it.
//
// Coordinates are rows 1-25 and columns 1-80, as the programs count them.
//
// Line and scroll rule:
// - Print puts each byte at the cursor as its glyph (ESC shows as its arrow,
//   no byte is a control code) and moves the cursor one column right.
// - After a byte lands in column 80 the cursor stays there with a wrap
//   pending; the next byte printed first moves to column 1 of the next row.
//   So the bottom-right cell can be filled without moving the screen, and
//   a line of exactly 80 bytes does not leave an empty row after it.
// - A line end (PrintLine, NewLine) moves to column 1 of the next row; a
//   pending wrap counts as that line end, so 80 bytes and a line end give
//   one new row, not two.
// - Moving down from row 25 (a line end there, or a byte after row 25,
//   column 80 was filled) scrolls.
// - Scrolling moves rows 2-25 up one row and fills row 25 with blanks in the
//   current colour; the cursor is then at row 25, column 1.
// - Locate clears a pending wrap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace torvane::kit {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A DOS text attribute: foreground 0-15 in bits 0-3, background 0-15 in
// bits 4-7.
inline constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x0F) << 4));
}
inline constexpr int ForegroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
inline constexpr int BackgroundOf(std::uint8_t attribute) { return attribute >> 4; }
// Foreground and background exchanged: the reverse colours of highlighted
// text and bands.
inline constexpr std::uint8_t Reversed(std::uint8_t attribute) {
  return MakeAttribute(BackgroundOf(attribute), ForegroundOf(attribute));
}

inline constexpr std::uint8_t kDefaultAttribute = 0x07;  // light grey on black

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attribute = kDefaultAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Moves the cursor.  A row outside 1-25 or a column outside 1-80 is
  // error 5 (illegal function call).
  void Locate(int row, int column, Location where = Location::Here());

  // Prints bytes at the cursor, leaving the line open (the next print
  // continues it).
  void Print(std::string_view text);
  // Prints bytes and ends the line.
  void PrintLine(std::string_view text = {});
  // Ends the line without printing.
  void NewLine();

  // Fills the whole screen with blanks in the current colour and puts the
  // cursor at row 1, column 1.
  void Clear();

  // Sets the colour of later output.  Foreground 0-15 (16-31 set bit 7 of
  // the attribute, which with blink off is the bright half of the
  // background), background 0-15.  Anything else is error 5.
  void Color(int foreground, int background, Location where = Location::Here());
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  std::uint8_t Attribute() const { return attribute_; }

  void ShowCursor(bool shown);
  bool CursorShown() const { return cursorShown_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }

  // Direct cell access for the window kit (frames, saved areas): no cursor
  // movement, no wrap.  Coordinates outside the screen are error 5.
  Cell At(int row, int column, Location where = Location::Here()) const;
  void Put(int row, int column, Cell cell, Location where = Location::Here());
  // Writes bytes from (row, column) in one attribute, cut at column 80.
  void Write(int row, int column, std::string_view text, std::uint8_t attribute,
             Location where = Location::Here());

  // The bytes of one row (80 of them).
  std::string RowBytes(int row, Location where = Location::Here()) const;

  // Golden-test dumps.  TextDump: 25 lines, each the row's glyphs in UTF-8
  // with trailing blanks cut.  AttributeDump: 25 lines, each the row's
  // attributes as runs "AAxN" (two hex digits, a count) separated by
  // blanks, e.g. "07x10 1Fx70".  Dump: "text:", the text dump,
  // "attributes:", the attribute dump and a line "cursor R,C shown|hidden".
  std::string TextDump() const;
  std::string AttributeDump() const;
  std::string Dump() const;

  // Change notification, used by the terminal back end to show the model.
  // The listener runs after each operation that changed a cell or the
  // cursor; inside a Batch it runs once, when the outermost Batch ends.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void ScreenChanged(const Screen& screen) = 0;
  };
  void SetListener(Listener* listener) { listener_ = listener; }

  // Groups many changes (a window frame, a restored area) into one
  // notification.
  class Batch {
   public:
    explicit Batch(Screen& screen);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Screen& screen_;
  };

  // Counts every change; lets a listener tell whether anything moved.
  std::uint64_t Generation() const { return generation_; }

 private:
  Cell& CellAt(int row, int column) { return cells_[(row - 1) * kColumns + (column - 1)]; }
  const Cell& CellAt(int row, int column) const {
    return cells_[(row - 1) * kColumns + (column - 1)];
  }
  void PutGlyph(std::uint8_t ch);
  void LineFeed();
  void ScrollUp();
  void Changed();

  Cell cells_[kRows * kColumns];
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  bool cursorShown_ = true;
  std::uint8_t attribute_ = kDefaultAttribute;
  Listener* listener_ = nullptr;
  int batchDepth_ = 0;
  bool batchChanged_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace torvane::kit
