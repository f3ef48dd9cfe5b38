/*
 * Builds rate files in memory: each function fills records of the file's fixed length by byte
 * offset and joins them. Where the rows start in record 2, a zero record goes in front, so row n
 * lands in record n + 1; the one-record files have no such lead. PartBlockBuilder instead changes
 * fields in a block that already holds its creation values, and its setters find their place
 * through At.
 */
#include "rate_fixtures.h"

#include <cstring>
#include <stdexcept>

namespace torvane::testing {

ByteFile BinderyRateFileBytes(const std::vector<BinderyRateRow>& operations) {
  std::vector<ByteFile> records{ByteFile(180, 0)};
  for (const BinderyRateRow& op : operations) {
    RecordBuilder r(180);
    r.Text(0, op.name, 20)
        .Double(75, op.annualCost)
        .Int16(83, op.divisorA)
        .Int16(85, op.divisorB)
        .Int16(87, op.efficiencyPercent)
        .Int16(89, op.markupBPercent)
        .Int16(91, op.markupAPercent)
        .Int16(93, op.costingMethod);
    for (std::size_t row = 0; row < 3; ++row) {
      for (std::size_t col = 0; col < 5; ++col) {
        // Rows are 20 bytes apart and columns 4. The last cell, row 2 column 4, starts at 151 and
        // ends just before the labour rate at 155.
        r.Single(95 + 20 * row + 4 * col, op.costTable[row][col]);
      }
    }
    r.Single(155, op.labourRate).Single(159, op.hourlyAddOn).Single(163, op.stepMode);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

ByteFile TypesettingRateFileBytes(const std::array<TypesettingRateRow, 3>& kinds) {
  std::vector<ByteFile> records{ByteFile(20, 0)};
  for (const TypesettingRateRow& t : kinds) {
    RecordBuilder r(20);
    r.Single(0, t.hourlyRate)
        .Single(4, t.hourlyCost1)
        .Single(8, t.hourlyCost2)
        .Int16(12, t.unitsPerHour)
        .Int16(14, t.markupBPercent)
        .Int16(16, t.markupAPercent);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

ByteFile CameraRateFileBytes(const std::array<CameraRateRow, 6>& operations) {
  std::vector<ByteFile> records{ByteFile(300, 0)};
  for (const CameraRateRow& op : operations) {
    RecordBuilder r(300);
    r.Text(0, op.name, 15)
        .Double(15, op.annualCost)
        .Single(23, op.hourlyAddOn)
        .Single(27, op.labourRate)
        .Single(31, op.spareRate)
        .Text(47, "", 45);
    // The six values take bytes 35 to 46, right up to the text field at 47, which itself ends
    // where the time table begins at 92.
    for (std::size_t i = 0; i < 6; ++i) r.Int16(35 + 2 * i, op.param[i]);
    for (std::size_t s = 0; s < 3; ++s) {
      // Each size has 30 two-byte columns, hence the step of 60. The last one, size 2 column 29,
      // is at 270, so the stripping sizes follow at 272 without a gap.
      for (std::size_t c = 0; c < 30; ++c) r.Int16(92 + 60 * s + 2 * c, op.timeTable[s][c]);
      r.Int16(272 + 2 * s, op.strippingSize[s]);
    }
    records.push_back(r.bytes());
  }
  return Concat(records);
}

namespace {
// Both records of the file share this layout. The row carries no names, so the 60 bytes from 26
// are written from an empty text, and the table follows at 86.
ByteFile PlateRecord(const PlateRateRow& p) {
  RecordBuilder r(128);
  r.Double(0, p.annualCost)
      .Int16(8, p.divisorA)
      .Int16(10, p.divisorB)
      .Single(12, p.labourRate)
      .Single(16, p.hourlyAddOn)
      .Int16(20, p.efficiencyPercent)
      .Int16(22, p.markupAPercent)
      .Int16(24, p.markupBPercent)
      .Text(26, "", 60);
  for (std::size_t i = 0; i < 8; ++i) r.Single(86 + 4 * i, p.plateTable[i]);
  return r.bytes();
}
}  // namespace

ByteFile PlateRateFileBytes(const PlateRateRow& plates, const PlateRateRow& plateSets) {
  return Concat({ByteFile(128, 0), PlateRecord(plates), PlateRecord(plateSets)});
}

// Prices are stored as given, in hundredths; PutJobRates divides the same values by 100 for the
// block. All four records get the same name.
ByteFile MaskMaterialFileBytes(const std::array<std::array<std::int16_t, 6>, 4>& prices) {
  std::vector<ByteFile> records{ByteFile(128, 0)};
  for (const auto& mask : prices) {
    RecordBuilder r(128);
    r.Text(0, "MASK", 15);
    for (std::size_t j = 0; j < 6; ++j) r.Int16(39 + 2 * j, mask[j]);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

// The first two bytes stay zero, so the cost starts at the odd-looking offset 2 and the values at
// 10.
ByteFile StepRepeatFileBytes(double annualCost, const std::array<float, 13>& param) {
  RecordBuilder r(100);
  r.Double(2, annualCost);
  for (std::size_t i = 0; i < 13; ++i) r.Single(10 + 4 * i, param[i]);
  return r.bytes();
}

ByteFile CoverageFileBytes(const std::array<float, 10>& factors) {
  RecordBuilder r(128);
  for (std::size_t i = 0; i < 10; ++i) r.Single(12 + 4 * i, factors[i]);
  return r.bytes();
}

// The 16-bit tables come first within each pair of offsets: factors at 120, prices at 128, then
// divisors at 144 and mileages at 160. The markups go in as tenths, unrounded, whereas the block
// gets them as whole numbers.
ByteFile InkRateFileBytes(const InkRateRow& ink) {
  RecordBuilder r(220);
  for (std::size_t i = 0; i < 4; ++i) {
    r.Int16(120 + 2 * i, ink.runCodeFactor[i]).Single(144 + 4 * i, ink.runCodeDivisor[i]);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    r.Int16(128 + 2 * i, ink.inkPrice[i]).Single(160 + 4 * i, ink.inkMileage[i]);
  }
  r.Int16(192, ink.markupBTenths)
      .Int16(194, ink.markupATenths)
      .Int16(196, ink.secondSideTenths)
      .Single(198, ink.washUpInk)
      .Single(202, ink.washUpDivisor);
  return Concat({ByteFile(220, 0), r.bytes()});
}

ByteFile PaperRateFileBytes(std::int16_t priceColumn, float sheetsPerUnit, std::int16_t markupB,
                            std::int16_t markupA) {
  RecordBuilder r(400);
  r.Int16(12, priceColumn).Single(14, sheetsPerUnit).Int16(18, markupB).Int16(20, markupA);
  return r.bytes();
}

ByteFile PressRateFileBytes(const std::vector<PressRateRow>& presses) {
  std::vector<ByteFile> records{ByteFile(150, 0)};
  for (const PressRateRow& p : presses) {
    RecordBuilder r(150);
    r.Text(0, p.name, 20);
    // The numbered values are not contiguous: 1 to 35 fill bytes 20 to 89, the eight-byte annual
    // cost takes 90 to 97, and 36 to 38 resume at 98.
    for (std::size_t k = 1; k <= 35; ++k) r.Int16(20 + 2 * (k - 1), p.param[k]);
    r.Double(90, p.annualCost);
    for (std::size_t k = 36; k <= 38; ++k) r.Int16(98 + 2 * (k - 36), p.param[k]);
    r.Int16(104, p.minutesValue).Single(106, p.runLimit);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

ByteFile OutFactorFileBytes(const std::array<float, 6>& out) {
  std::vector<ByteFile> records{ByteFile(4, 0)};
  for (float f : out) records.push_back(RecordBuilder(4).Single(0, f).bytes());
  return Concat(records);
}

// Turns a 1-based record and an offset within it into an index: record 3, offset 10 gives 450. A
// field that would run over the end of its record throws, since it would otherwise change the next
// record unnoticed.
std::size_t PartBlockBuilder::At(int k, std::size_t offset, std::size_t width) const {
  if (k < 1 || k > 13 || offset + width > 220) throw std::logic_error("outside the part block");
  return static_cast<std::size_t>(k - 1) * 220 + offset;
}

// Writes the full width, so nothing of the creation value remains: a short text is padded with
// blanks and a long one is cut. "AB" in width 4 becomes AB and two blanks.
PartBlockBuilder& PartBlockBuilder::Text(int k, std::size_t offset, std::string_view text,
                                         std::size_t width) {
  const std::size_t at = At(k, offset, width);
  for (std::size_t i = 0; i < width; ++i) {
    bytes_[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
  return *this;
}

PartBlockBuilder& PartBlockBuilder::Int16(int k, std::size_t offset, std::int16_t value) {
  const ByteFile v = RecordBuilder(2).Int16(0, value).bytes();
  // Copied as bytes because a field may start at an offset that is not aligned for its type.
  std::memcpy(&bytes_[At(k, offset, 2)], v.data(), 2);
  return *this;
}

PartBlockBuilder& PartBlockBuilder::Single(int k, std::size_t offset, float value) {
  const ByteFile v = RecordBuilder(4).Single(0, value).bytes();
  std::memcpy(&bytes_[At(k, offset, 4)], v.data(), 4);
  return *this;
}

PartBlockBuilder& PartBlockBuilder::Double(int k, std::size_t offset, double value) {
  const ByteFile v = RecordBuilder(8).Double(0, value).bytes();
  std::memcpy(&bytes_[At(k, offset, 8)], v.data(), 8);
  return *this;
}

}  // namespace torvane::testing
