// The ticket's sections in the order of the work: typesetting, camera,
// stripping, plates, ink, press runs, paper, bindery and the other
// charges.  Each takes its figures from the part's cost lines and working
// set as the calculation left them, and its names from the rate files
// (read shared) and the block.
#include <cstddef>
#include <string>

#include "documents/job_ticket_parameters.h"
#include "documents/programs/job_ticket_print.h"
#include "estimating/calc_rules.h"
#include "estimating/centre_common.h"
#include "estimating/rate_files.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"

namespace torvane::documents {

using namespace jobparams;
using namespace ticket_text;
using estimating::CostLine;
using estimating::IsInkCode;

namespace {

std::string Plain(double value) { return PlainSingle(Single(value)); }

// Sums of two runs' figures are held as the singles the ticket prints.
Single BothRuns(const estimating::PartResults& r, int line, Single CostLine::*figure) {
  // Both figures are widened to double for the addition, and the sum is narrowed to single once,
  // on return.
  return double(r.PressLine(1, line).*figure) + double(r.PressLine(2, line).*figure);
}

// Positions of the cost lines within one press run; the same number serves run 1 and run 2 in
// PressLine.
constexpr int kStrippingLine = 2, kPlateSetLine = 1, kInkLine = 3, kPaperLine = 4,
              kPressTimeLine = 5;

}  // namespace

double TicketPrint::Multiplier(int flag) const { return estimating::RepeatWhenZero(ws_, flag); }

RecordFile TicketPrint::OpenShared(const estimating::RateFileSpec& spec) const {
  return estimating::OpenRateFile(resolver_, dataPath_, spec, ShareMode::kReadShared);
}

// ---- typesetting ----

void TicketPrint::Typesetting() {
  // The three kinds are numbered from 1 as their cost lines are, the array from 0.
  const auto units = [&](int kind) {
    return ws_.typesettingUnits[static_cast<std::size_t>(kind - 1)];
  };
  const double totals =
      double(lines_.Line(1).total) + double(lines_.Line(2).total) + double(lines_.Line(3).total);
  // Only the empty-section switch drops the whole section. With just the zero-line switch set, the
  // column heading and the closing rule print even when no line stands between them.
  if (options_.omitsEmptySections && totals == 0) return;
  out_.ColumnHeading();
  // This line gives way to either switch, the next two only to the zero-line one. With
  // omitsEmptySections alone and some layout cost, zero typesetting units drop this line while
  // LAYOUTS and PASTE-UPS both print.
  if (!(options_.omitsAny() && units(1) == 0)) {
    out_.Text("TYPESETTING:");
    out_.Hours("TYPESETTING", lines_.Line(1).hours);
    // Hours counts its own line; this adds the one for the label, which already reaches past the
    // column where Hours begins.
    out_.Count(1);
  }
  if (!(options_.omitsZeroLines && units(2) == 0)) out_.Hours("LAYOUTS", lines_.Line(2).hours);
  if (!(options_.omitsZeroLines && units(3) == 0)) out_.Hours("PASTE-UPS", lines_.Line(3).hours);
  out_.Rule('-');
  out_.Count(1);
}

// ---- camera ----

void TicketPrint::Camera() {
  const RecordFile file = OpenShared(estimating::kCameraRateFile);
  for (int c = 1; c <= estimating::kCameraOperations; ++c) {
    const CostLine& line = lines_.CameraOperation(c);
    // Tested before the rate record is read, so an operation left out costs no file access.
    if (options_.omitsAny() && line.materials == 0) continue;
    const estimating::CameraRateRecord rate = estimating::ReadCameraRate(file, c);
    // An empty camera file reads as NUL names: no operation, as a blank one.
    if (IsBlankName(rate.operationName)) continue;
    out_.Line(rate.operationName);
    out_.Count(1);

    // Size changes and worked sizes carry separate repeat flags, so one may be multiplied by the
    // repeat factor while the other is not.
    const double changes = ws_.cameraCounts[static_cast<std::size_t>(c - 1)];
    if (!(options_.omitsZeroLines && changes == 0)) {
      out_.Column(10);
      out_.Text("NUMBER SIZE CHANGES....");
      out_.Quantity(changes * Multiplier(estimating::flag_digit::CameraCount(c)));
    }
    for (int s = 1; s <= 3; ++s) {
      const std::string& sizeName = rate.sizeName[static_cast<std::size_t>(s - 1)];
      if (IsBlankName(sizeName)) continue;
      const double multiplier = Multiplier(estimating::flag_digit::CameraWork(c, s));
      for (int k = 1; k <= 6; ++k) {
        const double quantity = ws_.CameraWork(c, s, k);
        // Each size group holds six widths followed by their six lengths: for k = 2 the width is
        // entry 2 and the length entry 8.
        const Single width = rate.Time(s, k);
        const Single length = rate.Time(s, 6 + k);
        // A size lacking a width or a length is skipped whatever the switches say; a zero quantity
        // only when zero lines are omitted.
        if ((options_.omitsZeroLines && quantity == 0) || width == 0 || length == 0) continue;
        out_.Column(10);
        out_.Text(sizeName + " - " + PlainSingle(width) + " x " + PlainSingle(length) + ".......");
        out_.Quantity(quantity * multiplier);
      }
    }
    out_.BlankLine();
    out_.Hours(rate.operationName, line.hours);
    out_.Rule('-');
    // The blank line and the rule; Hours has counted itself.
    out_.Count(2);
  }
}

// ---- stripping ----

void TicketPrint::Stripping() {
  // A part without stripping cost in either run has no section, whatever the switches. Cost in one
  // run is enough to print it, and the hours below are the sum of both.
  if (lines_.PressLine(1, kStrippingLine).total == 0 &&
      lines_.PressLine(2, kStrippingLine).total == 0) {
    return;
  }
  const double multiplier = Multiplier(estimating::flag_digit::kPlates);
  out_.Line("STRIPPING:");
  out_.Count(1);
  for (int side = 1; side <= 2; ++side) {
    for (int m = 1; m <= 4; ++m) {
      const int count = ws_.PlateKindCount(side, m);
      const std::string name = block_.Text(kMaskName, static_cast<std::size_t>(m));
      // An empty mask name drops the line even when its count is not zero.
      if ((options_.omitsZeroLines && count == 0) || name.empty()) continue;
      out_.Column(10);
      out_.Text("NUMBER " + name + " MASKS SIDE " + Plain(side) + "...");
      out_.Quantity(count * multiplier);
    }
  }
  MaskSizes();
  out_.BlankLine();
  out_.Hours("STRIPPING", BothRuns(lines_, kStrippingLine, &CostLine::hours));
  out_.Rule('-');
  out_.Count(2);
}

void TicketPrint::MaskSizes() {
  const RecordFile file = OpenShared(estimating::kMaskMaterialFile);
  for (int m = 1; m <= 4; ++m) {
    const estimating::MaskMaterialRecord mask = estimating::ReadMaskMaterial(file, m);
    // A missing mask file reads as NUL names, as an empty camera file does.
    if (IsBlankName(mask.maskName)) continue;
    // Keeps the mask's name to one heading, printed when the first size passes the zero-line test;
    // a mask with no such size prints no name.
    bool named = false;
    for (int j = 1; j <= 6; ++j) {
      const double count = ws_.MaskCount(m, j);
      if (options_.omitsZeroLines && count == 0) continue;
      if (!named) {
        out_.Line(mask.maskName + ": ");
        out_.Count(1);
        named = true;
      }
      const double multiplier = Multiplier(estimating::flag_digit::Mask(m));
      const auto i = static_cast<std::size_t>(j - 1);
      // Mask sizes are stored in hundredths: 1050 prints as 10.5.
      const Single width = mask.maskWidth[i] / 100.0;
      const Single length = mask.maskLength[i] / 100.0;
      // Passes over a slot with no size entered, where width and length are both 0.
      if (!(double(width) + double(length) > 0)) continue;
      out_.Column(15);
      out_.Text(PlainSingle(width) + "  x  " + PlainSingle(length) + "........");
      out_.Quantity(count * multiplier);
    }
  }
}

// ---- plates ----

void TicketPrint::Plates() {
  // The platemaking of the job file's centre: the plate-set lines' hours
  // without the step-and-repeat programming they include.
  const Single hours =
      double(lines_.PressLine(1, kPlateSetLine).hours) - double(lines_.stepRepeatHours[1]) +
      double(lines_.PressLine(2, kPlateSetLine).hours) - double(lines_.stepRepeatHours[2]);
  // Tests the hours after the programming time is taken off. With either switch on, a part whose
  // only plate-set time is programming loses the section, its step-and-repeat lines included.
  if (options_.omitsAny() && hours == 0) return;
  out_.Line("PLATES: (Extra Sets Listed After *)");
  const double multiplier = Multiplier(estimating::flag_digit::kPressLine1AndPaper);
  // Holds the number of the plate size used for step and repeat; the loop compares it with k, so
  // the extra lines follow that size alone.
  const Single stepRepeatSize = block_.Float32(kStepRepeatRates, StepRepeatIndex(10));
  for (int k = 1; k <= 3; ++k) {
    const std::string name = block_.Text(kPlateName, static_cast<std::size_t>(k));
    for (int side = 1; side <= 2; ++side) {
      const int sets = ws_.PlateSetCount(side, k);
      if ((options_.omitsZeroLines && sets == 0) || name.empty()) continue;
      out_.Column(10);
      out_.Text("# " + name + " PLATES SIDE" + Plain(side));
      const double runLength = block_.Float32(kPlateSetRates, static_cast<std::size_t>(k));
      double quantity = 0;
      // With no run length entered, the division is skipped and the line shows a quantity of 0.
      if (runLength > 0) {
        const double extra =
            Int(CheckedDivide(ratio_ * ws_.quantity, runLength * ws_.copiesPerSheet));
        // One set lasts runLength sheets. For 50,000 pieces 2 up and a run length of 10,000,
        // 50,000 / 20,000 = 2.5 gives 2 extra sets, so 4 plates become 4 * 3 = 12 with (*2) beside
        // the name.
        quantity = sets * (extra + 1);
        if (extra > 0) out_.Text("(*" + Plain(extra) + ")");
      }
      out_.Quantity(quantity * multiplier);
      // Reached only for a side whose plate line was printed; when zero lines are omitted, a side
      // without sets shows no step-and-repeat lines either.
      if (k == stepRepeatSize) StepRepeatLines(side, name);
    }
  }
  out_.BlankLine();
  out_.Hours("PLATEMAKING", hours);
  out_.Rule('-');
  out_.Count(2);
}

void TicketPrint::StepRepeatLines(int side, const std::string& plateName) {
  static constexpr std::string_view kDifficulty[] = {"EASY", "AVERAGE", "DIFFICULT"};
  // The kind and the number of steps belong to the part, not to a side, so they print with side 1
  // only. The plate count further down is kept per side.
  if (side == 1 && ws_.stepRepeatKind > 0) {
    out_.Column(5);
    out_.Text("STEP & REPEAT PROGRAMMING = ");
    // A kind the entry screens do not give prints no word.
    const double kind = ws_.stepRepeatKind;
    // The kind is a floating figure, so it is matched against whole values before it becomes an
    // index; 1.5 or 4 can then never reach the table of three words.
    if (kind == 1 || kind == 2 || kind == 3) out_.Text(kDifficulty[static_cast<int>(kind) - 1]);
    out_.EndLine();
  }
  if (side == 1 && ws_.stepRepeatSteps > 0) {
    out_.Column(5);
    out_.Line("NUMBER STEPS FOR STEP & REPEAT = " + Plain(ws_.stepRepeatSteps));
  }
  const double plates = ws_.stepRepeatPlates[static_cast<std::size_t>(side - 1)];
  if (plates > 0) {
    out_.Column(5);
    out_.Line("QTY." + plateName + " PLATES THIS SIDE STEP & REPEAT = " + Plain(plates));
  }
}

// ---- ink ----

const estimating::PressRateRecord& TicketPrint::SidePress(int side) const {
  // Both sides of a part printed in one run are on run 1's press.
  return lines_.runPress[static_cast<std::size_t>(plan_.singleRun == 1 ? 1 : side)];
}

void TicketPrint::Ink() {
  // Without ink cost in either run the whole section is left out, the varnish and drier lines
  // included, since they print from here.
  if (lines_.PressLine(1, kInkLine).materials == 0 &&
      lines_.PressLine(2, kInkLine).materials == 0) {
    return;
  }
  // Total area of the press sheets. Width and length are in thousandths, hence the 1,000,000:
  // 10,000 pieces 2 up at a ratio of 1 on a 19000 by 25000 sheet are 5,000 sheets of 475, or
  // 2,375,000.
  const Single sheetArea = CheckedDivide(ratio_, ws_.copiesPerSheet * 1000000) * ws_.quantity *
                           ws_.sheetWidth * ws_.sheetLength;
  for (int side = 1; side <= 2; ++side) InkSide(side, sheetArea);
  VarnishAndDriers();
  out_.Rule('-');
  out_.Count(1);
}

void TicketPrint::InkSide(int side, double sheetArea) {
  const auto s = static_cast<std::size_t>(side - 1);
  const std::string& runCode = ws_.runCode[s];
  const auto& codes = ws_.inkCodes[s];
  bool anyInk = false;
  for (const std::string& code : codes) anyInk = anyInk || IsInkCode(code);
  // A side prints its heading if the run code or at least one of its ink codes is an ink;
  // otherwise nothing appears for it.
  if (!IsInkCode(runCode) && !anyInk) return;
  out_.Line("INK - SIDE " + Plain(side) + ":");

  const estimating::PressParameters& rates = run_.calculation().pressParameters();
  const double inkFactor = ws_.inkFactor;
  const double repeat = ws_.repeatFactor();
  // The letter of a code picks a coverage factor, its digit a rate; a code
  // that picks none, or a rate of 0, is the calculation's "no ink": 0.00
  // here too rather than a division by zero.
  const auto letter = [](const std::string& code) { return code.size() >= 2 ? code[1] : '\0'; };
  // A code of one character has a NUL for its letter and fails this range, so it shows 0.00
  // pounds.
  const auto hasLetter = [&](const std::string& code) {
    return letter(code) >= 'A' && letter(code) <= 'J';
  };
  if (IsInkCode(runCode)) {
    const int d = estimating::CodeDigit(runCode);
    double pounds = 0;
    // The digit is checked against the four run code divisors before it is used as an index.
    if (d >= 1 && d <= 4 && hasLetter(runCode)) {
      const double divisor = rates.ink.runCodeDivisor[static_cast<std::size_t>(d - 1)];
      if (divisor != 0) {
        // Coverage 0.5, ink factor 1, no repeat and a divisor of 250 on an area of 2,375,000 give
        // 0.5 / 250,000 * 2,375,000 = 4.75 pounds.
        pounds = rates.CoverageFactor(letter(runCode)) * inkFactor * repeat / (divisor * 1000) *
                 sheetArea;
      }
    }
    out_.Column(10);
    out_.Text("BLACK INK - LBS. USED.......");
    out_.Value(pounds);
  }
  // Taken from the press that prints this side and added to each ink that has a usable rate. It is
  // a fixed amount, not scaled by area or repeat factor, and the black ink above goes without it.
  const double makeReady = SidePress(side).Parameter(35);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    if (!IsInkCode(code)) continue;
    const int d = estimating::CodeDigit(code);
    double pounds = 0;
    // The colour inks have eight mileage rates, against four divisors for the run code.
    if (d >= 1 && d <= 8 && hasLetter(code)) {
      const double mileage = rates.ink.inkMileage[static_cast<std::size_t>(d - 1)];
      if (mileage != 0) {
        pounds =
            repeat / mileage * (rates.CoverageFactor(letter(code)) * inkFactor / 1000) * sheetArea +
            makeReady;
      }
    }
    out_.Column(10);
    // The name comes from the same slot as the code, so a slot skipped for having no ink does not
    // shift the names after it.
    out_.Text(ws_.inkColourNames[s][i] + " INK - LBS. USED.......");
    out_.Value(pounds);
  }
}

