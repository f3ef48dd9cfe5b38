#include "costing/actbil_entry.h"

#include <cmath>
#include <optional>
#include <string>

#include "costing/actbil_entry_rules.h"
#include "costing/actbil_entry_screens.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"

namespace torvane::costing::actbil {

namespace {

constexpr int kPromptRow = 23;
constexpr std::string_view kSectionKeys =
    "  NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, <ESC>=Exit----->";
constexpr std::string_view kCameraKeys =
    " NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, F9=END CAMERA & PROOFS--->";
constexpr std::string_view kSameAsEstimate = "<ENTER>=NO CHANGE, F2=SAME AS ESTIMATE";

void PrintInColours(ActbilRun& run, int row, int column, std::string_view text, bool swapped) {
  kit::Screen& s = run.screen();
  const std::uint8_t normal = s.Attribute();
  if (swapped) s.SetAttribute(kit::Reversed(normal));
  run.PrintAt(row, column, text);
  s.SetAttribute(normal);
}

int EntryRow(const EntryScreen& s, int entry) { return s.firstRow + entry - 1; }

// A figure in the screen's picture; a blank one clears its columns.
std::string Figure(std::optional<double> value, std::string_view picture) {
  return value ? FormatPicture(*value, picture) : std::string(picture.size(), ' ');
}

// The estimate or the actual column of an entry: side one " / " side two
// on the screens of two sides.
std::string Figures(const EntryContext& c, const EntryScreen& s, int entry, bool actual) {
  auto side = [&](int n) {
    return Figure(actual ? s.actual(c, entry, n) : s.estimate(c, entry, n), s.picture);
  };
  return s.sides == 1 ? side(1) : side(1) + " / " + side(2);
}

// Where side n's value field starts: on the figure of that side.
int SideColumn(const EntryScreen& s, int side) {
  return s.actualColumn + (side - 1) * static_cast<int>(s.picture.size() + 3);
}

void DrawEntryLine(ActbilRun& run, const EntryContext& c, const EntryScreen& s, int entry) {
  if (!s.lineShown(c, entry)) return;
  const int row = EntryRow(s, entry);
  run.PrintAt(row, 1, FormatPicture(entry, "#") + ". " + s.name(c, entry));
  if (s.arrowColumn != 0) {
    run.PrintAt(row, s.arrowColumn, s.arrow);
  } else {
    run.screen().Print(s.arrow);
  }
  run.PrintAt(row, s.estimateColumn, Figures(c, s, entry, false));
  run.PrintAt(row, s.actualColumn, Figures(c, s, entry, true));
}

// The common form of every screen, from its row of the table.
void DrawEntryScreen(ActbilRun& run, const EntryContext& c, const EntryScreen& s) {
  run.ShowJobHeader();
  PrintInColours(run, s.titleRow, 1, s.title(c), true);
  for (const ColumnHead& head : s.heads) {
    PrintInColours(run, head.row, head.column, head.text, head.swapped);
  }
  const int entries = s.entryCount(c);
  for (int entry = 1; entry <= entries; ++entry) DrawEntryLine(run, c, s, entry);
}

void ShowSectionPrompt(ActbilRun& run, const EntryScreen& s) {
  if (s.prompt == SectionPrompt::kCamera) {
    ClearPromptLine(run);
    run.PrintAt(kPromptRow, 1, kCameraKeys);
  } else {
    PromptSectionKeys(run);
  }
}

// The section prompt's answer: a move, or the number of an entry to change.
struct SectionAnswer {
  std::optional<EntryMove> move;
  int entry = 0;
};

SectionAnswer ReadSectionAnswer(ActbilRun& run, const EntryContext& c, const EntryScreen& s) {
  for (;;) {
    ShowSectionPrompt(run, s);
    const InputField f = run.Edit(1);
    if (f.lastKey == kit::kEscKey) return {EntryMove::kExit};
    if (f.f5Pressed != 0) return {EntryMove::kPrevious};
    if (s.prompt == SectionPrompt::kCamera && f.f9Pressed != 0) return {EntryMove::kEndCamera};
    // F1, F2 and F9 alone leave the text empty: the next screen too.
    if (f.fieldText.empty()) return {EntryMove::kNext};
    const double n = NumberFromText(f.fieldText);
    if (n >= 1 && n <= s.entryCount(c) && n == std::floor(n)) {
      const int entry = static_cast<int>(n);
      if (s.numberTaken(c, entry)) return {std::nullopt, entry};
    }
  }
}

// The value fields of a chosen entry, each figure shown again once taken.
void TakeEntryValues(ActbilRun& run, const EntryContext& c, const EntryScreen& s, int entry) {
  PromptSameAsEstimate(run);
  const int row = EntryRow(s, entry);
  for (int side = 1; side <= s.sides; ++side) {
    run.screen().Locate(row, SideColumn(s, side));
    const InputField f = run.Edit(s.valueLength);
    EnterValue(c, s, entry, side, f);
    run.PrintAt(row, s.actualColumn, Figures(c, s, entry, true));
  }
}

EntryMove RunEntryScreen(ActbilRun& run, const EntryContext& c, const EntryTrace& trace) {
  const EntryScreen& s = EntryScreenOf(c.place.screen);
  DrawEntryScreen(run, c, s);
  if (trace.screenShown) trace.screenShown(c.place);
  for (;;) {
    const SectionAnswer answer = ReadSectionAnswer(run, c, s);
    if (answer.move) return *answer.move;
    TakeEntryValues(run, c, s, answer.entry);
  }
}

}  // namespace

void PromptSameAsEstimate(ActbilRun& run, Location where) {
  std::string line = std::string(24, ' ') + std::string(kSameAsEstimate);
  line.resize(70, ' ');
  run.PrintAt(kPromptRow, 1, line, where);
}

void ClearPromptLine(ActbilRun& run, Location where) {
  run.PrintAt(kPromptRow, 1, std::string(79, ' '), where);
}

void PromptSectionKeys(ActbilRun& run, Location where) {
  ClearPromptLine(run, where);
  run.PrintAt(kPromptRow, 1, kSectionKeys, where);
}

void EnterActualMaterials(ActbilRun& run) { EnterActualMaterials(run, EntryTrace{}); }

void EnterActualMaterials(ActbilRun& run, const EntryTrace& trace) {
  EntryPlace at;
  auto follow = [&](const EntryTransition& t) {
    for (int rule : t.rules) {
      ApplyMaterialRule(rule, run.block(), run.ws);
      if (trace.ruleApplied) trace.ruleApplied(rule);
    }
    at = t.to;
  };
  while (at.screen != EntryScreenId::kPricing) {
    const EntryContext c{run.block(), run.ws, at};
    // A screen that does not apply to the part is passed over as after
    // ENTER, with the rules that step applies.
    if (!EntryScreenShown(c)) {
      follow(NextEntryPlace(at, EntryMove::kNext));
      continue;
    }
    follow(NextEntryPlace(at, RunEntryScreen(run, c, trace)));
  }
}

}  // namespace torvane::costing::actbil
