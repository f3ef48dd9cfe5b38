// What HUBMENU's steps before JOB and QUOTE share: the estimate's pass file
// read without holding it, the salesperson's name, typed amounts, the
// confirmation prompt and the number drawn from a counter.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record_file.h"
#include "shared/session.h"

namespace torvane::standins {

std::string Trimmed(std::string s);

// The pass file (the block's name, PASSB.EST when it names none) opened
// for reading, other writers denied; a missing one reads as empty.
RecordFile OpenPassFileForReading(const Session& session);

// Salesman `salesman` (1..30) of SALES.REC under the data path, trailing
// blanks removed; empty for another number or a missing file.
std::string SalespersonName(const Session& session, int salesman);

// A number typed for a quantity or an amount: nothing for text that is
// negative or too large to hold, so the field is asked again.
std::optional<double> TypedAmount(const std::string& text);

// The quantity ratios of CALCKAV's extension when CALCKAV handed over (a
// quantity changed on its screen lives only there), else 1 for each part;
// `work` declares at least CALCKAV's ratios afterwards.
std::array<float, 4> RatiosHandedOn(const Session& session, SharedBlock& work);

// After a field's answer: a taken one clears the message line, a refused
// one says what the field takes ("Y" or "N", or a number of 0 or more).
// Returns `taken`.
bool FieldAnswered(Session& session, bool taken, bool yesOrNo);

// The parameter screen's round: `editFields` goes through every field
// (false: ESC, which starts BIDMENU), then `prompt` at row 23 asks for a
// one-character answer: "Y" confirms, ESC starts BIDMENU, anything else
// goes through the fields again.  On "Y" `confirmed` runs; false from it
// (no number could be drawn; the message line says why) asks again.
void RunParameterScreen(Session& session, std::string_view prompt,
                        const std::function<bool()>& editFields,
                        const std::function<bool()>& confirmed);

// The next number of the counter `counterFile` under the data path, or
// nothing when none could be drawn (the screen's message line says why,
// naming the number as `noun`: "JOB", "QUOTE").
std::optional<float> DrawNumber(Session& session, std::string_view counterFile,
                                std::string_view noun);

}  // namespace torvane::standins
