// The eleven rate files, kept by a maintenance program outside the suite and
// only read here.  Files that list items hold item n in record n + 1.  Each
// file's layout (its name, record length and field table) is stated once;
// its RateFileSpec and its record type's length come from it, and the record
// type visits the table's fields (platform/record_codec.h); the conversions
// the calculation applies on reading (hundredths, tenths, the run limit)
// are the accessors beside the stored members.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/path_resolver.h"
#include "platform/record_codec.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "runtime/single.h"

namespace torvane::estimating {

namespace rate_fields {
using namespace layout;
using codec::Strided;
using layout::Float32;

namespace bindery {
inline constexpr Field kOperationName = Text("operationName", 0, 20);
inline constexpr Field kOperationText = Text("operationText", 20, 45);
inline constexpr Field kOperationCode = Text("operationCode", 65, 10);
inline constexpr Field kAnnualCost = Double("annualCost", 75);
inline constexpr Field kRateDivisorA = Int16("rateDivisorA", 83);
inline constexpr Field kRateDivisorB = Int16("rateDivisorB", 85);
inline constexpr Field kEfficiencyPercent = Int16("efficiencyPercent", 87);
inline constexpr Field kMarkupBPercent = Int16("markupBPercent", 89);
inline constexpr Field kMarkupAPercent = Int16("markupAPercent", 91);
inline constexpr Field kCostingMethod = Int16("costingMethod", 93);
// [step 1..3][column 1..5]
inline constexpr Field kCostTable = Float32("costTable", 95, 15);
inline constexpr Field kLabourRate = Float32("labourRate", 155);
inline constexpr Field kHourlyAddOn = Float32("hourlyAddOn", 159);
inline constexpr Field kStepMode = Float32("stepMode", 163);
inline constexpr Field kAll[] = {
    kOperationName,     kOperationText,  kOperationCode,
    kAnnualCost,        kRateDivisorA,   kRateDivisorB,
    kEfficiencyPercent, kMarkupBPercent, kMarkupAPercent,
    kCostingMethod,     kCostTable,      kLabourRate,
    kHourlyAddOn,       kStepMode,       Raw("notRead167", 167, 13),
};
inline constexpr Layout kLayout{"BINDERY.EST", 180, kAll};
}  // namespace bindery

namespace typesetting {
inline constexpr Field kHourlyRate = Float32("hourlyRate", 0);
inline constexpr Field kHourlyCost1 = Float32("hourlyCost1", 4);
inline constexpr Field kHourlyCost2 = Float32("hourlyCost2", 8);
inline constexpr Field kUnitsPerHour = Int16("unitsPerHour", 12);
inline constexpr Field kMarkupBPercent = Int16("markupBPercent", 14);
inline constexpr Field kMarkupAPercent = Int16("markupAPercent", 16);
inline constexpr Field kAll[] = {
    kHourlyRate,     kHourlyCost1,    kHourlyCost2,           kUnitsPerHour,
    kMarkupBPercent, kMarkupAPercent, Raw("notRead18", 18, 2)};
inline constexpr Layout kLayout{"TYPE.EST", 20, kAll};
}  // namespace typesetting

namespace camera {
inline constexpr Field kOperationName = Text("operationName", 0, 15);
inline constexpr Field kAnnualCost = Double("annualCost", 15);
inline constexpr Field kHourlyAddOn = Float32("hourlyAddOn", 23);
inline constexpr Field kLabourRate = Float32("labourRate", 27);
inline constexpr Field kSpareRate = Float32("spareRate", 31);
inline constexpr Field kCameraParam = Int16("cameraParam", 35, 6);
inline constexpr Field kSizeName = Strided(Text("sizeName", 47, 15), 3, 15);
// [size 1..3][column 1..30], hundredths
inline constexpr Field kTimeTable = Int16("timeTable", 92, 90, "hundredths");
inline constexpr Field kStrippingSize = Int16("strippingSize", 272, 3);
inline constexpr Field kAll[] = {
    kOperationName, kAnnualCost, kHourlyAddOn, kLabourRate,    kSpareRate,
    kCameraParam,   kSizeName,   kTimeTable,   kStrippingSize, Raw("notRead278", 278, 22),
};
inline constexpr Layout kLayout{"CAMERA.EST", 300, kAll};
}  // namespace camera

namespace plates {
inline constexpr Field kAnnualCost = Double("annualCost", 0);
inline constexpr Field kRateDivisorA = Int16("rateDivisorA", 8);
inline constexpr Field kRateDivisorB = Int16("rateDivisorB", 10);
inline constexpr Field kLabourRate = Float32("labourRate", 12);
inline constexpr Field kHourlyAddOn = Float32("hourlyAddOn", 16);
inline constexpr Field kEfficiencyPercent = Int16("efficiencyPercent", 20);
inline constexpr Field kMarkupAPercent = Int16("markupAPercent", 22);
inline constexpr Field kMarkupBPercent = Int16("markupBPercent", 24);
inline constexpr Field kPlateName = Strided(Text("plateName", 26, 15), 4, 15);
inline constexpr Field kPlateTable = Float32("plateTable", 86, 8);
inline constexpr Field kAll[] = {
    kAnnualCost,
    kRateDivisorA,
    kRateDivisorB,
    kLabourRate,
    kHourlyAddOn,
    kEfficiencyPercent,
    kMarkupAPercent,
    kMarkupBPercent,
    kPlateName,
    kPlateTable,
    Raw("notRead118", 118, 10),
};
inline constexpr Layout kLayout{"PLATES.EST", 128, kAll};
}  // namespace plates

namespace mask {
inline constexpr Field kMaskName = Text("maskName", 0, 15);
inline constexpr Field kMaskWidth = Int16("maskWidth", 15, 6, "hundredths");
inline constexpr Field kMaskLength = Int16("maskLength", 27, 6, "hundredths");
inline constexpr Field kMaskPrice = Int16("maskPrice", 39, 6, "hundredths");
inline constexpr Field kAll[] = {kMaskName, kMaskWidth, kMaskLength, kMaskPrice,
                                 Raw("notRead51", 51, 77)};
inline constexpr Layout kLayout{"MASKMAT.EST", 128, kAll};
}  // namespace mask

namespace step_repeat {
inline constexpr Field kAnnualCost = Double("annualCost", 2);
inline constexpr Field kStepRepeatParam = Float32("stepRepeatParam", 10, 13);
inline constexpr Field kAll[] = {Raw("notRead0", 0, 2), kAnnualCost, kStepRepeatParam,
                                 Raw("notRead62", 62, 38)};
inline constexpr Layout kLayout{"SAR.EST", 100, kAll};
}  // namespace step_repeat

namespace coverage {
inline constexpr Field kCoverageFactor = Float32("coverageFactor", 12, 10);
inline constexpr Field kAll[] = {Raw("notRead0", 0, 12), kCoverageFactor, Raw("notRead52", 52, 76)};
inline constexpr Layout kLayout{"COVERAGE.EST", 128, kAll};
}  // namespace coverage

namespace ink {
inline constexpr Field kRunCodeFactor = Int16("runCodeFactor", 120, 4);
inline constexpr Field kInkPrice = Int16("inkPrice", 128, 8);
inline constexpr Field kRunCodeDivisor = Float32("runCodeDivisor", 144, 4);
inline constexpr Field kInkMileage = Float32("inkMileage", 160, 8);
inline constexpr Field kMarkupBTenths = Int16("markupBTenths", 192, 1, "tenths");
inline constexpr Field kMarkupATenths = Int16("markupATenths", 194, 1, "tenths");
inline constexpr Field kSecondSideTenths = Int16("secondSideTenths", 196, 1, "tenths");
inline constexpr Field kWashUpInk = Float32("washUpInk", 198);
inline constexpr Field kWashUpDivisor = Float32("washUpDivisor", 202);
inline constexpr Field kAll[] = {
    Raw("notRead0", 0, 120),
    kRunCodeFactor,
    kInkPrice,
    kRunCodeDivisor,
    kInkMileage,
    kMarkupBTenths,
    kMarkupATenths,
    kSecondSideTenths,
    kWashUpInk,
    kWashUpDivisor,
    Raw("notRead206", 206, 14),
};
inline constexpr Layout kLayout{"INK.EST", 220, kAll};
}  // namespace ink

namespace paper {
inline constexpr Field kPaperParam1 = Int16("paperParam1", 12);
inline constexpr Field kPaperParam2 = Float32("paperParam2", 14);
inline constexpr Field kPaperParam3 = Int16("paperParam3", 18);
inline constexpr Field kPaperParam4 = Int16("paperParam4", 20);
inline constexpr Field kAll[] = {Raw("notRead0", 0, 12), kPaperParam1, kPaperParam2,
                                 kPaperParam3,           kPaperParam4, Raw("notRead22", 22, 378)};
inline constexpr Layout kLayout{"PAPER.EST", 400, kAll};
}  // namespace paper

namespace press {
inline constexpr Field kPressName = Text("pressName", 0, 20);
inline constexpr Field kPressParam = Int16("pressParam1to35", 20, 35);
inline constexpr Field kAnnualCost = Double("annualCost", 90);
inline constexpr Field kPressParam36 = Int16("pressParam36to38", 98, 3);
inline constexpr Field kMinutesValue = Int16("minutesValue", 104);
inline constexpr Field kRunLimit = Float32("runLimit", 106);
inline constexpr Field kAll[] = {kPressName,
                                 kPressParam,
                                 kAnnualCost,
                                 kPressParam36,
                                 kMinutesValue,
                                 kRunLimit,
                                 Raw("notRead110", 110, 40)};
inline constexpr Layout kLayout{"PRESS.EST", 150, kAll};
}  // namespace press

namespace out {
inline constexpr Field kFactor = Float32("factor", 0);
inline constexpr Field kAll[] = {kFactor};
inline constexpr Layout kLayout{"OUT.EST", 4, kAll};
}  // namespace out
}  // namespace rate_fields

// A rate file: its name and record length, as its layout states them.
struct RateFileSpec {
  std::string_view name;
  std::size_t recordLength;
};
constexpr RateFileSpec FileOf(const layout::Layout& layout) {
  return {layout.name, layout.recordLength};
}
inline constexpr RateFileSpec kBinderyRateFile = FileOf(rate_fields::bindery::kLayout);
inline constexpr RateFileSpec kTypesettingRateFile = FileOf(rate_fields::typesetting::kLayout);
inline constexpr RateFileSpec kCameraRateFile = FileOf(rate_fields::camera::kLayout);
inline constexpr RateFileSpec kPlateRateFile = FileOf(rate_fields::plates::kLayout);
inline constexpr RateFileSpec kMaskMaterialFile = FileOf(rate_fields::mask::kLayout);
inline constexpr RateFileSpec kStepRepeatRateFile = FileOf(rate_fields::step_repeat::kLayout);
inline constexpr RateFileSpec kCoverageFile = FileOf(rate_fields::coverage::kLayout);
inline constexpr RateFileSpec kInkRateFile = FileOf(rate_fields::ink::kLayout);
inline constexpr RateFileSpec kPaperRateFile = FileOf(rate_fields::paper::kLayout);
inline constexpr RateFileSpec kPressRateFile = FileOf(rate_fields::press::kLayout);
inline constexpr RateFileSpec kOutFactorFile = FileOf(rate_fields::out::kLayout);

inline constexpr layout::Layout kRateFileLayouts[] = {
    rate_fields::bindery::kLayout,  rate_fields::typesetting::kLayout,
    rate_fields::camera::kLayout,   rate_fields::plates::kLayout,
    rate_fields::mask::kLayout,     rate_fields::step_repeat::kLayout,
    rate_fields::coverage::kLayout, rate_fields::ink::kLayout,
    rate_fields::paper::kLayout,    rate_fields::press::kLayout,
    rate_fields::out::kLayout,
};

// The calculation's messages for an empty file.
inline constexpr std::string_view kTypesettingFileNotFound = "   TYPESETTING DATA FILE NOT FOUND";
inline constexpr std::string_view kCameraFileNotFound = "CAMERA FILE NOT FOUND";

struct BinderyRateRecord {
  static constexpr std::size_t kLength = rate_fields::bindery::kLayout.recordLength;
  std::string operationName;
  std::string operationText;
  std::string operationCode;
  double annualCost = 0;
  std::int16_t rateDivisorA = 0;
  std::int16_t rateDivisorB = 0;
  std::int16_t efficiencyPercent = 0;
  std::int16_t markupBPercent = 0;
  std::int16_t markupAPercent = 0;
  std::int16_t costingMethod = 0;
  std::array<float, 15> costTable{};
  float labourRate = 0;
  float hourlyAddOn = 0;
  float stepMode = 0;

