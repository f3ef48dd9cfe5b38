/*
 * Builds file images in memory, one fixed-length record at a time. Chained RecordBuilder calls
 * place fields in a record, a later call overwriting an earlier one where they overlap, and Concat
 * joins the finished records in order. Bytes no call touches keep the builder's fill, NUL here,
 * which differs from a text field blanked with spaces. An offset beyond the record throws
 * std::out_of_range instead of growing it.
 */
#include "estimate_fixtures.h"

#include <cstring>

namespace torvane::testing {

// Longer text is cut at the width and shorter text is padded with blanks: "AB" in width 4 gives
// "AB" and two blanks, and empty text blanks the whole field.
RecordBuilder& RecordBuilder::Text(std::size_t offset, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    bytes_.at(offset + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
  return *this;
}

RecordBuilder& RecordBuilder::Int16(std::size_t offset, std::int16_t value) {
  // The unsigned copy keeps the sign bit out of the shift: -32768 becomes 0x8000, stored as 00 80.
  const auto u = static_cast<std::uint16_t>(value);
  bytes_.at(offset) = static_cast<std::uint8_t>(u & 0xFF);
  bytes_.at(offset + 1) = static_cast<std::uint8_t>(u >> 8);
  return *this;
}

RecordBuilder& RecordBuilder::Single(std::size_t offset, float value) {
  std::uint32_t u;
  // Copies the bit pattern, not the numeric value; the shifts then store the low byte first on any
  // host. 1.0f is 0x3F800000, stored as 00 00 80 3F.
  std::memcpy(&u, &value, 4);
  for (std::size_t i = 0; i < 4; ++i)
    bytes_.at(offset + i) = static_cast<std::uint8_t>(u >> (8 * i));
  return *this;
}

RecordBuilder& RecordBuilder::Double(std::size_t offset, double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, 8);
  for (std::size_t i = 0; i < 8; ++i)
    bytes_.at(offset + i) = static_cast<std::uint8_t>(u >> (8 * i));
  return *this;
}

RecordBuilder& RecordBuilder::Fill(std::size_t offset, std::size_t width, std::uint8_t value) {
  for (std::size_t i = 0; i < width; ++i) bytes_.at(offset + i) = value;
  return *this;
}

ByteFile Concat(const std::vector<ByteFile>& records) {
  ByteFile out;
  for (const ByteFile& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

ByteFile NewPartBlockBytes(std::string_view today, std::int16_t partCount) {
  constexpr std::size_t kLen = 220;
  RecordBuilder header(kLen);
  header.Text(0, "*", 1)
      .Text(1, "", 9)
      .Text(10, "", 20)
      .Text(40, today, 8)
      .Text(48, "", 8)
      .Text(56, "", 8)
      .Text(64, "", 25)
      .Int16(99, 1)
      .Int16(101, 1)
      .Int16(103, 1)
      .Int16(105, 1)
      .Int16(111, -32768)
      .Int16(113, -32768)
      .Text(125, "", 25)
      .Text(150, " ", 1)
      .Int16(151, 1)
      .Int16(153, 1)
      .Int16(155, -32768)
      .Int16(157, -32768)
      .Int16(191, partCount)
      .Text(193, "", 25);
  RecordBuilder prepress(kLen);
  prepress.Text(214, "", 2).Text(216, " ", 1).Text(217, " ", 1);
  RecordBuilder pressInk(kLen);
  pressInk.Text(90, "", 4).Text(98, "", 24).Text(122, "", 96);
  RecordBuilder binderyA(kLen);
  binderyA.Text(218, "Y", 1);
  RecordBuilder binderyB(kLen);
  binderyB.Text(150, "", 51).Text(211, "", 3);
  RecordBuilder billTo(kLen);
  billTo.Text(48, "", 25)
      .Text(73, "", 25)
      .Text(98, "", 34)
      .Text(132, "", 20)
      .Text(160, "", 10)
      .Text(178, "", 10);
  const ByteFile nul(kLen, 0);
  const ByteFile blank(kLen, ' ');
  // The order is the record order within the block. Six built records, one NUL, three blank and
  // three NUL make 13, and 13 * 220 = 2860 bytes.
  return Concat({header.bytes(), prepress.bytes(), pressInk.bytes(), binderyA.bytes(),
                 binderyB.bytes(), billTo.bytes(), nul, blank, blank, blank, nul, nul, nul});
}

ByteFile InventoryItemBytes(const InventoryItemRow& row) {
  RecordBuilder r(450);
  if (row.patternedUnused) {
    // The pattern must go in before the fields, which overwrite their own bytes. The cast wraps at
    // 256: byte 36 holds 255 and byte 37 holds 6.
    for (std::size_t i = 0; i < 450; ++i) r.Fill(i, 1, static_cast<std::uint8_t>(i * 7 + 3));
  }
  r.Text(0, row.stockNumber, 12).Text(12, row.description, 30).Int16(66, row.productCode);
  // Quantity and percent alternate in 6-byte steps: quantities at 68, 74 and 80, percents at 72,
  // 78 and 84, ending at 86 where the selling prices start.
  for (std::size_t i = 0; i < 3; ++i) {
    r.Single(68 + 6 * i, row.breakQuantity[i]).Int16(72 + 6 * i, row.breakPercent[i]);
  }
  for (std::size_t c = 0; c < 5; ++c) r.Double(86 + 8 * c, row.sellingPrice[c]);
  for (std::size_t c = 0; c < 5; ++c) r.Double(178 + 8 * c, row.stockQty[c]);
  // Cost prices stand 16 bytes apart, so the 8 bytes after each keep the fill or the pattern.
  r.Double(245, row.costPrice[0]).Double(261, row.costPrice[1]).Double(277, row.costPrice[2]);
  return r.bytes();
}

ByteFile InventoryKeyFileBytes(const std::vector<InventoryKeyRow>& entries) {
  std::vector<ByteFile> records;
  RecordBuilder head(16);
  // The count is also the number of the last record: three entries give 4.
  head.Single(0, static_cast<float>(entries.size() + 1));
  records.push_back(head.bytes());
  for (const InventoryKeyRow& e : entries) {
    RecordBuilder r(16);
    r.Single(0, e.itemRecord).Text(4, e.key, 12);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

ByteFile ProductCodeFileBytes(const std::vector<ProductCodeRow>& codes) {
  std::vector<ByteFile> records;
  RecordBuilder head(45);
  head.Int16(0, static_cast<std::int16_t>(codes.size() + 1));
  records.push_back(head.bytes());
  for (const ProductCodeRow& c : codes) {
    RecordBuilder r(45);
    r.Int16(0, c.code).Text(2, c.name, 30).Text(32, c.unitCode, 1);
    // The five percents end at byte 43, leaving the last two bytes NUL.
    for (std::size_t i = 0; i < 5; ++i) r.Int16(33 + 2 * i, c.markupPercent[i]);
    records.push_back(r.bytes());
  }
  return Concat(records);
}

}  // namespace torvane::testing
