// The way through the actual-material screens as a small state machine:
// where the user is (a screen and, for the camera, stripping-material and
// ink screens, which of its kind), what the section prompt's answer asks
// for, and where that leads with the rules to apply on the way.
//
// Whether a screen applies to the part is not the machine's business: the
// series passes over a screen that does not apply by moving on from it as
// after ENTER.
#pragma once

#include <string>
#include <vector>

namespace torvane::costing::actbil {

enum class EntryScreenId {
  kOutsideWork = 1,    // extra charges, delivery and outside work
  kCamera,             // operation 1..6, size 1..3
  kStripping,          // stripping items
  kStrippingMaterial,  // material 1..4
  kPlatemaking,        // plate kinds
  kPaper,              // paper sheets
  kInk,                // side 1..2
  kVarnish,            // varnish
  kBinderyFirst,       // bindery slots 1 to 6
  kBinderySecond,      // bindery slots 7 to 12
  kPricing,            // the series is left for pricing and billing
};

// A screen of the series.  `unit` is the camera operation, the stripping
// material or the ink side; `size` the camera size; both 0 elsewhere.
struct EntryPlace {
  EntryScreenId screen = EntryScreenId::kOutsideWork;
  int unit = 0;
  int size = 0;

  bool operator==(const EntryPlace&) const = default;
};

// The section prompt's answers that move.
enum class EntryMove {
  kNext,       // ENTER (or F1, F2, F9 alone) with nothing typed
  kPrevious,   // F5
  kExit,       // ESC
  kEndCamera,  // F9 on a camera screen
};

struct EntryTransition {
  std::vector<int> rules;  // applied in this order before `to`
  EntryPlace to;
};

// Where `move` leads from `at`.  Leaving for pricing by ESC applies the
// rules from the screen's own to the last, each once ("finish from rule
// r"); the moves that pass a rule's step apply it on the way.
EntryTransition NextEntryPlace(const EntryPlace& at, EntryMove move);

// The place as the tests and traces name it: "camera 2.1", "ink 2", ...
std::string EntryPlaceName(const EntryPlace& place);

}  // namespace torvane::costing::actbil
