// DEPTTOT.EST: the totals a billed part adds, as the file's 51 records, and
// the record layouts of DEPTTOT.EST and CURRENT.INV against hand-written
// hex records.

#include "costing/actbil_department_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "costing/actbil_layouts.h"
#include "estimating/estimate_test_util.h"
#include "estimating/inventory.h"
#include "support/customer_fixtures.h"
#include "support/run_error.h"

namespace torvane::costing::actbil {
namespace {

using testing::ByteFile;

// The department number indexes the image directly, because element 0 is the file's header record
// and department d is element d. Fields count from 0 in steps of 8 bytes. The value is copied out
// with memcpy because the records are plain bytes, with no promise of alignment for a double.
double Total(const DepartmentTotalsImage& image, int department, std::size_t field) {
  double v;
  std::memcpy(&v, &image[static_cast<std::size_t>(department)][8 * field], 8);
  return v;
}

// The six totals of a department as this file reads them (offsets 0 to 40).
std::array<double, 6> Totals(const DepartmentTotalsImage& image, int department) {
  std::array<double, 6> t{};
  for (std::size_t i = 0; i < 6; ++i) t[i] = Total(image, department, i);
  return t;
}

using Six = std::array<double, 6>;

TEST(DepartmentTotals, EachSlotAddsIntoItsDepartment) {
  CostingWorkingSet ws;
  // Totals are kept in hundredths, hours as well as money, so -1.5 estimated hours must come out
  // as +150, while the -2 actual hours below become -200.
  ws.estStraightHours[3] = -1.5;  // estimated hours always add as positive
  ws.estOvertimeHours[3] = 0.25;
  ws.actualStraightHours[3] = -2;  // actual hours keep their sign
  ws.actualOvertimeHours[3] = 0.125;
  ws.estimatedMaterial[3] = -4;
  // The nearest single to 12.345 lies slightly above it, so a hundred times it is just over 1234.5
  // and rounds up to 1235.
  ws.actualMaterial[3] = 12.345f;  // held as a single: 1235 cents
  // Press run 1 on press 4 (department 15): hours only, no paper.
  ws.pressNumber[1] = 4;
  // Slot 12 belongs to press run 1 and its department is 11 plus the press number, here 11 + 4 =
  // 15. The 500 of material set below must not show up there.
  ws.estStraightHours[12] = 2;
  ws.actualOvertimeHours[12] = 1;
  ws.estimatedMaterial[12] = 500;
  // Press run 2 without a press: nothing.
  ws.estStraightHours[13] = 9;
  // Bindery slots 2 and 9 both with operation 6 (department 27).
  ws.binderyOperation[2] = 6;
  ws.binderyOperation[9] = 6;
  // A bindery slot's working slot is 13 higher, so slots 2 and 9 are 15 and 22 here. Their
  // department is 21 plus the operation, 21 + 6 = 27 for both, which must therefore hold the sums:
  // 1 + 0.5 hours as 150 and 3 + 4 of material as 700.
  ws.actualStraightHours[15] = 1;
  ws.actualMaterial[15] = 3;
  ws.actualStraightHours[22] = 0.5;
  ws.actualMaterial[22] = 4;
  // A slot whose bindery slot has no operation adds nothing.
  ws.actualMaterial[25] = 77;
  // The extra hours into department 11, beside its own slot.
  ws.actualStraightHours[11] = 1;
  // Slot 29 has no department of its own: department 11 gets 1 + 2.5 hours, 350 in hundredths.
  ws.actualStraightHours[29] = 2.5;
  ws.estimatedMaterial[29 - 1] = 8;  // slot 28, delivery: department 50
  ws.actualMaterial[26] = 10;
  ws.actualMaterial[27] = -20;

  const DepartmentTotalsImage image = UpdateDepartmentTotals(ws, DepartmentTotalsImage{});
  // The six values run estimated straight and overtime hours, actual straight and overtime hours,
  // then estimated and actual material.
  EXPECT_EQ(Totals(image, 3), (Six{150, 25, -200, 13, -400, 1235}));
  EXPECT_EQ(Totals(image, 15), (Six{200, 0, 0, 100, 0, 0}));
  EXPECT_EQ(Totals(image, 27), (Six{0, 0, 150, 0, 0, 700}));
  EXPECT_EQ(Totals(image, 11), (Six{0, 0, 350, 0, 0, 0}));
  EXPECT_EQ(Totals(image, 48), (Six{0, 0, 0, 0, 0, 1000}));
  EXPECT_EQ(Totals(image, 49), (Six{0, 0, 0, 0, 0, -2000}));
  EXPECT_EQ(Totals(image, 50), (Six{0, 0, 0, 0, 800, 0}));
  // A new file: 51 records, zeros wherever nothing was added.
  for (int d = 1; d <= 50; ++d) {
    // The departments checked above are left out. The rest must be zero, which also catches the 9
    // hours of the run without a press and the 77 of the slot without an operation, should they
    // land in some department.
    if (d == 3 || d == 15 || d == 27 || d == 11 || d >= 48) continue;
    EXPECT_EQ(Totals(image, d), (Six{})) << d;
  }
  EXPECT_EQ(image.size(), 51u);
  EXPECT_EQ(ByteFile(image[0].begin(), image[0].end()), ByteFile(100, 0));
}

TEST(DepartmentTotals, TheTotalsStartFromTheFileAndKeepEveryOtherByte) {
  DepartmentTotalsImage asRead{};
  for (std::size_t r = 0; r < asRead.size(); ++r) {
    for (std::size_t i = 0; i < 100; ++i) {
      // A pattern that varies with record and position makes a changed or shifted byte show in the
      // comparison below.
      asRead[r][i] = static_cast<std::uint8_t>(r * 3 + i * 7 + 1);
    }
  }
  const double before = 1234;
  for (int d = 1; d <= 50; ++d) {
    for (std::size_t f = 0; f < 6; ++f) {
      // The pattern bytes would make arbitrary doubles, so the totals of departments 1 to 50 get a
      // plain value to add to. The header keeps its pattern.
      std::memcpy(&asRead[static_cast<std::size_t>(d)][8 * f], &before, 8);
    }
  }
  CostingWorkingSet ws;
  ws.actualStraightHours[1] = 1;
  const DepartmentTotalsImage image = UpdateDepartmentTotals(ws, asRead);
  DepartmentTotalsImage expected = asRead;
  // The update clears the first 48 bytes of the header, whatever they held, and leaves bytes 48 to
  // 99 as read.
  std::fill(expected[0].begin(), expected[0].begin() + 48, std::uint8_t{0});
  const double after = 1334;
  // Offset 16 is the third total, actual straight hours: 1234 + 100 for the one hour.
  std::memcpy(&expected[1][16], &after, 8);
  EXPECT_EQ(image, expected);  // departments 46 and 47 too stay as read
}

TEST(DepartmentTotals, AnEmptyFileAfterACloseInTheSameRunStartsFromZeros) {
  CostingWorkingSet ws;
  ws.actualMaterial[5] = 1;
  const DepartmentTotalsImage first = UpdateDepartmentTotals(ws, DepartmentTotalsImage{});
  EXPECT_EQ(Total(first, 5, 5), 100);
  // The file was emptied by someone meanwhile: what it holds now counts.
  estimating::ScratchDataDir data;
  data.Write("DEPTTOT.EST", ByteFile{});
  const RecordFile file = RecordFile::Open(data.dir() / "DEPTTOT.EST", 100,
                                           ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
  const DepartmentTotalsImage empty = ReadDepartmentTotals(file);
  EXPECT_EQ(empty, DepartmentTotalsImage{});
  // The result is 100 and not 200: nothing of the first update is carried over, since the image
  // passed in is the sole starting point.
  EXPECT_EQ(Total(UpdateDepartmentTotals(ws, empty), 5, 5), 100);

  // A short file: the records it holds, zeros after them.
  DepartmentTotalsImage partial{};
  const double ten = 10;
  std::memcpy(&partial[1][0], &ten, 8);
  data.Write("DEPTTOT.EST", ByteFile(partial[0].begin(), partial[0].end()));
  {
    RecordFile shortFile = RecordFile::Open(data.dir() / "DEPTTOT.EST", 100,
                                            ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    // File records count from 1 and image elements from 0, so element 1, department 1, is record
    // 2. The file then holds two records, and the other 49 must read as zeros.
    shortFile.Write(2, partial[1]);
    EXPECT_EQ(ReadDepartmentTotals(shortFile), partial);
  }
}

TEST(DepartmentTotals, PressesAndOperationsBeyondTheirRangesAreError9) {
  struct Case {
    int press1, press2, operation;
  } cases[] = {{11, 0, 0}, {0, -1, 0}, {0, 0, 25}, {0, 0, -2}};
  // Each case puts one number just outside its range, presses 0 to 10 or operations 0 to 24, where
  // 0 means none. No hours or material are set, so the error must come from the number alone.
  for (const Case& c : cases) {
    CostingWorkingSet ws;
    ws.pressNumber[1] = c.press1;
    ws.pressNumber[2] = c.press2;
    ws.binderyOperation[12] = c.operation;
    EXPECT_RUN_ERROR(UpdateDepartmentTotals(ws, DepartmentTotalsImage{}),
                     err::kSubscriptOutOfRange);
  }
  CostingWorkingSet edge;
  edge.pressNumber[1] = 10;
  edge.binderyOperation[1] = 24;
  edge.estStraightHours[12] = 1;
  edge.estStraightHours[14] = 1;
  const DepartmentTotalsImage image = UpdateDepartmentTotals(edge, DepartmentTotalsImage{});
  // The highest press gives 11 + 10 = 21 and the highest operation 21 + 24 = 45, so the two groups
  // of departments meet without overlapping.
  EXPECT_EQ(Total(image, 21, 0), 100);
  EXPECT_EQ(Total(image, 45, 0), 100);
}

TEST(DepartmentTotals, ATotalThatIsNotFiniteIsError6) {
  DepartmentTotalsImage asRead{};
  const double endless = std::numeric_limits<double>::infinity();
  // Offset 40 is actual material, the total that slot 1 adds to below; infinity plus 100 is still
  // infinite.
  std::memcpy(&asRead[1][40], &endless, 8);
  CostingWorkingSet ws;
  ws.actualMaterial[1] = 1;
  EXPECT_RUN_ERROR(UpdateDepartmentTotals(ws, asRead), err::kOverflow);
  // A department the part adds nothing to is written back as it stands.
  ws.actualMaterial[1] = 0;
  ws.actualMaterial[2] = 1;
  ws.pressNumber[1] = 0;
  // Department 1 is cleared so that the infinity is left in department 30 alone, which would need
  // bindery operation 9 and gets nothing from this part.
  asRead[1] = {};
  std::memcpy(&asRead[30][40], &endless, 8);
  EXPECT_EQ(UpdateDepartmentTotals(ws, asRead)[30], asRead[30]);

  CostingWorkingSet unknown;
  unknown.actualMaterial[7] = Single::FromBits(0x7FC00000);  // not a number
  EXPECT_RUN_ERROR(UpdateDepartmentTotals(unknown, DepartmentTotalsImage{}), err::kOverflow);
}

TEST(ActbilLayouts, DepartmentTotalsAndMonthlyUsageReadTheirHexRecords) {
  for (const layout::Layout& l : ActbilLayouts()) EXPECT_EQ(layout::CheckLayout(l), "") << l.name;

  const ByteFile dept = estimating::HexRecord(100, 0xAB,
                                              {{0, "00 00 00 00 00 C0 62 40"},     // 150
                                               {8, "00 00 00 00 00 00 39 40"},     // 25
                                               {16, "00 00 00 00 00 00 69 C0"},    // -200
                                               {24, "00 00 00 00 00 00 2A 40"},    // 13
                                               {32, "00 00 00 00 00 00 79 C0"},    // -400
                                               {40, "00 00 00 00 00 4C 93 40"}});  // 1235
  namespace f = department_fields;
  EXPECT_EQ(layout::GetDouble(dept, f::kEstStraightHours), 150);
  EXPECT_EQ(layout::GetDouble(dept, f::kEstOvertimeHours), 25);
  EXPECT_EQ(layout::GetDouble(dept, f::kActualStraightHours), -200);
  EXPECT_EQ(layout::GetDouble(dept, f::kActualOvertimeHours), 13);
  EXPECT_EQ(layout::GetDouble(dept, f::kEstMaterial), -400);
  EXPECT_EQ(layout::GetDouble(dept, f::kActualMaterial), 1235);
  // Six doubles of 8 bytes fill offsets 0 to 47, so the unused rest starts at 48, and the header's
  // nuls cover the same 48 bytes.
  EXPECT_EQ(f::kUnused.offset, 48u);
  EXPECT_EQ(f::kLayout.recordLength, 100u);
  EXPECT_EQ(f::kHeaderNuls.width, 48u);

  // CURRENT.INV: March's total 1 (byte 112), December's total 3 (632) and
  // January's total 7 (48).
  const ByteFile usage = estimating::HexRecord(672, 0,
                                               {{112, "00 00 00 00 00 00 F8 3F"},   // 1.5
                                                {632, "00 00 00 00 00 00 00 40"},   // 2
                                                {48, "00 00 00 00 00 00 10 C0"}});  // -4
  // A total sits at 56 times the month index plus 8 times the total index, both from 0: March's
  // first is 56 * 2 = 112 and December's third 56 * 11 + 16 = 632. Twelve months of seven totals
  // make the 672 bytes.
  const auto record = codec::Decode<estimating::MonthlyUsageRecord>(usage);
  EXPECT_EQ(record.monthSlot[2][0], 1.5);
  EXPECT_EQ(record.monthSlot[11][2], 2);
  EXPECT_EQ(record.monthSlot[0][6], -4);
  EXPECT_EQ(record.monthSlot[2][1], 0);
  EXPECT_EQ(estimating::kMonthlyUsageFile.name, "CURRENT.INV");
  EXPECT_EQ(estimating::kMonthlyUsageFile.recordLength, 672u);
  EXPECT_EQ(layout::CheckLayout(estimating::inventory_fields::usage::kLayout), "");
}

}  // namespace
}  // namespace torvane::costing::actbil
