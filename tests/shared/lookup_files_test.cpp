/*
 * Checks the record layouts and decoders behind the lookups against bytes written out by hand.
 * Records spelled in hex are decoded field by field, and some are also compared with what the
 * fixture builders produce, so that a mistake shared by builder and decoder would still show. The
 * layout tables are held to the key shapes and to fixed offsets and widths, because a field that
 * moved would make a lookup show the wrong bytes.
 */
#include "shared/lookup_files.h"

#include <gtest/gtest.h>

#include "shared/customer_index.h"
#include "shared/salesman_file.h"
#include "shared/tax_district_file.h"
#include "support/customer_fixtures.h"

namespace torvane::shared {
namespace {

using testing::FromHex;

// Index entries: a single record number where the key leaves 4 bytes, a
// 2-byte integer otherwise.
TEST(IndexRecords, DecodeBothRecordNumberWidths) {
  // A 13-byte record less a 9-byte key leaves 4 bytes, so the number is a float, low byte first:
  // 0x40400000 is 3.0.
  const auto custKey = FromHex(
      "00 00 40 40                  | 0 recordNumber 3.0\n"
      "53 4D 49 54 48 20 20 20 20   | 4 key SMITH");
  const KeyEntry a = DecodeKeyEntry(custKey, kCustKeyShape);
  EXPECT_EQ(a.recordNumber, 3.0);
  EXPECT_EQ(a.key, "SMITH    ");
  // The builder puts a count record before the entries. The count includes that record, so one
  // entry gives 2.0.
  EXPECT_EQ(testing::KeyFileBytes(13, 9, {{"SMITH", 3}}), [&] {
    auto file = FromHex("00 00 00 40 20 20 20 20 20 20 20 20 20 | count 2.0");
    file.insert(file.end(), custKey.begin(), custKey.end());
    return file;
  }());

  // Low byte first, 0C 01 is 0x010C = 268; read the other way round it would be 3073, so this also
  // tests the byte order.
  const auto vendKey = FromHex(
      "0C 01                        | 0 recordNumber 268\n"
      "41 43 4D 45 20 53 55 50 50 4C 59 20 20 20 20 | 2 key");
  const KeyEntry b = DecodeKeyEntry(vendKey, kVendKeyShape);
  EXPECT_EQ(b.recordNumber, 268.0);
  EXPECT_EQ(b.key, "ACME SUPPLY    ");
  // The 2-byte number is signed: FF FF must give -1, not 65535.
  const KeyEntry c = DecodeKeyEntry(FromHex("FF FF 41 42 43 44"), kVnumKeyShape);
  EXPECT_EQ(c.recordNumber, -1.0);
  EXPECT_EQ(c.key, "ABCD");
}

// A shape and its layout describe the same record twice, so a change to one needs the same change
// in the other. The key must end where the record ends, because the number's width is taken from
// what the key leaves.
TEST(IndexRecords, EveryBrowsedIndexHasItsShape) {
  struct Case {
    const layout::Layout& layout;
    KeyFileShape shape;
    layout::FieldType numberType;
  };
  const Case cases[] = {
      {kCustKeyLayout, kCustKeyShape, layout::FieldType::kFloat32},
      {kCustAKeyLayout, kCustAKeyShape, layout::FieldType::kFloat32},
      {kCustZipLayout, kCustZipShape, layout::FieldType::kFloat32},
      {kCustSmLayout, kCustSmShape, layout::FieldType::kFloat32},
      {kPblListLayout, kPblListShape, layout::FieldType::kFloat32},
      {kInvListLayout, kInvListShape, layout::FieldType::kFloat32},
      {kVndListLayout, kVndListShape, layout::FieldType::kFloat32},
      {kJobKeyLayout, kJobKeyShape, layout::FieldType::kFloat32},
      {kStdListLayout, kStdListShape, layout::FieldType::kFloat32},
      {kVendKeyLayout, kVendKeyShape, layout::FieldType::kInt16},
      {kVnumKeyLayout, kVnumKeyShape, layout::FieldType::kInt16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.recordLength, c.shape.recordLength) << c.layout.name;
    EXPECT_EQ(c.layout.Find("recordNumber").type, c.numberType) << c.layout.name;
    EXPECT_EQ(c.layout.Find("key").width, c.shape.keyLength) << c.layout.name;
    EXPECT_EQ(c.layout.Find("key").End(), c.shape.recordLength) << c.layout.name;
  }
}

TEST(SalesmanAndTaxRecords, DecodeHandWrittenRecords) {
  const auto sales = FromHex(
      "4A 4F 48 4E 20 44 4F 45 20 20 20 20 20 20 20 20 | 0 salesmanName JOHN DOE\n"
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20       | 16");
  EXPECT_EQ(layout::GetText(sales, salesman_fields::kSalesmanName),
            "JOHN DOE" + std::string(22, ' '));
  const auto file = testing::SalesmanFileBytes({"JOHN DOE"});
  // The first salesman stands in the second 30-byte record, so the comparison skips record 1.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 30, file.begin() + 60), sales);

  // The header has the same 30 bytes as a district record, but the integer at offset 10 is the
  // number of districts rather than a district's own number.
  const auto header = FromHex(
      "20 20 20 20 20 20 20 20 20 20 | 0\n"
      "02 00                         | 10 districtCount 2\n"
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 | 12");
  EXPECT_EQ(layout::GetInt16(header, tax_fields::kDistrictCount), 2);
  const auto district = FromHex(
      "43 4F 55 4E 54 59 20 20 20 20 | 0 districtName COUNTY\n"
      "07 01                         | 10 districtNumber 263\n"
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 | 12 not read");
  EXPECT_EQ(layout::GetText(district, tax_fields::kDistrictName), "COUNTY    ");
  EXPECT_EQ(layout::GetInt16(district, tax_fields::kDistrictNumber), 263);
  const auto taxFile = testing::TaxFileBytes({{"CITY", 1}, {"COUNTY", 263}});
  EXPECT_EQ(std::vector<std::uint8_t>(taxFile.begin(), taxFile.begin() + 30), header);
  // COUNTY is the second district and so the third record, from byte 60. Comparing up to the end
  // also shows that nothing follows it.
  EXPECT_EQ(std::vector<std::uint8_t>(taxFile.begin() + 60, taxFile.end()), district);

  EXPECT_EQ(TaxDistrictFileName(1), "LCLTAX.REC");
  EXPECT_EQ(TaxDistrictFileName(2), "OTHTAX.REC");
  EXPECT_EQ(TaxDistrictFileName(3), "STATAX.REC");
  // 0 gives the same file as 3, not an empty name.
  EXPECT_EQ(TaxDistrictFileName(0), "STATAX.REC");
}

// What a lookup shows of each master file: three spans at fixed offsets.
TEST(LookupMasters, ShownFieldsStandWhereTheLookupsReadThem) {
  struct Span {
    std::size_t offset, width;
  };
  struct Case {
    const layout::Layout& layout;
    std::size_t length;
    Span shown[3];
  };
  // Spans stand in the order of the lookupField numbers, not by offset: for kArJobLayout bytes 23
  // to 24 come first, then 15 to 22, then 26 to 75.
  const Case cases[] = {
      {kBillsPayLayout, 535, {{0, 4}, {4, 8}, {80, 6}}},
      {kArJobLayout, 140, {{23, 2}, {15, 8}, {26, 50}}},
      {kStdBillsPayLayout, 256, {{0, 4}, {36, 8}, {44, 30}}},
      {kVendorInvLayout, 190, {{0, 4}, {4, 24}, {76, 9}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.layout.recordLength, c.length) << c.layout.name;
    for (int i = 0; i < 3; ++i) {
      const layout::Field& f = c.layout.Find("lookupField" + std::to_string(i + 1));
      EXPECT_EQ(f.offset, c.shown[i].offset) << c.layout.name << " " << f.name;
      EXPECT_EQ(f.width, c.shown[i].width) << c.layout.name << " " << f.name;
      EXPECT_EQ(f.type, layout::FieldType::kText);
    }
  }
  // A vendor record, by hand: code, name, and the third shown field.
  auto vendor = FromHex(
      "56 30 30 31                                     | 0 V001\n"
      "41 43 4D 45 20 53 55 50 50 4C 59 20 20 20 20 20 | 4 ACME SUPPLY\n"
      "20 20 20 20 20 20 20 20                         | 20");
  // The text so far ends at byte 28. Filling with zeros up to 76 before the insert puts the third
  // field at its offset, and the later resize brings the record to its full 190 bytes.
  vendor.resize(76, 0);
  const auto third = FromHex("36 32 37 30 31 2D 31 32 33 | 76 62701-123");
  vendor.insert(vendor.end(), third.begin(), third.end());
  vendor.resize(190, 0);
  EXPECT_EQ(layout::GetText(vendor, kVendorInvLayout.Find("lookupField1")), "V001");
  EXPECT_EQ(layout::GetText(vendor, kVendorInvLayout.Find("lookupField2")),
            "ACME SUPPLY" + std::string(13, ' '));
  EXPECT_EQ(layout::GetText(vendor, kVendorInvLayout.Find("lookupField3")), "62701-123");
}

}  // namespace
}  // namespace torvane::shared
