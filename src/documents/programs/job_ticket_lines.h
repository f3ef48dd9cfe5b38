// The job ticket's print head: the channel, the line counter (the block's
// lineCount) and the four line forms every section prints its figures
// with, each followed (the column heading: preceded) by the page check.
//
// The counter is raised where the ticket's layout says, which is not
// always once per printed line: the sections call Count themselves, and
// only the line forms count on their own.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/print_channel.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// Where the ticket's columns stand.
namespace ticket_column {
inline constexpr int kEstimate = 50;  // quantities, hours and values
inline constexpr int kActual = 67;    // the blank rule the operators fill in
inline constexpr int kHeadingEstimate = 53;
inline constexpr int kHeadingActual = 70;
inline constexpr int kHoursName = 5;
}  // namespace ticket_column

// A page holds this many counted lines before the check starts a new one.
inline constexpr float kTicketPageLines = 50;
inline constexpr int kTicketRuleLength = 79;

class TicketLines {
 public:
  // `newPage` prints the page header again after the check's eject.
  // `hidesHours`: the hours lines leave out the estimated hours.
  TicketLines(PrintChannel& out, SharedBlock& block, bool hidesHours,
              std::function<void()> newPage);

  // ---- printing, each item one print statement ----
  void Text(std::string_view text);
  void Column(int n);
  void EndLine();
  void Line(std::string_view text);  // the text, then the line end
  void Control(std::string_view bytes);
  // 79 copies of `c`, then the line end.
  void Rule(char c);
  // A line holding one blank.
  void BlankLine() { Line(" "); }

  // ---- the counter ----
  void Count(int lines);
  void SetCounter(float lines);
  float counter() const;

  // ---- the line forms ----
  // Page check first, then "ESTIMATED" / "ACTUAL" and their underlines.
  void ColumnHeading();
  // "HOURS " + name + "....." and the hours as hours and minutes.
  void Hours(std::string_view name, double hours);
  // Continues the line a section began: the quantity at column 50.
  void Quantity(double quantity);
  void Value(double value);

  // Above 50 counted lines: the page eject ends the line and the page
  // header starts the next page.
  void PageCheck();

 private:
  void EstimateColumn(std::string_view figure, std::string_view actualRule);
  void Counted();

  PrintChannel& out_;
  SharedBlock& block_;
  bool hidesHours_;
  std::function<void()> newPage_;
};

}  // namespace torvane::documents