  // False when the name sorts at or below 20 blanks (blank, or NUL bytes
  // of a record beyond the end of the file).
  bool InUse() const;
  // Row `step` 1..3, column 1..5 (else error 9).
  float CostTable(int step, int column, Location where = Location::Here()) const;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::bindery;
    v(f::kOperationName, r.operationName);
    v(f::kOperationText, r.operationText);
    v(f::kOperationCode, r.operationCode);
    v(f::kAnnualCost, r.annualCost);
    v(f::kRateDivisorA, r.rateDivisorA);
    v(f::kRateDivisorB, r.rateDivisorB);
    v(f::kEfficiencyPercent, r.efficiencyPercent);
    v(f::kMarkupBPercent, r.markupBPercent);
    v(f::kMarkupAPercent, r.markupAPercent);
    v(f::kCostingMethod, r.costingMethod);
    v(f::kCostTable, r.costTable);
    v(f::kLabourRate, r.labourRate);
    v(f::kHourlyAddOn, r.hourlyAddOn);
    v(f::kStepMode, r.stepMode);
  }
};

struct TypesettingRateRecord {
  static constexpr std::size_t kLength = rate_fields::typesetting::kLayout.recordLength;
  float hourlyRate = 0;
  float hourlyCost1 = 0;
  float hourlyCost2 = 0;
  std::int16_t unitsPerHour = 0;
  std::int16_t markupBPercent = 0;
  std::int16_t markupAPercent = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::typesetting;
    v(f::kHourlyRate, r.hourlyRate);
    v(f::kHourlyCost1, r.hourlyCost1);
    v(f::kHourlyCost2, r.hourlyCost2);
    v(f::kUnitsPerHour, r.unitsPerHour);
    v(f::kMarkupBPercent, r.markupBPercent);
    v(f::kMarkupAPercent, r.markupAPercent);
  }
};

