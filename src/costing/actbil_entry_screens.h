// The ten actual-material screens as rows of one table.  Every screen has
// the same form (the job header, a title bar, its column heads, one line
// per entry with the estimate and the actual figure, a section prompt and a
// value field); a row says what fills that form on its screen.  The form
// itself is drawn and read by EnterActualMaterials, once for all.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "costing/actbil_entry_navigation.h"
#include "costing/actbil_working_set.h"
#include "platform/run_error.h"
#include "shared/field_editor.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

// What a screen's figures come from: the shop's rates, the part, and which
// screen of its kind it is.
struct EntryContext {
  const SharedBlock& block;
  CostingWorkingSet& ws;
  EntryPlace place;
};

struct ColumnHead {
  int row = 0;
  int column = 0;
  std::string_view text;
  bool swapped = true;  // in the title bar's swapped colours
};

enum class SectionPrompt {
  kSectionKeys,  // the common prompt, ESC leaves the series
  kCamera,       // the camera screens' own, with F9
};

struct EntryScreen {
  EntryScreenId id{};
  int titleRow = 9;
  std::string (*title)(const EntryContext&) = nullptr;
  std::span<const ColumnHead> heads;
  int firstRow = 11;  // entry n is on row firstRow + n - 1
  int (*entryCount)(const EntryContext&) = nullptr;
  // The entry's name after "n. ", and its arrow: from `arrowColumn`, or
  // right after the name when that is 0.
  std::string (*name)(const EntryContext&, int entry) = nullptr;
  std::string_view arrow;
  int arrowColumn = 0;
  int estimateColumn = 0;
  int actualColumn = 0;
  std::string_view picture;
  // 2: each line holds side one " / " side two, and a chosen entry takes
  // two value fields, side one's and then side two's.
  int sides = 1;
  int valueLength = 0;
  // Counts: a figure is rounded to the nearest whole number, a half to the
  // even one.
  bool wholeActual = false;
  // An entry that does not apply prints as an empty line (it keeps its
  // row); a number is taken only where `numberTaken` says.
  bool (*lineShown)(const EntryContext&, int entry) = nullptr;
  bool (*numberTaken)(const EntryContext&, int entry) = nullptr;
  // The figures as shown, the estimate times the screen's factor; none is
  // a blank column.
  std::optional<double> (*estimate)(const EntryContext&, int entry, int side) = nullptr;
  std::optional<double> (*actual)(const EntryContext&, int entry, int side) = nullptr;
  // Stores a figure given as the screen shows it.
  void (*store)(const EntryContext&, int entry, int side, double shown) = nullptr;
  // F2 where it is not the estimate as shown stored again (paper).
  void (*copyEstimate)(const EntryContext&, int entry, int side) = nullptr;
  bool (*shown)(const EntryContext&) = nullptr;
  SectionPrompt prompt = SectionPrompt::kSectionKeys;
};

// The row of a screen (not kPricing).
const EntryScreen& EntryScreenOf(EntryScreenId id);

// Whether the series shows this screen to the part.
bool EntryScreenShown(const EntryContext& c);

// The value field's result put into the entry: F2 the estimate as shown
// (0 where it is blank), typed text its leading number, nothing typed no
// change.  A figure its actual cannot hold keeps the figure it had.
void EnterValue(const EntryContext& c, const EntryScreen& s, int entry, int side,
                const InputField& field, Location where = Location::Here());

}  // namespace torvane::costing::actbil
