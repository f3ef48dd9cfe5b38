/*
 * Gives the two parameter steps their common ground: reading the pass file and SALES.REC, turning
 * typed text into amounts, taking over quantity ratios, and running the edit-and-confirm loop.
 * RunParameterScreen calls back into its caller; a confirm callback that gets no number from
 * DrawNumber returns false, which leads back to the prompt and not out of the screen. Nothing is
 * kept here between calls: what lasts is in the session and in the block copy the caller passes.
 */
#include "standins/hub_common.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "estimating/estimate_results.h"
#include "estimating/part_block.h"
#include "estimating/pass_file.h"
#include "kit/keyboard.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "runtime/plain_number.h"
#include "shared/chain.h"
#include "shared/customer_files.h"
#include "shared/field_editor.h"
#include "shared/salesman_file.h"
#include "standins/counter_file.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace est = estimating;

constexpr int kConfirmRow = 23;

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

RecordFile OpenPassFileForReading(const Session& session) {
  std::string name = session.block().Text(slot::kPassFileName);
  if (name.empty()) name = est::kPassFileName;
  // The data path is joined to the name as it stands, with no separator added, so the path in the
  // block has to bring its own.
  const PathResolver resolver(session.platform());
  return RecordFile::Open(resolver, session.block().Text(slot::kDataPath) + name,
                          est::kPartRecordLength, ShareMode::kReadDenyWrite,
                          IfMissing::kReadAsEmpty);
}

std::string SalespersonName(const Session& session, int salesman) {
  // Guards the index below: salesman 1 is names[0], and 0 would turn into a huge unsigned index.
  if (salesman < 1 || salesman > shared::kSalesmanCount) return {};
  const PathResolver resolver(session.platform());
  const RecordFile sales = RecordFile::Open(
      resolver, session.block().Text(slot::kDataPath) + "SALES.REC", shared::kSalesmanRecordLength,
      ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  const shared::SalesmanNames names = shared::ReadSalesmanNames(sales);
  return Trimmed(names.names[static_cast<std::size_t>(salesman - 1)]);
}

std::optional<double> TypedAmount(const std::string& text) {
  try {
    const double value = NumberFromText(text);
    // The second test is negated so that NaN, which fails both comparisons, is refused as well.
    // The limit lies just below the largest single, about 3.4e38, so an accepted amount still fits
    // one.
    if (value < 0 || !(std::fabs(value) <= 3.0e38)) return std::nullopt;
    return value;
  } catch (const RunError& e) {
    // Overflow counts as a wrong answer; another error goes on to the caller.
    if (e.number() == err::kOverflow) return std::nullopt;
    throw;
  }
}

std::array<float, 4> RatiosHandedOn(const Session& session, SharedBlock& work) {
  // Indexed by part number; element 0 is filler.
  std::array<float, 4> ratio{1, 1, 1, 1};
  const std::string& from = session.handedOverBy();
  if (::strcasecmp(from.c_str(), "CALCKAV") == 0 &&
      work.storedLength() >= est::results::kQuantityRatio.End()) {
    // Takes the larger length so that a block already declared longer is not cut short.
    work.Declare(std::max(work.declaredLength(), est::results::kQuantityRatio.End()));
    for (std::size_t p = 1; p <= 3; ++p) {
      const float r = work.Float32(est::results::kQuantityRatio, p);
      // A ratio of 0 is kept, as a quantity may have been set to 0; a negative, infinite or NaN
      // one becomes 1.
      ratio[p] = std::isfinite(r) && r >= 0 ? r : 1.0f;
    }
  }
  return ratio;
}

bool FieldAnswered(Session& session, bool taken, bool yesOrNo) {
  ShowMessage(session, taken ? "" : yesOrNo ? "ANSWER Y OR N" : "ENTER A NUMBER OF 0 OR MORE");
  return taken;
}

namespace {

enum class Confirm { kYes, kAgain, kEscape };

Confirm AskToConfirm(Session& session, std::string_view prompt) {
  kit::Screen& screen = session.screen();
  screen.Locate(kConfirmRow, 10);
  screen.Print(prompt);
  InputField field;
  field.fieldLength = 1;
  EditInputField(session.console(), FieldEditorVariantOf("CALCKAV"), field);
  screen.Locate(kConfirmRow, 1);
  screen.Print(std::string(kit::kColumns - 1, ' '));
  // Tested before the text, so a Y followed by ESC still leaves.
  if (field.lastKey == kit::kEscKey) return Confirm::kEscape;
  return field.fieldText == "Y" ? Confirm::kYes : Confirm::kAgain;
}

}  // namespace

void RunParameterScreen(Session& session, std::string_view prompt,
                        const std::function<bool()>& editFields,
                        const std::function<bool()>& confirmed) {
  // The outer loop repeats the fields, the inner one just the prompt. Both count on ChainToProgram
  // not returning: an ESC at the prompt would otherwise run on into `confirmed`.
  for (;;) {
    if (!editFields()) ChainToProgram(session, "BIDMENU");
    for (;;) {
      const Confirm answer = AskToConfirm(session, prompt);
      if (answer == Confirm::kEscape) ChainToProgram(session, "BIDMENU");
      if (answer == Confirm::kAgain) break;
      if (confirmed()) return;
    }
  }
}

std::optional<float> DrawNumber(Session& session, std::string_view counterFile,
                                std::string_view noun) {
  const PathResolver resolver(session.platform());
  const std::string what(noun);
  // About two seconds for another workstation that is drawing a number.
  const auto patience = std::chrono::milliseconds(
      static_cast<long>(std::lround(2000 * std::max(0.0, session.platform().pauseScale))));
  // The wait follows the platform's pause scale: 0.5 gives 1000 ms, and a negative scale counts as
  // 0.
  try {
    const CounterDraw draw = DrawNumberFromCounter(
        resolver, session.block().Text(slot::kDataPath) + std::string(counterFile), patience);
    switch (draw.outcome) {
      case CounterDraw::Outcome::kDrawn:
        return draw.number;
      case CounterDraw::Outcome::kHeldElsewhere:
        ShowMessage(session, "ANOTHER WORKSTATION IS DRAWING A " + what + " NUMBER - TRY AGAIN");
        return std::nullopt;
      case CounterDraw::Outcome::kNotACount:
        // No blank after HOLDS: the number's text brings its own in front.
        ShowMessage(session, std::string(counterFile) + " HOLDS" +
                                 SingleText(Single(double{draw.found})) + ", NOT A " + what +
                                 " NUMBER - NONE DRAWN");
        return std::nullopt;
    }
  } catch (const RunError& e) {
    ShowMessage(session,
                "NO " + what + " NUMBER COULD BE DRAWN (ERROR " + std::to_string(e.number()) + ")");
  }
  return std::nullopt;
}

}  // namespace torvane::standins