struct CameraRateRecord {
  static constexpr std::size_t kLength = rate_fields::camera::kLayout.recordLength;
  std::string operationName;
  double annualCost = 0;
  float hourlyAddOn = 0;
  float labourRate = 0;
  float spareRate = 0;
  std::array<std::int16_t, 6> cameraParam{};
  std::array<std::string, 3> sizeName;
  std::array<std::int16_t, 90> timeTable{};  // hundredths
  std::array<std::int16_t, 3> strippingSize{};

  // Row `size` 1..3, column 1..30 (else error 9), divided by 100.
  double Time(int size, int column, Location where = Location::Here()) const;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::camera;
    v(f::kOperationName, r.operationName);
    v(f::kAnnualCost, r.annualCost);
    v(f::kHourlyAddOn, r.hourlyAddOn);
    v(f::kLabourRate, r.labourRate);
    v(f::kSpareRate, r.spareRate);
    v(f::kCameraParam, r.cameraParam);
    v(f::kSizeName, r.sizeName);
    v(f::kTimeTable, r.timeTable);
    v(f::kStrippingSize, r.strippingSize);
  }
};

struct PlateRateRecord {
  static constexpr std::size_t kLength = rate_fields::plates::kLayout.recordLength;
  double annualCost = 0;
  std::int16_t rateDivisorA = 0;
  std::int16_t rateDivisorB = 0;
  float labourRate = 0;
  float hourlyAddOn = 0;
  std::int16_t efficiencyPercent = 0;
  std::int16_t markupAPercent = 0;
  std::int16_t markupBPercent = 0;
  std::array<std::string, 4> plateName;
  std::array<float, 8> plateTable{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::plates;
    v(f::kAnnualCost, r.annualCost);
    v(f::kRateDivisorA, r.rateDivisorA);
    v(f::kRateDivisorB, r.rateDivisorB);
    v(f::kLabourRate, r.labourRate);
    v(f::kHourlyAddOn, r.hourlyAddOn);
    v(f::kEfficiencyPercent, r.efficiencyPercent);
    v(f::kMarkupAPercent, r.markupAPercent);
    v(f::kMarkupBPercent, r.markupBPercent);
    v(f::kPlateName, r.plateName);
    v(f::kPlateTable, r.plateTable);
  }
};
// PLATES.EST: record 2 the plates of the second press line, record 3 the
// plate sets of the first.
inline constexpr int kPlatesRecord = 2;
inline constexpr int kPlateSetsRecord = 3;

