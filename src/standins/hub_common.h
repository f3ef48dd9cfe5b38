// What HUBMENU's steps before JOB and QUOTE share: the estimate's pass file
// read without holding it, the salesperson's name, typed amounts, the
// confirmation prompt and the number drawn from a counter.
#pragma once

#include <array>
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

// `prompt` at row 23, a one-character answer: "Y" confirms, ESC leaves,
// anything else goes through the fields again.
enum class Confirm { kYes, kAgain, kEscape };
Confirm AskToConfirm(Session& session, std::string_view prompt);

// The next number of the counter `counterFile` under the data path, or
// nothing when none could be drawn (the screen's message line says why,
// naming the number as `noun`: "JOB", "QUOTE").
std::optional<float> DrawNumber(Session& session, std::string_view counterFile,
                                std::string_view noun);

}  // namespace torvane::standins
