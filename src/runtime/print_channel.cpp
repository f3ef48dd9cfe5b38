/*
 * Lays out printed items into lines for a sink and tracks the column at which the next byte falls.
 * Each printing method builds its bytes in pending_ with a copy of column_, then gives both to
 * Send, which writes them in one call and only then stores the column. A full line is not ended at
 * once: the column rests at width + 1 until more text comes, so an exactly full line followed by
 * EndLine gets one line end, not two.
 */
#include "runtime/print_channel.h"

#include <algorithm>

namespace torvane {

PrintChannel::PrintChannel(PrintSink& sink, int width, LineEnd lineEnd)
    : sink_(sink), width_(std::max(width, 1)), lineEnd_(lineEnd) {}

void PrintChannel::SetWidth(int width) { width_ = std::max(width, 1); }

void PrintChannel::AppendLineEnd(std::string& pending, int& column) const {
  pending += lineEnd_ == LineEnd::kCrLf ? "\r\n" : "\n";
  column = 1;
}

void PrintChannel::AppendText(std::string& pending, int& column, std::string_view text) const {
  // Runs of text go in whole: up to the next carriage return, cut only
  // where the line is full.
  pending.reserve(pending.size() + text.size() + 2);
  while (!text.empty()) {
    if (text.front() == '\r') {
      pending.push_back('\r');
      column = 1;
      text.remove_prefix(1);
      continue;
    }
    if (column > width_) AppendLineEnd(pending, column);
    // At least 1, because a full line has just been ended and the width is never below 1, so each
    // pass takes some text. At width 80 and column 79, five characters go out as two, a line end
    // and three, leaving column 4.
    const std::size_t room = static_cast<std::size_t>(width_ - column + 1);
    std::size_t run = std::min(text.find('\r'), text.size());
    run = std::min(run, room);
    pending.append(text.data(), run);
    column += static_cast<int>(run);
    text.remove_prefix(run);
  }
}

void PrintChannel::Send(const std::string& bytes, int newColumn, Location where) {
  // The column moves only once the sink took the bytes, so a statement
  // retried after a printer error lays out the same line again.
  try {
    if (!bytes.empty()) sink_.Write(bytes);
  } catch (const RunError& e) {
    Raise(e.number(), where);
  }
  column_ = newColumn;
}

void PrintChannel::Print(std::string_view text, Location where) {
  std::string& pending = pending_;
  pending.clear();
  int column = column_;
  AppendText(pending, column, text);
  Send(pending, column, where);
}

void PrintChannel::PrintControl(std::string_view bytes, Location where) {
  std::string& pending = pending_;
  pending.clear();
  int column = column_;
  if (column > width_ && !bytes.empty()) AppendLineEnd(pending, column);
  pending.append(bytes);
  column += static_cast<int>(bytes.size());
  Send(pending, column, where);
}

void PrintChannel::Column(int n, Location where) {
  // At width 132, n = 132 stays 132 and n = 133 becomes 1.
  const int target = n < 1 ? 1 : (n - 1) % width_ + 1;
  std::string& pending = pending_;
  pending.clear();
  int column = column_;
  // The line end puts the column back to 1, so the blank count below cannot go negative and wrap
  // around as a size_t.
  if (column > target) AppendLineEnd(pending, column);
  pending.append(static_cast<std::size_t>(target - column), ' ');
  column = target;
  Send(pending, column, where);
}

void PrintChannel::EndLine(Location where) {
  std::string& pending = pending_;
  pending.clear();
  int column = column_;
  AppendLineEnd(pending, column);
  Send(pending, column, where);
}

void PrintChannel::PrintLine(std::string_view text, Location where) {
  std::string& pending = pending_;
  pending.clear();
  int column = column_;
  AppendText(pending, column, text);
  AppendLineEnd(pending, column);
  Send(pending, column, where);
}

}  // namespace torvane