void TicketPrint::VarnishAndDriers() {
  // The ticket reads the sides code its own way: the second character is
  // the varnish, the first the driers.
  const char varnish = ws_.sidesCode2;
  const char driers = ws_.sidesCode1;
  // The count goes by the code not being N, whereas a line prints only for 1, 2 or B. Any other
  // code uses up a counted line without printing one.
  if (varnish != 'N') out_.Count(1);
  if (driers != 'N') out_.Count(1);
  const auto print = [&](std::string_view what, char code) {
    if (code != '1' && code != '2' && code != 'B') return;
    out_.Line(std::string(what) +
              (code == 'B' ? std::string("BOTH SIDES") : "SIDE " + std::string(1, code)));
  };
  print("VARNISH -- ", varnish);
  print("DRIERS REQUIRED -- ", driers);
}

// ---- press runs ----

void TicketPrint::PressRuns() {
  for (int run = 1; run <= 2; ++run) {
    const CostLine& time = lines_.PressLine(run, kPressTimeLine);
    // A run without press time prints nothing, which is how a part done in one run gets a single
    // press block.
    if (time.hours == 0) continue;
    const auto r = static_cast<std::size_t>(run);
    out_.Line("PRESS: - " + lines_.runPressName[r].value_or("") +
              " - NUMBER OF PASSES=" + Plain(ws_.RunPlates(run)));
    out_.Count(2);
    // A perfector prints both sides of a one-run part in one pass: the
    // plate count took the larger side.
    if (lines_.runPress[r].Parameter(29) != 0 && plan_.singleRun == 1 && ws_.SideUnits(1) > 0 &&
        ws_.SideUnits(2) > 0) {
      out_.Line("   PRESS RUN AS PERFECTOR");
      out_.Count(1);
    }
    // The press and press name tables are indexed by run number; this one starts at 0, hence r -
    // 1.
    if (ws_.extraRunHours[r - 1] > 0) {
      out_.Line("   ADD'L DOWNTIME PRESS");
      out_.Count(1);
    }
    out_.BlankLine();
    out_.Hours("PRESS", time.hours);
    out_.Rule('-');
  }
}