struct MaskMaterialRecord {
  static constexpr std::size_t kLength = rate_fields::mask::kLayout.recordLength;
  std::string maskName;
  std::array<std::int16_t, 6> maskWidth{};   // hundredths
  std::array<std::int16_t, 6> maskLength{};  // hundredths
  std::array<std::int16_t, 6> maskPrice{};   // hundredths

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::mask;
    v(f::kMaskName, r.maskName);
    v(f::kMaskWidth, r.maskWidth);
    v(f::kMaskLength, r.maskLength);
    v(f::kMaskPrice, r.maskPrice);
  }
};

struct StepRepeatRateRecord {
  static constexpr std::size_t kLength = rate_fields::step_repeat::kLayout.recordLength;
  double annualCost = 0;
  std::array<float, 13> stepRepeatParam{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(rate_fields::step_repeat::kAnnualCost, r.annualCost);
    v(rate_fields::step_repeat::kStepRepeatParam, r.stepRepeatParam);
  }
};
// Which SAR.EST record holds the step-and-repeat rates is the shop's
// maintenance program's choice; the suite reads the first.
inline constexpr int kStepRepeatRecord = 1;

struct CoverageRecord {
  static constexpr std::size_t kLength = rate_fields::coverage::kLayout.recordLength;
  std::array<float, 10> coverageFactor{};  // letters "A" to "J"

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(rate_fields::coverage::kCoverageFactor, r.coverageFactor);
  }
};

