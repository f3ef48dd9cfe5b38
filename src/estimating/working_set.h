// The working set of the price calculation: a converted copy of the part
// block's fields that the cost centres use, under the part block's names,
// and the side values the centres hand on to each other while a part is
// costed.  The centres read only this, never the pass file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::estimating {

inline constexpr int kBinderySlots = 12;
inline constexpr int kOutsideItems = 7;
inline constexpr int kOperationFlagDigits = 50;

struct WorkingBinderySlot {
  std::array<double, 3> stepCounts{};
  Single hoursDivisor;  // the stored hundredths / 100
  std::array<Single, 3> stepQuantities{};
  double itemDivisor = 0;
  Single thirdMethodFactor;
  double spoilagePercent = 0;
  double binderyOperation = 0;  // 0 = empty slot
};

struct WorkingOutsideItem {
  char itemClass = 0;  // first byte: "O", "E", "D" or anything else
  char scaleFlag = 0;  // second byte
  Single amount;
  std::string itemText;  // bytes 10-29, kept for the quote's printout
};

// Values the centres hand on to later centres of the same part.
struct PartSideValues {
  double partSpoilage = 0;            // bindery -> paper
  double strippingCount = 0;          // camera -> plates line
  std::array<double, 3> runPlates{};  // [run 1..2] press run -> paper
  std::array<double, 4> plateSets{};  // [size 1..3] plate sets -> paper, plates
  Single stockSheets;                 // paper stock line -> results
  Single paperPriceUsed;              // price per 1000 the paper line used
  Single stockPriceFactor;            // the stock lookup's factor, 0 = none
  // The paper block of run 1, which run 2's press-time line reuses: the
  // spoilage sheets S, the make-ready sheets M and the ink-class weights.
  Single spoilageSheets;
  Single makeReadySheets;
  Single inkWeight1;
  Single inkWeight2;
};

struct PartWorkingSet {
  int part = 0;  // 1..3, the part loaded last

  // ---- record k=1 ----
  std::string partDescription;
  Single quantity;
  int finishedWidth = 0;   // hundredths
  int finishedLength = 0;  // hundredths
  int jobClass = 0;
  std::array<int, 6> partSettings{};  // [1] is the repeat factor
  double stockWidth = 0;              // thousandths of an inch
  double stockLength = 0;
  double unitFactor = 0;
  Single paperPrice;
  Single stockItemNumber;
  std::string stockDescription;
  std::string headerFlag;
  double sheetsPerStockSheet = 0;
  double copiesPerSheet = 0;
  double sheetWidth = 0;   // thousandths of an inch
  double sheetLength = 0;  // thousandths of an inch
  int runEfficiencyPercent = 0;
  double pressNumber1 = 0;
  double pressNumber2 = 0;
  int discountPercent = 0;
  int partCount = 0;
  std::string jobTitle;
  int partNumber = 0;

  // ---- record k=2 ----
  std::array<int, 3> typesettingUnits{};
  std::array<std::array<double, 3>, 6> cameraFactors{};  // [op-1][size-1], tenths
  // [op-1][size-1][item-1]; operations 1-4 from k=2, 5-6 from k=3
  std::array<std::array<std::array<double, 6>, 3>, 6> cameraWork{};
  std::array<double, 6> cameraCounts{};
  std::array<std::array<int, 3>, 2> plateSetCounts{};  // [run-1][size-1]
  int extraPlateSets = 0;
  int plateSpeedTenths = 0;
  int inkFactor = 0;
  char sidesCode1 = 0;  // first character: the backed side of the ink
  char sidesCode2 = 0;  // second character: the sides of the plates
  char inkClass1 = 0;
  char inkClass2 = 0;

  // ---- record k=3 ----
  std::array<std::array<int, 4>, 2> plateKindCounts{};  // [run-1][kind-1]
  int stripHundredths = 0;
  std::array<std::string, 2> runCode;                        // two characters each
  std::array<std::array<std::string, 6>, 2> inkCodes;        // [run-1][ink-1]
  std::array<std::array<std::string, 6>, 2> inkColourNames;  // [run-1][ink-1]
  std::array<int, 2> inkCount{};                             // colours of run 1, 2

  // ---- records k=4 and k=5 ----
  std::array<WorkingBinderySlot, kBinderySlots> binderySlots{};
  std::array<int, 4> overtimePercent{};
  std::string singleRunFlag;
  // Flag digits per part [part 0..3][digit 1..50]; element 0 not used.
  std::array<std::array<int, kOperationFlagDigits + 1>, 4> operationFlags{};
  std::array<Single, 2> extraRunHours{};  // runs 1, 2: stored hundredths / 100

  // ---- record k=6 ----
  std::array<std::array<double, 6>, 4> maskCounts{};  // [mask-1][item-1]
  std::array<int, 16> strippingCounts{};

  // ---- record k=7 ----
  std::array<WorkingOutsideItem, kOutsideItems> items{};
  double stepRepeatKind = 0;
  int stepRepeatSteps = 0;
  std::array<double, 2> stepRepeatPlates{};

  // ---- computed while costing ----
  PartSideValues side;

  // ---- checked access, 1-based as the rules name them (else error 9) ----
  int repeatFactor() const { return partSettings[1]; }
  // Flag digit j (1..50) of the loaded part.
  int Flag(int j, Location where = Location::Here()) const;
  const WorkingBinderySlot& Slot(int s, Location where = Location::Here()) const;
  const WorkingOutsideItem& Item(int i, Location where = Location::Here()) const;
  // W(n, s, j), F(n, s), N(r, m), K(r, k), C(m, j), strippingCounts[i].
  double CameraWork(int op, int size, int item, Location where = Location::Here()) const;
  double CameraFactor(int op, int size, Location where = Location::Here()) const;
  int PlateSetCount(int run, int size, Location where = Location::Here()) const;
  int PlateKindCount(int run, int kind, Location where = Location::Here()) const;
  double MaskCount(int mask, int item, Location where = Location::Here()) const;
  int StrippingCount(int i, Location where = Location::Here()) const;
  // c(r), u(r) (1 when the run code sorts above two blanks) and e(r) = c + u.
  int Colours(int run, Location where = Location::Here()) const;
  int RunCodeFlag(int run, Location where = Location::Here()) const;
  int SideUnits(int run, Location where = Location::Here()) const;
  double RunPlates(int run, Location where = Location::Here()) const;
  double PlateSets(int size, Location where = Location::Here()) const;
};

// True when `code` sorts above two blanks (a blank or NUL-filled code is
// no ink), comparing bytes as unsigned.
bool IsInkCode(const std::string& code);

}  // namespace torvane::estimating
