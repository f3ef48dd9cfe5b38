/*
 * Pins the byte layout of the 356-byte customer record from two sides. A record written out in hex
 * is decoded and compared field by field, and the fixture builder has to turn the same customer,
 * given as a plain row, into the same bytes. Tests that build their files with that builder
 * therefore rest on bytes checked here. The remaining tests cover the header count, a record that
 * is too short, the rule for an empty slot and the layout tables.
 */
#include "shared/customer_record.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/layouts.h"
#include "support/customer_fixtures.h"

namespace torvane::shared {
namespace {

using testing::FromHex;

// One customer, written out byte by byte.
constexpr std::string_view kCustomerHex = R"(
41 43 4D 45 30 31 20 20 20                        |   0 customerCode
41 43 4D 45 20 50 52 49 4E 54 49 4E 47 20 43 4F   |   9 customerName
20 20 20 20 20 20 20 20 20                        |  25
31 32 20 45 4C 4D 20 53 54 20 20 20 20 20 20 20   |  34 street
20 20 20 20 20 20 20 20 20                        |  50
53 50 52 49 4E 47 46 49 45 4C 44 2C 20 49 4C 20   |  59 cityState
20 20 20 20 20 20 20 20 20                        |  75
36 32 37 30 31 20 20 20 20                        |  84 zipCode
44 4F 43 4B 20 34 20 20 20 20 20 20 20 20 20 20   |  93 shipStreet
20 20 20 20 20 20 20 20 20                        | 109
44 45 43 41 54 55 52 2C 20 49 4C 20 20 20 20 20   | 118 shipCityState
20 20 20 20 20 20 20 20 20                        | 134
36 32 35 32 31 20 20 20 20                        | 143 shipZipCode
32 31 37 35 35 35 30 31 30 30                     | 152 phone
50 41 54 20 4B 45 4C 4C 59 20 20 20 20 20 20 20   | 162 attention
20 20 20 20                                       | 178
54                                                | 182 taxCode
00 00 00 00 00 00 04 C0                           | 183 balance -2.5
00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40   | 191 accountAmount 1, 2, 0.5
00 00 00 00 00 00 E0 3F                           | 207
00 00 00 00 00 88 B3 40                           | 215 creditLimit 5000
30 31 33 31 32 34                                 | 223 activityDate1
31 32 33 31 39 39                                 | 229 activityDate2
00 00 00 00 00 00 00 00                           | 235 not read
03 00                                             | 243 salesmanNumber 3
01 00 02 01 FF FF                                 | 245 taxDistricts 1, 258, -1
07 00                                             | 251 customerFlagA 7
FE FF                                             | 253 customerFlagB -2
32 31 37 2D 35 35 35 2D 30 31 39 39 20 20 20      | 255 fax
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   | 270 not read
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   | 286
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   | 302
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   | 318
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00   | 334
00 00 00 00 00 00                                 | 350
)";

// The customer of kCustomerHex as a row; the two have to be changed together. Text is given
// without padding, and the builder fills it with blanks to the field width.
testing::CustomerRow SameCustomerAsRow() {
  testing::CustomerRow r;
  r.code = "ACME01";
  r.name = "ACME PRINTING CO";
  r.street = "12 ELM ST";
  r.cityState = "SPRINGFIELD, IL";
  r.zip = "62701";
  r.shipStreet = "DOCK 4";
  r.shipCityState = "DECATUR, IL";
  r.shipZip = "62521";
  r.phone = "2175550100";
  r.attention = "PAT KELLY";
  r.taxCode = "T";
  // The amounts are sums of powers of two, which a double holds exactly, so the tests can compare
  // them with plain equality.
  r.balance = -2.5;
  r.accountAmount = {1, 2, 0.5};
  r.creditLimit = 5000;
  r.activityDate1 = "013124";
  r.activityDate2 = "123199";
  r.salesman = 3;
  // The values expose a wrong byte order or a lost sign: 258 is stored as 02 01 and would read as
  // 513 if the bytes were swapped, and FF FF has to come out as -1, not 65535.
  r.taxDistricts = {1, 258, -1};
  r.flagA = 7;
  r.flagB = -2;
  r.fax = "217-555-0199";
  return r;
}

TEST(CustomerRecord, DecodesEveryFieldOfAHandWrittenRecord) {
  const auto rec = FromHex(kCustomerHex);
  // Stops the test on a wrong length, because the iterators at 191 and 215 further down would
  // otherwise run outside the record.
  ASSERT_EQ(rec.size(), kCustomerRecordLength);
  const CustomerRecord c = DecodeCustomerRecord(rec);
  // Decoded text keeps its padding: six characters and three blanks fill the nine-byte code.
  EXPECT_EQ(c.customerCode, "ACME01   ");
  EXPECT_EQ(c.customerName, "ACME PRINTING CO         ");
  EXPECT_EQ(c.street, "12 ELM ST                ");
  EXPECT_EQ(c.cityState, "SPRINGFIELD, IL          ");
  EXPECT_EQ(c.zipCode, "62701    ");
  EXPECT_EQ(c.shipStreet, "DOCK 4                   ");
  EXPECT_EQ(c.shipCityState, "DECATUR, IL              ");
  EXPECT_EQ(c.shipZipCode, "62521    ");
  EXPECT_EQ(c.phone, "2175550100");
  EXPECT_EQ(c.attention, "PAT KELLY           ");
  EXPECT_EQ(c.taxCode, "T");
  EXPECT_EQ(c.balance, -2.5);
  EXPECT_EQ(c.AccountAmount(0), 1.0);
  EXPECT_EQ(c.AccountAmount(1), 2.0);
  EXPECT_EQ(c.AccountAmount(2), 0.5);
  // The amounts are also kept as raw bytes: three doubles of 8 bytes take 24, from 191 up to but
  // not including 215, where the credit limit starts.
  EXPECT_EQ(std::vector<std::uint8_t>(c.accountAmountBytes.begin(), c.accountAmountBytes.end()),
            std::vector<std::uint8_t>(rec.begin() + 191, rec.begin() + 215));
  EXPECT_EQ(c.creditLimit, 5000.0);
  EXPECT_EQ(c.activityDate1, "013124");
  EXPECT_EQ(c.activityDate2, "123199");
  EXPECT_EQ(c.salesmanNumber, 3);
  EXPECT_EQ(c.taxDistricts, (std::array<std::int16_t, 3>{1, 258, -1}));
  EXPECT_EQ(c.customerFlagA, 7);
  EXPECT_EQ(c.customerFlagB, -2);
  EXPECT_EQ(c.fax, "217-555-0199   ");
  // The estimate's 34-character spans run across the zip code.
  EXPECT_EQ(c.cityStateZip, "SPRINGFIELD, IL          62701    ");
  EXPECT_EQ(c.shipCityStateZip, "DECATUR, IL              62521    ");
}

TEST(CustomerRecord, FixtureBuilderWritesTheHandWrittenBytes) {
  // Whole records are compared, so the builder also has to write zeros in the stretches at 235 and
  // 270 that the hex marks as not read.
  EXPECT_EQ(testing::CustomerBytes(SameCustomerAsRow()), FromHex(kCustomerHex));
}

TEST(CustomerRecord, HeaderGivesTheLastRecordInUse) {
  // Read low byte first this is 0x40C00000: the exponent gives 4 and the fraction 1.5, so 6.0.
  auto rec = FromHex("00 00 C0 40 | recordCount 6.0");
  // The filler is not zero, so a decoder that took bytes beyond the first four would return some
  // other number.
  rec.resize(kCustomerRecordLength, 0x11);
  EXPECT_EQ(DecodeCustomerFileHeader(rec).recordCount, 6.0f);
  const auto file = testing::CustomerFileBytes({SameCustomerAsRow(), SameCustomerAsRow()});
  // The header takes a record of its own, so two customers make three records, and the count below
  // is 3, not 2.
  ASSERT_EQ(file.size(), 3 * kCustomerRecordLength);
  EXPECT_EQ(DecodeCustomerFileHeader(std::span(file).first(kCustomerRecordLength)).recordCount,
            3.0f);
}

TEST(CustomerRecord, ShortRecordIsRefused) {
  // One byte under the record length, the nearest case that has to fail.
  const std::vector<std::uint8_t> shortRec(355, ' ');
  EXPECT_THROW(DecodeCustomerRecord(shortRec), std::invalid_argument);
}

// A slot is in use when its nine-byte code sorts above nine blanks and no higher than nine times
// "z". The whole code is compared, not just its first byte: " A" is decided by the second
// character and "zzzzzzzz{" by the ninth, since "{" comes directly after "z".
TEST(CustomerRecord, EmptySlotRule) {
  struct Case {
    std::string code;
    bool empty;
  };
  // The explicit length of 9 is needed where a code begins with NUL, which would otherwise end the
  // string at once. The literal after \x1F is split because A and C are hex digits and would be
  // read as part of the escape.
  const Case cases[] = {
      {"         ", true},                   // blank
      {std::string("\0ACME    ", 9), true},  // led by NUL
      {std::string("\x1F"
                   "ACME    ",
                   9),
       true},                // led by another byte below the blank
      {" A       ", false},  // above blanks
      {"ACME     ", false},
      {"zzzzzzzzz", false},  // the top code is still a customer
      {"zzzzzzzz{", true},
      {"{        ", true},
      {"\x80"
       "        ",
       true},  // above "z" as an unsigned byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEmptyCustomerSlot(c.code), c.empty) << "code \"" << c.code << "\"";
  }
}

TEST(SharedLayouts, EveryTableIsSoundAndCoversItsRecord) {
  for (const layout::Layout& l : SharedLayouts()) {
    // CheckLayout returns its complaint as text, so an empty string means that it found none.
    EXPECT_EQ(layout::CheckLayout(l), "") << l.name;
    std::size_t covered = 0;
    // A field of three 8-byte numbers adds 24. The sum shows that there are no gaps only as long
    // as the fields do not overlap, so it does not replace the check above.
    for (const layout::Field& f : l.fields) covered += f.count * f.width;
    EXPECT_EQ(covered, l.recordLength) << l.name << " leaves bytes out of the dump";
  }
  // Spans lie across fields that the table already has, as the city and zip span does, and would
  // count those bytes twice. They are therefore checked one at a time, each in a layout of its
  // own.
  for (const layout::Field& span : kCustomerRecordSpans) {
    const layout::Field one[] = {span};
    EXPECT_EQ(layout::CheckLayout(layout::Layout{"span", kCustomerRecordLength, one}), "");
  }
}

}  // namespace
}  // namespace torvane::shared
