/*
 * Builds the bytes and rate rows that one part is priced from, and finds its cost lines again by
 * name. WholePartRateRows is the single source of the rates: WriteRateFiles encodes them as files
 * and JobRatesOf copies a part of them into job block form, so both ways of pricing start from
 * equal figures. WholePartBlock holds the part and WriteWholePartInventory its paper. Stock number
 * 4711, the bindery and camera operation numbers and the paper price column tie these pieces
 * together, so a change to one of them has to be carried through the others.
 */
#include "whole_part_fixture.h"

namespace torvane::testing {

ByteFile WholePartBlock() {
  // The first two arguments of each call are the record and the byte offset in it, counted from 0;
  // Text takes the width of its field last.
  PartBlockBuilder b("03-04-26");
  // Sheet sizes are stored in thousandths less 32768, which lets a signed 16-bit field hold 0 to
  // 65.535: 23.000 is stored as -9768 and 35.000 as 2232.
  b.Text(1, 64, "WHOLE PART", 25)
      .Single(1, 89, 10000)  // quantity
      .Int16(1, 97, 1)       // job class
      .Int16(1, 101, 2)      // repeat factor
      .Int16(1, 115, 3)      // unit factor
      .Single(1, 117, 45)    // own paper price, replaced by the inventory's
      .Single(1, 121, 4711)  // stock item number
      .Text(1, 125, "TEST OFFSET 70", 25)
      .Int16(1, 151, 2)              // sheets per stock sheet
      .Int16(1, 153, 4)              // copies per sheet
      .Int16(1, 155, 23000 - 32768)  // sheet width 23.000
      .Int16(1, 157, 35000 - 32768)  // sheet length 35.000
      .Int16(1, 159, 80)             // run efficiency
      .Int16(1, 161, 1)              // press of run 1
      .Int16(1, 163, 2);             // press of run 2
  b.Int16(2, 0, 45)
      .Int16(2, 2, 30)
      .Int16(2, 4, 120)  // typesetting units
      .Int16(2, 6, 8)    // camera speed op 1 size 1
      .Int16(2, 42, 40)
      .Int16(2, 44, 10)  // op 1 size 1 items 1, 2
      .Int16(2, 186, 3)  // op 1 further count
      .Int16(2, 198, 2)
      .Int16(2, 202, 1)  // plate sets run 1 sizes 1, 3
      .Int16(2, 206, 3)  // plate sets run 2 size 2
      .Int16(2, 210, 1)  // extra plate sets
      .Int16(2, 212, 8)  // plate speed tenths
      .Text(2, 214, "1B", 2)
      .Text(2, 216, "C", 1)
      .Text(2, 217, "B", 1)
      .Int16(2, 218, 3);  // ink factor
  b.Int16(3, 12, 6)       // op 5 size 2 item 1
      .Int16(3, 72, 4)
      .Int16(3, 82, 2)   // plate kinds: run 1 kind 1, run 2 kind 2
      .Int16(3, 88, 75)  // strip hundredths
      .Text(3, 90, "2C", 2)
      .Int16(3, 94, 5)
      .Int16(3, 96, 5)  // stored colour counts, not used
      .Text(3, 98, "1A", 2)
      .Text(3, 100, "3D", 2)
      .Text(3, 104, "5B", 2)
      .Text(3, 110, "2J", 2);
  // Bindery slots: counts 0, 2, 4; divisor 6; quantities 8, 12, 16; item
  // divisor 20; third factor 22; spoilage 26; operation 28.
  b.Int16(4, 0, 500)
      .Int16(4, 2, 150)
      .Single(4, 8, 10000)
      .Single(4, 12, 2500)
      .Int16(4, 20, 5)
      .Int16(4, 26, 3)
      .Int16(4, 28, 1);
  // Bindery slots are 30 bytes apart and seven of them fill the first 210 bytes of record 4. Slot
  // 2 starts at byte 30, so its operation stands at 30 + 28 = 58; slot 8 opens record 5.
  b.Int16(4, 30, 6)
      .Int16(4, 32, 4)
      .Single(4, 38, 10000)
      .Single(4, 42, 10000)
      .Int16(4, 56, 2)
      .Int16(4, 58, 2);
  b.Int16(4, 60, 8).Int16(4, 86, 9);  // slot 3: counts and spoilage, no operation
  // Slot 4 starts at byte 90: count 10, divisor 150 at 96, quantity 10000 at 98, third factor 0.5
  // at 112 and operation 3 at 118.
  b.Int16(4, 90, 10).Int16(4, 96, 150).Single(4, 98, 10000).Single(4, 112, 0.5f).Int16(4, 118, 3);
  b.Int16(4, 210, 10).Int16(4, 212, 0).Int16(4, 214, 20).Int16(4, 216, 25);  // overtime
  b.Int16(5, 0, 7).Single(5, 8, 6000).Int16(5, 26, 1).Int16(5, 28, 4);       // slot 8
  // Flags are single characters from byte 150 on, so flag n stands at 150 + n - 1, flag 22 at byte
  // 171.
  b.Text(5, 150 + 21, "1", 1)                                                // flag 22: mask 1
      .Text(5, 150 + 26, "1", 1)  // flag 27: bindery slot 2
      .Text(5, 150 + 38, "1", 1)  // flag 39: outside item 2
      .Int16(5, 216, 40)
      .Int16(5, 218, 25);  // extra run hours
  b.Int16(6, 0, 2)
      .Int16(6, 2, 1)
      .Int16(6, 16, 3)   // masks 1 and 2
      .Int16(6, 188, 5)  // stripping count 1
      .Int16(6, 212, 10)
      .Int16(6, 214, 4)
      .Int16(6, 216, 20)
      .Int16(6, 218, 3);  // 13-16
  // Outside items are 30 bytes apart, with the class at 0, the amount at 2 and a text at 10. The
  // class field is two bytes wide, hence the blank in "D ". Seven items fit before byte 210, where
  // the step and repeat values begin.
  const auto item = [&b](std::size_t i, const char* cls, float amount) {
    b.Text(7, 30 * i, cls, 2).Single(7, 30 * i + 2, amount).Text(7, 30 * i + 10, "ITEM", 20);
  };
  item(0, "OY", 120);
  item(1, "EN", 80);
  item(2, "D ", 35.5f);
  item(3, "XY", 10);
  item(4, "OY", 17.25f);
  b.Int16(7, 210, 2).Int16(7, 212, 3).Int16(7, 214, 1).Int16(7, 216, 2);  // step and repeat
  return b.bytes();
}

WholePartRates WholePartRateRows() {
  WholePartRates r;
  // The block's bindery slots 1, 2, 4 and 8 carry operation numbers 1 to 4, one for each of these
  // rows, so the order of the rows has to stay in step with the block.
  BinderyRateRow op1{"FOLD", 20800, 8, 5, 80, 10, 5, 1, {}, 18.40f, 1.25f, 0};
  op1.costTable[0] = {0.002f, 250, 0.015f, 2000, 0};
  op1.costTable[1] = {0.001f, 100, 0.004f, 4000, 0.0005f};
  BinderyRateRow op2{"STITCH", 15600, 8, 5, 100, 8, 0, 2, {}, 16.25f, 0, 1};
  op2.costTable[0] = {0.01f, 10, 0.75f, 3, 0};
  op2.costTable[1] = {0.02f, 5, 1.10f, 2, 0};
  BinderyRateRow op3{"DRILL", 10400, 8, 5, 90, 6, 4, 3, {}, 15.00f, 0.5f, 0};
  op3.costTable[0] = {0.05f, 4, 2.20f, 1.5f, 0};
  BinderyRateRow op4{"PAD", 5200, 8, 5, 100, 0, 12, 4, {}, 14.20f, 0, 0};
  op4.costTable[0] = {0.25f, 3, 0.02f, 1500, 0};
  r.bindery = {op1, op2, op3, op4};

  r.typesetting = {{{24.00f, 5.50f, 2.25f, 30, 10, 15},
                    {22.00f, 1, 1, 0, 0, 0},
                    {19.60f, 3.10f, 1.40f, 50, 12, 8}}};

  std::array<CameraRateRow, 6>& camera = r.camera;
  // Only operations 1 and 5 get a row, the two the block has camera items for; the others keep
  // their initial values. The first index of timeTable is the size less 1. In the second, the
  // material prices start at 12 and the units per hour at 24, each plus the item less 1, so item 2
  // has its price at 13 and its speed at 25.
  camera[0] = {"LINE SHOTS", 10400, 2.50f, 21.00f, 0, {8, 5, 50, 90, 10, 20}, {}, {1, 0, 0}};
  camera[0].timeTable[0][0] = 100;
  camera[0].timeTable[0][1] = 100;
  camera[0].timeTable[0][12] = 150;  // material prices of items 1, 2
  camera[0].timeTable[0][13] = 75;
  camera[0].timeTable[0][18] = 25;
  camera[0].timeTable[0][19] = 50;
  camera[0].timeTable[0][24] = 2000;  // units per hour of items 1, 2
  camera[0].timeTable[0][25] = 500;
  camera[4] = {"PROOFS", 9360, 1.00f, 18.50f, 0, {8, 5, 0, 100, 5, 0}, {}, {0, 1, 0}};
  camera[4].timeTable[1][0] = 100;
  camera[4].timeTable[1][12] = 400;
  camera[4].timeTable[1][24] = 300;

  r.plates = {7800, 8, 5, 19.00f, 0.75f, 90, 10, 5, {0.12f, 0.20f, 0, 0, 0.25f, 0.40f, 0, 0}};
  r.plateSets = {5200, 8, 5, 17.50f, 0.50f, 95, 12, 6, {5000, 2500, 8000, 0, 0, 0, 0, 0}};
  r.maskPrices = {
      {{150, 45, 0, 0, 0, 0}, {0, 0, 220, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}};
  r.stepRepeatAnnual = 6240;
  r.stepRepeat = {1.25f, 8, 5, 16.00f, 80, 7, 9, 0.30f, 0.15f, 1, 0.5f, 0.75f, 1};
  r.coverage = {0.8f, 1.0f, 1.3f, 1.6f, 2, 2.5f, 3, 3.5f, 4, 4.5f};
  r.ink = InkRateRow{{4, 6, 0, 0}, {1200, 1500, 1800, 0, 2500, 0, 0, 0},
                     {2, 3, 0, 0}, {400, 350, 300, 0, 250, 0, 0, 0},
                     125,  // markup B 12 (12.5 to even)
                     85,   // markup A 8 (8.5 to even)
                     500,          0.6f,
                     100000};
  r.paperPriceColumn = 2;
  r.paperSheetsPerUnit = 500;
  r.paperMarkupB = 15;
  r.paperMarkupA = 10;

  PressRateRow p1{"PRESS ONE", {}, 93600, 1500, 4000};
  // The values stand thirteen to a line, so the three lines begin at index 0, 13 and 26.
  p1.param = {0,    800, 500, 2600, 9000, 10,  5,   6000, 4000, 300, 200, 25, 25,
              5000, 25,  150, 1,    2,    400, 550, 700,  10,   8,   6,   0,  50,
              2000, 260, 400, 0,    0,    0,   0,   0,    0,    25,  12,  10, 0};
  PressRateRow p2{"PRESS TWO", {}, 62400, 1500, 25000};
  p2.param = {0,    800, 500, 2250, 8500, 8,   6,   5000, 3000, 400, 250, 50, 50,
              4000, 50,  100, 2,    2,    300, 450, 600,  12,   9,   0,   1,  75,
              1500, 250, 380, 1,    0,    0,   0,   0,    0,    50,  0,   8,  0};
  r.presses = {p1, p2};
  r.out = {10, 8, 5, 12, 6, 1.5f};
  return r;
}

void WriteRateFiles(const std::filesystem::path& dir, const WholePartRates& r) {
  WriteByteFile(dir / "BINDERY.EST", BinderyRateFileBytes(r.bindery));
  WriteByteFile(dir / "TYPE.EST", TypesettingRateFileBytes(r.typesetting));
  WriteByteFile(dir / "CAMERA.EST", CameraRateFileBytes(r.camera));
  WriteByteFile(dir / "PLATES.EST", PlateRateFileBytes(r.plates, r.plateSets));
  WriteByteFile(dir / "MASKMAT.EST", MaskMaterialFileBytes(r.maskPrices));
  WriteByteFile(dir / "SAR.EST", StepRepeatFileBytes(r.stepRepeatAnnual, r.stepRepeat));
  WriteByteFile(dir / "COVERAGE.EST", CoverageFileBytes(r.coverage));
  WriteByteFile(dir / "INK.EST", InkRateFileBytes(r.ink));
  WriteByteFile(dir / "PAPER.EST", PaperRateFileBytes(r.paperPriceColumn, r.paperSheetsPerUnit,
                                                      r.paperMarkupB, r.paperMarkupA));
  WriteByteFile(dir / "PRESS.EST", PressRateFileBytes(r.presses));
  WriteByteFile(dir / "OUT.EST", OutFactorFileBytes(r.out));
}

// The bindery, camera and press rows, the annual step and repeat figure, the paper price column
// and the sheets per unit are not copied. A test that prices from the job block cannot take these
// from the result.
JobBlockRates JobRatesOf(const WholePartRates& r) {
  JobBlockRates j;
  j.out = r.out;
  j.typesetting = r.typesetting;
  j.plates = r.plates;
  j.plateSets = r.plateSets;
  j.maskPrices = r.maskPrices;
  j.stepRepeat = r.stepRepeat;
  j.coverage = r.coverage;
  j.ink = r.ink;
  j.paperMarkupB = r.paperMarkupB;
  j.paperMarkupA = r.paperMarkupA;
  return j;
}

void WriteWholePartInventory(const std::filesystem::path& dir) {
  InventoryItemRow paper;
  paper.stockNumber = "4711";
  paper.description = "TEST OFFSET 70";
  paper.productCode = 7;
  // Five units reach the first break at 4 but not the second at 50, so 3 percent applies and not
  // 6.
  paper.breakQuantity[0] = 4;  // 5 units at a repeat factor of 2: 3 percent off
  paper.breakPercent[0] = 3;
  paper.breakQuantity[1] = 50;
  paper.breakPercent[1] = 6;
  // Index 1 is price column 2, the one WholePartRateRows chooses in paperPriceColumn.
  paper.sellingPrice[1] = 60;
  paper.costPrice[1] = 32.50;
  InventoryItemRow other;
  other.stockNumber = "1234";
  other.sellingPrice[1] = 99;
  // The 450 zero bytes take the place of record 1, so the paper is record 2 and the other item
  // record 3. The key file below names these record numbers, in stock number order.
  WriteByteFile(dir / "ITEM.INV",
                Concat({ByteFile(450, 0), InventoryItemBytes(paper), InventoryItemBytes(other)}));
  WriteByteFile(dir / "ITEMKEY.INV", InventoryKeyFileBytes({{"1234", 3}, {"4711", 2}}));
  ProductCodeRow coated{7, "COATED", "M", {0, 20, 0, 0, 0}};
  WriteByteFile(dir / "PCODE.INV", ProductCodeFileBytes({coated}));
}

const estimating::CostLine& LineNamed(const estimating::PartResults& r, const std::string& name) {
  // stoi skips leading blanks and stops at the first character that is no digit, so the closing
  // bracket or a comma does no harm. The fixed positions are the lengths of the prefixes:
  // "BinderySlot(3)" is read from position 12 and gives 3.
  const auto arg = [&](std::size_t at) { return std::stoi(name.substr(at)); };
  if (name.starts_with("BinderySlot(")) return r.BinderySlot(arg(12));
  if (name.starts_with("CameraOperation(")) return r.CameraOperation(arg(16));
  if (name.starts_with("PressLine(")) return r.PressLine(arg(10), arg(name.find(',') + 1));
  // Every other name is taken as "Line(k)"; one without a number at position 5 makes stoi or
  // substr throw.
  return r.Line(arg(5));
}

}  // namespace torvane::testing
