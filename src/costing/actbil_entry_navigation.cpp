/*
 * Works out where an answer at the section prompt leads and which material rules have to run on
 * the way, without touching any quantities itself. NextEntryPlace switches on the current screen;
 * the series then applies the returned rules in order and moves to the returned place, until that
 * place is pricing. Going forward, a rule hangs on the step that leaves its group of screens, when
 * the group's last quantity has been taken. Leaving early goes through FinishFromRule instead,
 * which applies that rule and the later ones in one go.
 */
#include "costing/actbil_entry_navigation.h"

#include "costing/actbil_entry_rules.h"
#include "costing/actbil_working_set.h"

namespace torvane::costing::actbil {

namespace {

using S = EntryScreenId;

// CameraRule sums the same three sizes, so the two must change together.
constexpr int kCameraSizes = 3;

EntryPlace At(S screen, int unit = 0, int size = 0) { return {screen, unit, size}; }

const EntryPlace kPricing = At(S::kPricing);
const EntryPlace kCameraStart = At(S::kCamera, 1, 1);

EntryTransition Go(EntryPlace to) { return {{}, to}; }
EntryTransition Go(std::vector<int> rules, EntryPlace to) { return {std::move(rules), to}; }

// Rules r to the last, each once, and then pricing and billing.
EntryTransition FinishFromRule(int r) {
  // From rule 3 this gives 3, 4, 5. The rising order matters: ink sets slot 13 and varnish then
  // adds to it.
  std::vector<int> rules;
  for (int q = r; q <= kVarnishRule; ++q) rules.push_back(q);
  return {rules, kPricing};
}

// Sizes run inside operations: ENTER leads from 2.1 to 2.2 and 2.3, then to 3.1.
EntryTransition FromCamera(const EntryPlace& at, EntryMove move) {
  const int op = at.unit;
  const int size = at.size;
  switch (move) {
    case EntryMove::kNext:
      if (size < kCameraSizes) return Go(At(S::kCamera, op, size + 1));
      if (op < kCameraOperations) return Go(At(S::kCamera, op + 1, 1));
      return Go({kCameraRule}, At(S::kStripping));
    case EntryMove::kEndCamera:
      // The rule still sums every operation, so the screens skipped by F9 count with the
      // quantities they already hold.
      return Go({kCameraRule}, At(S::kStripping));
    case EntryMove::kPrevious:
      // A size or operation passed over on the way back moves on as after
      // ENTER, so it brings the current screen again.
      if (size > 1) return Go(At(S::kCamera, op, size - 1));
      // Going back from 2.1 leads to 1.1, not to 1.3.
      if (op > 1) return Go(At(S::kCamera, op - 1, 1));
      return Go(At(S::kOutsideWork));
    case EntryMove::kExit:
      break;
  }
  return FinishFromRule(kCameraRule);
}

}  // namespace

EntryTransition NextEntryPlace(const EntryPlace& at, EntryMove move) {
  // Only the camera prompt gives kEndCamera; on other screens it would count as ENTER.
  const bool next = move == EntryMove::kNext || move == EntryMove::kEndCamera;
  const bool previous = move == EntryMove::kPrevious;
  switch (at.screen) {
    case S::kOutsideWork:
      if (next) return Go(kCameraStart);
      if (previous) return Go(kPricing);  // no rule: the loaded amounts stand
      return FinishFromRule(kCameraRule);
    case S::kCamera:
      return FromCamera(at, move);
    case S::kStripping:
      if (next) return Go(At(S::kStrippingMaterial, 1));
      if (previous) return Go(kCameraStart);
      return FinishFromRule(kStrippingRule);
    case S::kStrippingMaterial:
      if (next) {
        if (at.unit < kStrippingMaterials) return Go(At(S::kStrippingMaterial, at.unit + 1));
        return Go({kStrippingRule}, At(S::kPlatemaking));
      }
      if (previous) return Go(At(S::kStripping));
      return FinishFromRule(kStrippingRule);
    case S::kPlatemaking:
      if (next) return Go({kPlateRule}, At(S::kPaper));
      // The plate rule runs on the way back too; it starts from 0, so running it again does no
      // harm.
      if (previous) return Go({kPlateRule}, kCameraStart);
      return FinishFromRule(kPlateRule);
    case S::kPaper:
      if (next) return Go(At(S::kInk, 1));
      if (previous) return Go(At(S::kPlatemaking));
      // Paper has no rule, as its screen writes the amount straight into its slot.
      return FinishFromRule(kInkRule);
    case S::kInk:
      if (next) {
        if (at.unit < kRuns) return Go(At(S::kInk, at.unit + 1));
        // Rule 4 sets the ink slot from 0, so a varnish added when the
        // varnish step was left before is not counted twice.
        return Go({kInkRule}, At(S::kVarnish));
      }
      if (previous) return Go(At(S::kPaper));
      return FinishFromRule(kInkRule);
    case S::kVarnish:
      if (next) return Go({kVarnishRule}, At(S::kBinderyFirst));
      if (previous) return Go(At(S::kInk, 1));
      return FinishFromRule(kVarnishRule);
    case S::kBinderyFirst:
      if (next) return Go(At(S::kBinderySecond));
      if (previous) return Go(At(S::kPaper));
      // The step from varnish has already added the varnish, so applying rule 5 here would count
      // it twice.
      return Go(kPricing);
    case S::kBinderySecond:
      if (previous) return Go(At(S::kBinderyFirst));
      return Go(kPricing);
    case S::kPricing:
      break;
  }
  return Go(kPricing);
}

std::string EntryPlaceName(const EntryPlace& place) {
  switch (place.screen) {
    case S::kOutsideWork:
      return "outside work";
    case S::kCamera:
      return "camera " + std::to_string(place.unit) + "." + std::to_string(place.size);
    case S::kStripping:
      return "stripping";
    case S::kStrippingMaterial:
      return "stripping material " + std::to_string(place.unit);
    case S::kPlatemaking:
      return "platemaking";
    case S::kPaper:
      return "paper";
    case S::kInk:
      return "ink " + std::to_string(place.unit);
    case S::kVarnish:
      return "varnish";
    case S::kBinderyFirst:
      return "bindery 1";
    case S::kBinderySecond:
      return "bindery 2";
    case S::kPricing:
      break;
  }
  return "pricing";
}

}  // namespace torvane::costing::actbil
