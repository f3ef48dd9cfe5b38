// Builders for the eleven rate files and for a part block filled in field
// by field.  Every offset here is this file's own, written from the record
// descriptions and not taken from the production tables, so that a wrong
// offset cannot hide in both.  Bytes not named stay NUL.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "estimate_fixtures.h"

namespace torvane::testing {

// BINDERY.EST (180 bytes); operation n is record n + 1.
struct BinderyRateRow {
  std::string name;  // blank = not in use
  double annualCost = 0;
  std::int16_t divisorA = 0, divisorB = 0, efficiencyPercent = 0;
  std::int16_t markupBPercent = 0, markupAPercent = 0, costingMethod = 0;
  std::array<std::array<float, 5>, 3> costTable{};  // [step][column]
  float labourRate = 0, hourlyAddOn = 0, stepMode = 0;
};
ByteFile BinderyRateFileBytes(const std::vector<BinderyRateRow>& operations);

// TYPE.EST (20 bytes); kinds 1-3 are records 2-4.
struct TypesettingRateRow {
  float hourlyRate = 0, hourlyCost1 = 0, hourlyCost2 = 0;
  std::int16_t unitsPerHour = 0, markupBPercent = 0, markupAPercent = 0;
};
ByteFile TypesettingRateFileBytes(const std::array<TypesettingRateRow, 3>& kinds);

// CAMERA.EST (300 bytes); operations 1-6 are records 2-7.
struct CameraRateRow {
  std::string name;  // 15 blanks = not in use
  double annualCost = 0;
  float hourlyAddOn = 0, labourRate = 0, spareRate = 0;
  std::array<std::int16_t, 6> param{};                      // as stored
  std::array<std::array<std::int16_t, 30>, 3> timeTable{};  // [size][column], hundredths
  std::array<std::int16_t, 3> strippingSize{};
};
ByteFile CameraRateFileBytes(const std::array<CameraRateRow, 6>& operations);

// PLATES.EST (128 bytes); record 2 the plates line, record 3 the plate sets.
struct PlateRateRow {
  double annualCost = 0;
  std::int16_t divisorA = 0, divisorB = 0;
  float labourRate = 0, hourlyAddOn = 0;
  std::int16_t efficiencyPercent = 0, markupAPercent = 0, markupBPercent = 0;
  std::array<float, 8> plateTable{};
};
ByteFile PlateRateFileBytes(const PlateRateRow& plates, const PlateRateRow& plateSets);

// MASKMAT.EST (128 bytes); masks 1-4 are records 2-5; prices in hundredths.
ByteFile MaskMaterialFileBytes(const std::array<std::array<std::int16_t, 6>, 4>& prices);

// SAR.EST (100 bytes), one record.
ByteFile StepRepeatFileBytes(double annualCost, const std::array<float, 13>& param);

// COVERAGE.EST (128 bytes), one record.
ByteFile CoverageFileBytes(const std::array<float, 10>& factors);

// INK.EST (220 bytes); the values in record 2.
struct InkRateRow {
  std::array<std::int16_t, 4> runCodeFactor{};
  std::array<std::int16_t, 8> inkPrice{};
  std::array<float, 4> runCodeDivisor{};
  std::array<float, 8> inkMileage{};
  std::int16_t markupBTenths = 0, markupATenths = 0, secondSideTenths = 0;
  float washUpInk = 0, washUpDivisor = 0;
};
ByteFile InkRateFileBytes(const InkRateRow& ink);

// PAPER.EST (400 bytes), one record.
ByteFile PaperRateFileBytes(std::int16_t priceColumn, float sheetsPerUnit, std::int16_t markupB,
                            std::int16_t markupA);

// PRESS.EST (150 bytes); press n is record n + 1.  param[k] for k = 1..38
// as stored (hundredths where the field is in hundredths).
struct PressRateRow {
  std::string name;
  std::array<std::int16_t, 39> param{};  // index 0 unused
  double annualCost = 0;
  std::int16_t minutesValue = 0;
  float runLimit = 0;
};
ByteFile PressRateFileBytes(const std::vector<PressRateRow>& presses);

// OUT.EST (4 bytes); OUT(1..6) in records 2-7.
ByteFile OutFactorFileBytes(const std::array<float, 6>& out);

// A part block, starting from the creation values, with fields set by
// record k (1..13) and byte offset.
class PartBlockBuilder {
 public:
  explicit PartBlockBuilder(std::string_view today, std::int16_t partCount = 1)
      : bytes_(NewPartBlockBytes(today, partCount)) {}
  PartBlockBuilder& Text(int k, std::size_t offset, std::string_view text, std::size_t width);
  PartBlockBuilder& Int16(int k, std::size_t offset, std::int16_t value);
  PartBlockBuilder& Single(int k, std::size_t offset, float value);
  PartBlockBuilder& Double(int k, std::size_t offset, double value);
  const ByteFile& bytes() const { return bytes_; }

 private:
  std::size_t At(int k, std::size_t offset, std::size_t width) const;
  ByteFile bytes_;
};

}  // namespace torvane::testing
