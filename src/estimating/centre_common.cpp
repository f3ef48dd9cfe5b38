/*
 * Fills a cost line's markups and total from its base, and reads rate-file text so that blank or
 * odd codes give plain answers.
 */
#include "estimating/centre_common.h"

namespace torvane::estimating {

void PutMarkups(CostLine& line, const CalcPolicy& policy, double base, double markupAPercent,
                double markupBPercent) {
  // ApplyMarkups is used for this rule only: its percentage branch keeps markup A in double, which
  // could put markup B on another cent.
  if (policy.markupRule == MarkupRule::kMultiplied) {
    const Markups m = ApplyMarkups(base, markupAPercent, markupBPercent, policy.markupRule);
    line.markupA = m.markupA;
    line.markupB = m.markupB;
    line.total = m.total;
    return;
  }
  line.markupA = Int(base * markupAPercent + 0.5) / 100;
  line.markupB = Int((base + line.markupA) * markupBPercent + 0.5) / 100;
  line.total = RoundToCents(base + line.markupA + line.markupB);
}

bool IsBlankText(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

int CodeDigit(const std::string& code) {
  if (code.empty() || code[0] < '0' || code[0] > '9') return 0;
  return code[0] - '0';
}

}  // namespace torvane::estimating
