/*
 * Reads records of the rate files into typed structures and converts their stored numbers on
 * request. A caller opens a file with OpenRateFile and passes it to the matching read function,
 * which picks the record, checking any number it is given, and has ReadRateRecord decode it. The
 * members stay as stored, in hundredths or tenths where the layout says so; the accessors check
 * their indexes and scale the result, so code using a member directly must scale it itself.
 */
#include "estimating/rate_files.h"

#include <cmath>
#include <string>

namespace torvane::estimating {

bool BinderyRateRecord::InUse() const {
  // The first byte that differs from a blank decides: "CUT" and " CUT" both count as in use, since
  // "C" sorts above a blank.
  const std::string blanks(20, ' ');
  return operationName > blanks;  // std::string compares bytes as unsigned
}

float BinderyRateRecord::CostTable(int step, int column, Location where) const {
  // Both indexes are checked separately, because step 1, column 6 would otherwise land on step 2,
  // column 1.
  CheckedIndex(step, 1, 3, where);
  CheckedIndex(column, 1, 5, where);
  // Rows of five lie one after another: step 2, column 3 is index 7, and step 3, column 5 is index
  // 14, the last.
  return costTable[static_cast<std::size_t>((step - 1) * 5 + column - 1)];
}

double CameraRateRecord::Time(int size, int column, Location where) const {
  CheckedIndex(size, 1, 3, where);
  CheckedIndex(column, 1, 30, where);
  // Size 2, column 4 is index 33; a stored 125 there gives 1.25. Dividing by 100.0 keeps the
  // fraction that integer division would drop.
  return timeTable[static_cast<std::size_t>((size - 1) * 30 + column - 1)] / 100.0;
}

namespace {
// nearbyint follows the rounding mode in force, by default halves to even; std::round would turn
// 125 tenths into 13 instead of 12.
int WholeOfTenths(std::int16_t tenths) { return static_cast<int>(std::nearbyint(tenths / 10.0)); }

// `k` is the parameter number counted from 1, not the array index: parameter 35 is pressParam[34].
bool InHundredths(int k) {
  return (k >= 1 && k <= 4) || (k >= 9 && k <= 15) || (k >= 18 && k <= 20) || k == 25 || k == 26 ||
         k == 35;
}
}  // namespace

int InkRateRecord::MarkupBPercent() const { return WholeOfTenths(markupBTenths); }
int InkRateRecord::MarkupAPercent() const { return WholeOfTenths(markupATenths); }
int InkRateRecord::SecondSidePerMille() const { return WholeOfTenths(secondSideTenths); }

Single PressRateRecord::Parameter(int k, Location where) const {
  const double stored = pressParam[static_cast<std::size_t>(
      CheckedIndex(k, 1, static_cast<int>(pressParam.size()), where) - 1)];
  // The division is done in double and narrowed once, at the end.
  return InHundredths(k) ? Single(stored / 100.0, where) : Single(stored, where);
}

double PressRateRecord::RunLimit() const {
  // The cut comes before the test, so a stored 0.75 also gives 25000, while 1200.9 gives 1200.
  const double whole = std::floor(double{runLimit});
  return whole == 0 ? 25000.0 : whole;
}

RecordFile OpenRateFile(const PathResolver& resolver, std::string_view dataPath,
                        const RateFileSpec& spec, ShareMode mode, Location where,
                        IfMissing ifMissing) {
  // No separator is put between path and name, so `dataPath` must already end where a file name
  // can follow.
  return RecordFile::Open(resolver, std::string(dataPath) + std::string(spec.name),
                          spec.recordLength, mode, ifMissing, where);
}

bool IsEmptyRateFile(const RecordFile& file, Location where) { return file.ByteLength(where) == 0; }

namespace {
template <typename R>
R ReadItem(const RecordFile& file, int item, int items, Location where) {
  // Item 1 is record 2. Item 0 would reach record 1, which holds no item, so the check is made
  // before adding 1.
  return ReadRateRecord<R>(file, CheckedIndex(item, 1, items, where) + 1, where);
}
}  // namespace

BinderyRateRecord ReadBinderyRate(const RecordFile& file, int operation, Location where) {
  return ReadItem<BinderyRateRecord>(file, operation, 24, where);
}
TypesettingRateRecord ReadTypesettingRate(const RecordFile& file, int kind, Location where) {
  return ReadItem<TypesettingRateRecord>(file, kind, 3, where);
}
CameraRateRecord ReadCameraRate(const RecordFile& file, int operation, Location where) {
  return ReadItem<CameraRateRecord>(file, operation, 6, where);
}
PressRateRecord ReadPressRate(const RecordFile& file, int press, Location where) {
  return ReadItem<PressRateRecord>(file, press, 10, where);
}
MaskMaterialRecord ReadMaskMaterial(const RecordFile& file, int mask, Location where) {
  return ReadItem<MaskMaterialRecord>(file, mask, 4, where);
}
PlateRateRecord ReadPlateRate(const RecordFile& file, int record, Location where) {
  // Unlike the item readers, this takes the record number itself, 2 or 3, and adds nothing.
  return ReadRateRecord<PlateRateRecord>(
      file, CheckedIndex(record, kPlatesRecord, kPlateSetsRecord, where), where);
}
StepRepeatRateRecord ReadStepRepeatRate(const RecordFile& file, Location where) {
  return ReadRateRecord<StepRepeatRateRecord>(file, kStepRepeatRecord, where);
}
CoverageRecord ReadCoverage(const RecordFile& file, Location where) {
  return ReadRateRecord<CoverageRecord>(file, 1, where);
}
InkRateRecord ReadInkRate(const RecordFile& file, Location where) {
  return ReadRateRecord<InkRateRecord>(file, 2, where);
}
PaperRateRecord ReadPaperRate(const RecordFile& file, Location where) {
  return ReadRateRecord<PaperRateRecord>(file, 1, where);
}

std::array<float, 6> ReadOutFactors(const RecordFile& file, Location where) {
  std::array<float, 6> out{};
  for (int i = 1; i <= 6; ++i) {
    // Factor 6 comes from record 7 and goes to index 5. Records beyond the end of a short file
    // give 0.
    out[static_cast<std::size_t>(i - 1)] =
        ReadRateRecord<OutFactorRecord>(file, i + 1, where).factor;
  }
  return out;
}

}  // namespace torvane::estimating