struct InkRateRecord {
  static constexpr std::size_t kLength = rate_fields::ink::kLayout.recordLength;
  std::array<std::int16_t, 4> runCodeFactor{};
  std::array<std::int16_t, 8> inkPrice{};
  std::array<float, 4> runCodeDivisor{};
  std::array<float, 8> inkMileage{};
  std::int16_t markupBTenths = 0;
  std::int16_t markupATenths = 0;
  std::int16_t secondSideTenths = 0;
  float washUpInk = 0;
  float washUpDivisor = 0;

  // The tenths fields as the calculation uses them: divided by 10 and
  // rounded to a whole number, halves to even (125 gives 12, 135 gives 14).
  int MarkupBPercent() const;
  int MarkupAPercent() const;
  int SecondSidePerMille() const;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::ink;
    v(f::kRunCodeFactor, r.runCodeFactor);
    v(f::kInkPrice, r.inkPrice);
    v(f::kRunCodeDivisor, r.runCodeDivisor);
    v(f::kInkMileage, r.inkMileage);
    v(f::kMarkupBTenths, r.markupBTenths);
    v(f::kMarkupATenths, r.markupATenths);
    v(f::kSecondSideTenths, r.secondSideTenths);
    v(f::kWashUpInk, r.washUpInk);
    v(f::kWashUpDivisor, r.washUpDivisor);
  }
};

struct PaperRateRecord {
  static constexpr std::size_t kLength = rate_fields::paper::kLayout.recordLength;
  std::int16_t paperParam1 = 0;  // price column
  float paperParam2 = 0;         // stock sheets per inventory unit
  std::int16_t paperParam3 = 0;  // markup B percent
  std::int16_t paperParam4 = 0;  // markup A percent

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::paper;
    v(f::kPaperParam1, r.paperParam1);
    v(f::kPaperParam2, r.paperParam2);
    v(f::kPaperParam3, r.paperParam3);
    v(f::kPaperParam4, r.paperParam4);
  }
};

