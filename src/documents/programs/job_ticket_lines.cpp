/*
 * Prints the ticket's text, columns and rules through one print channel and keeps the page's line
 * count in the shared block. Hours, quantities and values all end in one form that sets the figure
 * and the operators' rule, ends the line, counts it and then checks the page. Past the limit, the
 * check ejects the page and calls back to the owner, which has to set the counter anew or the
 * following check ejects again.
 */
#include "documents/programs/job_ticket_lines.h"

#include <string>
#include <utility>

#include "runtime/number_picture.h"
#include "runtime/rounding.h"

namespace torvane::documents {

namespace {

constexpr std::string_view kActualRule = "---------";
constexpr std::string_view kActualHoursRule = "---------HRS";

}  // namespace

TicketLines::TicketLines(PrintChannel& out, SharedBlock& block, bool hidesHours,
                         std::function<void()> newPage)
    : out_(out), block_(block), hidesHours_(hidesHours), newPage_(std::move(newPage)) {}

void TicketLines::Text(std::string_view text) {
  if (!text.empty()) out_.Print(text);
}
void TicketLines::Column(int n) { out_.Column(n); }
void TicketLines::EndLine() { out_.EndLine(); }
void TicketLines::Line(std::string_view text) {
  Text(text);
  EndLine();
}
void TicketLines::Control(std::string_view bytes) {
  if (!bytes.empty()) out_.PrintControl(bytes);
}
void TicketLines::Rule(char c) { Line(std::string(kTicketRuleLength, c)); }

float TicketLines::counter() const { return block_.Float32(slot::kLineCount); }
void TicketLines::SetCounter(float lines) { block_.SetFloat32(slot::kLineCount, lines); }
void TicketLines::Count(int lines) { SetCounter(static_cast<float>(counter() + double(lines))); }

void TicketLines::PageCheck() {
  // The 50th counted line still stays on the page; a count of 51 starts a new one.
  if (!(counter() > kTicketPageLines)) return;
  Control(block_.Text(slot::kPageEject));
  EndLine();
  newPage_();
}

void TicketLines::Counted() {
  Count(1);
  PageCheck();
}

void TicketLines::ColumnHeading() {
  using namespace ticket_column;
  PageCheck();
  Column(kHeadingEstimate);
  Text("ESTIMATED");
  Column(kHeadingActual);
  Text("ACTUAL");
  EndLine();
  Column(kHeadingEstimate);
  Text("---------");
  Column(kHeadingActual);
  Text("------");
  EndLine();
  Count(1);
}

void TicketLines::EstimateColumn(std::string_view figure, std::string_view actualRule) {
  // With the hours hidden the figure is empty, and the rule for the actual hours still prints in
  // its column.
  if (!figure.empty()) {
    Column(ticket_column::kEstimate);
    Text(figure);
  }
  Column(ticket_column::kActual);
  Text(actualRule);
  EndLine();
  Counted();
}

void TicketLines::Hours(std::string_view name, double hours) {
  Column(ticket_column::kHoursName);
  Text("HOURS " + std::string(name) + ".....");
  std::string figure;
  if (!hidesHours_) {
    // Splits decimal hours: 2.75 gives 2 HRS and 0.75 * 60 = 45 MINS.
    const double whole = Int(hours);
    figure =
        FormatPicture(whole, "###") + " HRS " + FormatPicture((hours - whole) * 60, "##") + " MINS";
  }
  EstimateColumn(figure, kActualHoursRule);
}

void TicketLines::Quantity(double quantity) {
  EstimateColumn(FormatPicture(quantity, "#######"), kActualRule);
}

void TicketLines::Value(double value) {
  EstimateColumn(FormatPicture(value, "###.##"), kActualRule);
}

}  // namespace torvane::documents