// ---- paper ----

void TicketPrint::Paper() {
  // Run 1's paper cost alone decides whether the section prints.
  if (lines_.PressLine(1, kPaperLine).materials == 0) return;
  // Stock sizes are in thousandths here, unlike the hundredths of the finished size: 25000 prints
  // as 25.
  out_.Line(ws_.stockDescription + " " + Plain(ws_.stockWidth / 1000) + " x " +
            Plain(ws_.stockLength / 1000) + "  CUT " + Plain(ws_.sheetsPerStockSheet) +
            " OUT, RUN " + Plain(ws_.copiesPerSheet) + " UP");
  out_.Count(1);
  // The cut is named only when a stock sheet yields more than one press sheet. An empty flag, or a
  // letter other than A, B or C, leaves the label with no words after it.
  if (ws_.sheetsPerStockSheet > 1) {
    const char grain = ws_.headerFlag.empty() ? '\0' : ws_.headerFlag[0];
    out_.Column(5);
    out_.Line(std::string("PAPER CUT: ") + (grain == 'A'   ? "WITH THE GRAIN"
                                            : grain == 'B' ? "CROSS GRAIN"
                                            : grain == 'C' ? "DUTCH"
                                                           : ""));
    out_.Count(1);
  }
  if (ws_.stockItemNumber > 0) {
    out_.Column(5);
    out_.Line("STOCK#: " + FormatPicture(ws_.stockItemNumber, "#######"));
    out_.Count(1);
  }
  if (ws_.repeatFactor() > 1) {
    out_.Column(5);
    out_.Line("MULTIPLES =" + Plain(ws_.repeatFactor()));
    out_.Count(1);
  }
  out_.Column(5);
  out_.Line("PRESS SIZE SHEETS=" + Plain(ws_.sheetWidth / 1000) + " X " +
            Plain(ws_.sheetLength / 1000));
  out_.Column(10);
  out_.Text("FINAL QUANTITY=" + Plain(ratio_ * ws_.quantity));
  out_.Column(40);
  // Held as a percentage and shown as a factor: 110 prints as 1.1.
  out_.Line("DIFFICULTY=" + Plain(ws_.runEfficiencyPercent / 100.0));
  out_.BlankLine();
  out_.Count(1);

  const auto& settings = ws_.partSettings;  // pages, repeat, signatures, pages a signature
  out_.Column(5);
  out_.Text("PAGES= " + Plain(settings[0]));
  out_.Column(20);
  // One signature of one page adds up to 2 and prints neither figure; a sum above 2 prints both.
  if (settings[2] + settings[3] > 2) {
    out_.Text("SIGNATURES=" + Plain(settings[2]));
    out_.Column(40);
    out_.Text("PAGES/SIG=" + Plain(settings[3]));
  }
  out_.EndLine();

  out_.Column(10);
  out_.Text("STOCK SIZE SHEETS ....");
  // Raised before the quantity is printed, because Quantity runs the page check and has to see
  // these lines in the count.
  out_.Count(4);
  // With no paper price used, the line ends after its label: no sheet quantity and no rule for the
  // operators to fill in.
  if (costing_.paperPriceUsed == 0) {
    out_.EndLine();
  } else {
    out_.Quantity(costing_.sheetsNeeded);
  }
  out_.Rule('+');
  out_.Count(1);
}