struct PressRateRecord {
  static constexpr std::size_t kLength = rate_fields::press::kLayout.recordLength;
  std::string pressName;
  std::array<std::int16_t, 38> pressParam{};  // parameters 1..38 as stored
  double annualCost = 0;
  std::int16_t minutesValue = 0;
  float runLimit = 0;

  // Parameter k (1..38, else error 9) as the calculation uses it:
  // parameters 1-4, 9-15, 18-20, 25, 26 and 35 divided by 100.  The
  // quotient is held as a single, as the press values always were: cents
  // depend on it (a labour rate of 1503 is 15.0299997, and half an hour
  // of it costs 7.51 where the double 15.03 would give 7.52).
  Single Parameter(int k, Location where = Location::Here()) const;
  // minutesValue / 6000, likewise held as a single.
  Single Minutes() const { return Single(minutesValue / 6000.0); }
  // The run limit cut to the whole number below it; 0 means 25000.
  double RunLimit() const;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = rate_fields::press;
    v(f::kPressName, r.pressName);
    for (std::size_t i = 0; i < 35; ++i) v(f::kPressParam, r.pressParam[i], i);
    v(f::kAnnualCost, r.annualCost);
    for (std::size_t i = 0; i < 3; ++i) v(f::kPressParam36, r.pressParam[35 + i], i);
    v(f::kMinutesValue, r.minutesValue);
    v(f::kRunLimit, r.runLimit);
  }
};

struct OutFactorRecord {
  static constexpr std::size_t kLength = rate_fields::out::kLayout.recordLength;
  float factor = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(rate_fields::out::kFactor, r.factor);
  }
};

// ---- reading ----

// Opens `dataPath` + the rate file's name.  A missing file is not created
// (unless `ifMissing` says so): it reads as empty, which gives the same
// figures as the empty file an open for writing would have made.  The
// calculation reads with other writers denied (the default); the schedule
// report reads shared.
RecordFile OpenRateFile(const PathResolver& resolver, std::string_view dataPath,
                        const RateFileSpec& spec, ShareMode mode = ShareMode::kReadDenyWrite,
                        Location where = Location::Here(),
                        IfMissing ifMissing = IfMissing::kReadAsEmpty);

// Length 0 (or missing): the files tested for emptiness are skipped.
bool IsEmptyRateFile(const RecordFile& file, Location where = Location::Here());

// Record `recordNumber` of `file` as R; past the end it reads as zeros.
template <typename R>
R ReadRateRecord(const RecordFile& file, double recordNumber, Location where = Location::Here()) {
  std::array<std::uint8_t, R::kLength> bytes{};
  file.Read(recordNumber, bytes, where);
  return codec::Decode<R>(bytes);
}

// Items read by number (record number + 1); a number outside the file's
// items is error 9, so it never reads another item's record.
BinderyRateRecord ReadBinderyRate(const RecordFile& file, int operation,
                                  Location where = Location::Here());
TypesettingRateRecord ReadTypesettingRate(const RecordFile& file, int kind,
                                          Location where = Location::Here());
CameraRateRecord ReadCameraRate(const RecordFile& file, int operation,
                                Location where = Location::Here());
PressRateRecord ReadPressRate(const RecordFile& file, int press, Location where = Location::Here());
MaskMaterialRecord ReadMaskMaterial(const RecordFile& file, int mask,
                                    Location where = Location::Here());
// kPlatesRecord or kPlateSetsRecord.
PlateRateRecord ReadPlateRate(const RecordFile& file, int record,
                              Location where = Location::Here());
StepRepeatRateRecord ReadStepRepeatRate(const RecordFile& file, Location where = Location::Here());
CoverageRecord ReadCoverage(const RecordFile& file, Location where = Location::Here());
InkRateRecord ReadInkRate(const RecordFile& file, Location where = Location::Here());
PaperRateRecord ReadPaperRate(const RecordFile& file, Location where = Location::Here());
// OUT(1) to OUT(6) from records 2 to 7.
std::array<float, 6> ReadOutFactors(const RecordFile& file, Location where = Location::Here());

}  // namespace torvane::estimating
