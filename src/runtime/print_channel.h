// A print channel: printed items on a sink, with the print head's column
// tracked the way the programs lay out their reports.
#pragma once

#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "runtime/print_sink.h"

namespace torvane {

enum class LineEnd {
  kCrLf,  // printer and files
  kLf,    // the console
};

inline constexpr int kPrinterLineWidth = 132;
inline constexpr int kWideLineWidth = 210;
inline constexpr int kConsoleLineWidth = 80;

class PrintChannel {
 public:
  // `width` is the line width: a character that would stand past it goes
  // to the start of a new line instead.
  PrintChannel(PrintSink& sink, int width, LineEnd lineEnd);

  // Prints text on the current line and leaves the line open.  Every byte
  // takes a column; a carriage return in the text brings the head back to
  // column 1.
  void Print(std::string_view text, Location where = Location::Here());

  // Sends a printer control string (an escape sequence, the page eject).
  // Its bytes count as columns, as the printer's position does not know
  // them apart, but the string is never split by a line break: a sequence
  // cut in two would print its tail as text.
  void PrintControl(std::string_view bytes, Location where = Location::Here());

  // "Column n": the next item starts at column n (from 1) of this line, or
  // of the next line when the head is already past n.  Below 1 counts as
  // 1; beyond the line width it is taken modulo the width, as blanks
  // written out to it would wrap.
  void Column(int n, Location where = Location::Here());

  // Ends the line.
  void EndLine(Location where = Location::Here());
  // Print(text) and EndLine() as one statement: the sink takes the line
  // whole.
  void PrintLine(std::string_view text, Location where = Location::Here());

  void SetWidth(int width);
  int width() const { return width_; }
  // The column the next byte will print at, from 1.
  int column() const { return column_; }

 private:
  // Lays out `text` as printable characters after `pending`, updating a
  // copy of the column.
  void AppendText(std::string& pending, int& column, std::string_view text) const;
  void AppendLineEnd(std::string& pending, int& column) const;
  void Send(const std::string& bytes, int newColumn, Location where);

  PrintSink& sink_;
  int width_;
  LineEnd lineEnd_;
  int column_ = 1;
  // The bytes of the statement being laid out; kept between statements so
  // that a long report does not allocate a line at a time.
  std::string pending_;
};

}  // namespace torvane
