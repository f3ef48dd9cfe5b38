/*
 * Keeps the text screen as a flat array of cells with a cursor, a current attribute and a
 * pending-wrap flag. Printed bytes pass through PutGlyph, which calls LineFeed when a wrap is due,
 * which in turn calls ScrollUp on the bottom row. These helpers notify nobody; the public method
 * above them calls Changed once when it is done. Methods given coordinates check them first,
 * because CellAt indexes without a bounds check.
 */
#include "kit/screen.h"

#include <cstdio>

#include "runtime/cp437.h"

namespace torvane::kit {

namespace {

bool OnScreen(int row, int column) {
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

void CheckPosition(int row, int column, Location where) {
  if (!OnScreen(row, column)) Raise(err::kIllegalFunctionCall, where);
}

}  // namespace

Screen::Screen() = default;

// The count rises at once even inside a batch, so Generation can run ahead of what the listener
// has been told.
void Screen::Changed() {
  ++generation_;
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    return;
  }
  if (listener_ != nullptr) listener_->ScreenChanged(*this);
}

Screen::Batch::Batch(Screen& screen) : screen_(screen) { ++screen_.batchDepth_; }

Screen::Batch::~Batch() {
  if (--screen_.batchDepth_ == 0 && screen_.batchChanged_) {
    // Cleared before the call, so that a batch opened by the listener does not inherit the flag.
    screen_.batchChanged_ = false;
    if (screen_.listener_ != nullptr) screen_.listener_->ScreenChanged(screen_);
  }
}

void Screen::Locate(int row, int column, Location where) {
  CheckPosition(row, column, where);
  row_ = row;
  column_ = column;
  wrapPending_ = false;
  Changed();
}

void Screen::ScrollUp() {
  // Runs top to bottom so that each row is read before it is overwritten; the other direction
  // would copy row 25 into every row.
  for (int row = 1; row < kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      CellAt(row, column) = CellAt(row + 1, column);
    }
  }
  for (int column = 1; column <= kColumns; ++column) {
    CellAt(kRows, column) = Cell{' ', attribute_};
  }
}

void Screen::LineFeed() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void Screen::PutGlyph(std::uint8_t ch) {
  // Column 80 is filled without advancing, so column_ stays a valid index. Printing 81 bytes from
  // row 3, column 1 leaves the cursor at row 4, column 2.
  if (wrapPending_) LineFeed();
  CellAt(row_, column_) = Cell{ch, attribute_};
  if (column_ < kColumns) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void Screen::Print(std::string_view text) {
  if (text.empty()) return;
  for (char c : text) PutGlyph(static_cast<std::uint8_t>(c));
  Changed();
}

void Screen::PrintLine(std::string_view text) {
  for (char c : text) PutGlyph(static_cast<std::uint8_t>(c));
  NewLine();
}

void Screen::NewLine() {
  LineFeed();
  Changed();
}

void Screen::Clear() {
  for (Cell& cell : cells_) cell = Cell{' ', attribute_};
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
  Changed();
}

void Screen::Color(int foreground, int background, Location where) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    Raise(err::kIllegalFunctionCall, where);
  }
  // MakeAttribute keeps four bits of each number, so bit 4 of the foreground is added back as bit
  // 7: Color(20, 1) gives 0x14, then 0x94.
  attribute_ = static_cast<std::uint8_t>(MakeAttribute(foreground, background) |
                                         (foreground >= 16 ? 0x80 : 0));
}

void Screen::ShowCursor(bool shown) {
  if (cursorShown_ == shown) return;
  cursorShown_ = shown;
  Changed();
}

Cell Screen::At(int row, int column, Location where) const {
  CheckPosition(row, column, where);
  return CellAt(row, column);
}

void Screen::Put(int row, int column, Cell cell, Location where) {
  CheckPosition(row, column, where);
  CellAt(row, column) = cell;
  Changed();
}

void Screen::Write(int row, int column, std::string_view text, std::uint8_t attribute,
                   Location where) {
  CheckPosition(row, column, where);
  for (char c : text) {
    // Text of five bytes at column 78 stores three, then column is 81 and the rest is dropped.
    if (column > kColumns) break;
    CellAt(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
  }
  Changed();
}

std::string Screen::RowBytes(int row, Location where) const {
  CheckPosition(row, 1, where);
  std::string bytes;
  bytes.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) {
    bytes.push_back(static_cast<char>(CellAt(row, column).ch));
  }
  return bytes;
}

std::string Screen::TextDump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    std::string bytes = RowBytes(row);
    // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole row is erased.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    for (char c : bytes) {
      const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(c));
      AppendUtf8(out, glyph == 0 ? U' ' : glyph);
    }
    out.push_back('\n');
  }
  return out;
}

std::string Screen::AttributeDump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    int column = 1;
    while (column <= kColumns) {
      const std::uint8_t attribute = CellAt(row, column).attribute;
      int count = 0;
      // The first cell always matches, so each pass advances at least one column.
      while (column <= kColumns && CellAt(row, column).attribute == attribute) {
        ++column;
        ++count;
      }
      char run[16];
      std::snprintf(run, sizeof run, "%s%02Xx%d", out.empty() || out.back() == '\n' ? "" : " ",
                    attribute, count);
      out += run;
    }
    out.push_back('\n');
  }
  return out;
}

// A pending wrap does not show here: the cursor reads column 80 either way.
std::string Screen::Dump() const {
  return "text:\n" + TextDump() + "attributes:\n" + AttributeDump() + "cursor " +
         std::to_string(row_) + "," + std::to_string(column_) +
         (cursorShown_ ? " shown\n" : " hidden\n");
}

}  // namespace torvane::kit
