// Steps the cost centres share beyond the calculation rules.
#pragma once

#include <string>

#include "estimating/calc_policy.h"
#include "estimating/calc_rules.h"
#include "estimating/cost_line.h"
#include "runtime/single.h"

namespace torvane::estimating {

// The line's two markups and its total from `base`, by the policy's rule.
// Markup A is stored as a single before markup B is taken on it: the cent
// of markup B is decided by the stored figure.
void PutMarkups(CostLine& line, const CalcPolicy& policy, double base, double markupAPercent,
                double markupBPercent);

// A rate-file text that holds nothing but blanks (or nothing).
bool IsBlankText(const std::string& text);

// The value of a code's first character as a digit; anything else is 0.
int CodeDigit(const std::string& code);

}  // namespace torvane::estimating