// ---- bindery ----

void TicketPrint::Bindery() {
  const RecordFile file = OpenShared(estimating::kBinderyRateFile);
  for (int k = 1; k <= estimating::kBinderySlots; ++k) {
    const estimating::WorkingBinderySlot& slot = ws_.Slot(k);
    const CostLine& line = lines_.BinderySlot(k);
    // An unused slot holds operation 0 and is passed over before it could ask the rate file for a
    // record.
    if (slot.binderyOperation == 0 || (options_.omitsAny() && line.hours == 0)) continue;
    const estimating::BinderyRateRecord rate =
        estimating::ReadBinderyRate(file, RoundToInteger(slot.binderyOperation));
    if (IsBlankName(rate.operationName)) continue;

    // The heading and the line with the operation's name below it.
    out_.Count(2);
    static constexpr std::string_view kMethod[] = {"SHEETS", "TOTAL STACK HEIGHT",
                                                   "SQ. INCHES COVERED"};
    std::string heading = rate.operationName + "  -  ";
    // A costing method the maintenance program does not give names nothing.
    if (rate.costingMethod >= 1 && rate.costingMethod <= 3) {
      heading += kMethod[rate.costingMethod - 1];
    } else if (rate.costingMethod == 4) {
      heading += rate.operationCode;
    }
    out_.Line(heading);
    const double multiplier = Multiplier(estimating::flag_digit::BinderySlot(k));
    out_.Column(5);
    out_.Line(rate.operationName);

    // A percentage turned into a factor: 5 percent gives 1.05, so 2000 pieces print as 2100 at a
    // ratio and multiplier of 1.
    const double spoilage = 1 + slot.spoilagePercent / 100;
    for (int i = 1; i <= 3; ++i) {
      const auto si = static_cast<std::size_t>(i - 1);
      if (!(slot.stepCounts[si] > 0)) continue;
      out_.Column(8);
      // The operation's text holds three labels of 15 characters side by side; step 2 starts at 15
      // * 1 + 1 = 16.
      out_.Text("NUMBER OPERATIONS OF " + Mid(rate.operationText, 15 * si + 1, 15) + "...");
      out_.Quantity(slot.stepCounts[si]);
      // In mode 0 each step with a count shows its own quantity, spoilage included.
      if (rate.stepMode == 0) {
        out_.Column(15);
        out_.Line("QUANTITY: " + Plain(ratio_ * slot.stepQuantities[si] * spoilage * multiplier));
        out_.Count(1);
      }
    }
    // Mode 1 gives one quantity for the whole operation, taken from the first step and without
    // spoilage. Other modes print no quantity line.
    if (rate.stepMode == 1) {
      out_.Column(15);
      out_.Line("QUANTITY: " + Plain(ratio_ * slot.stepQuantities[0] * multiplier));
      out_.Count(1);
    }
    if (rate.costingMethod == 3) {
      out_.Column(10);
      out_.Line("LENGTH EDGE COVERED = " + PlainSingle(slot.thirdMethodFactor));
      out_.Count(1);
    }
    if (slot.itemDivisor > 0) {
      out_.Column(10);
      out_.Line("SHEETS PER " + rate.operationCode + " = " + Plain(slot.itemDivisor));
      out_.Count(1);
    }
    out_.Hours(rate.operationName, line.hours);
    out_.Rule('-');
    out_.Count(1);
  }
}

// ---- the end ----

void TicketPrint::End() {
  out_.Rule('$');
  const double outside = double(lines_.Line(estimating::kOutsideLineO).total) +
                         double(lines_.Line(estimating::kOutsideLineE).total) +
                         double(lines_.Line(estimating::kOutsideLineD).total);
  // The totals decide on the heading and each item's amount on its own line. These lines are not
  // counted, as the page is ejected right after them.
  if (outside != 0) {
    out_.Line("OTHER CHARGES:");
    for (int i = 1; i <= estimating::kOutsideItems; ++i) {
      const estimating::WorkingOutsideItem& item = ws_.Item(i);
      if (!(item.amount > 0)) continue;
      out_.Column(10);
      out_.Line(item.itemText);
    }
  }
  out_.Control(block_.Text(slot::kPageEject));
  out_.EndLine();
  // Marks the page as finished. Print looks for a counter other than 0 when the next ticket starts
  // and would otherwise eject once more, leaving an empty page.
  out_.SetCounter(0);
}

}  // namespace torvane::documents
