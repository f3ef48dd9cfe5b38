// The demo shop's rate files and inventory: a small commercial shop with a
// duplicator, a two-colour and a four-colour press, a darkroom, a bindery
// and a paper stockroom.  Rates are typical of such a shop: press time at
// roughly 40 to 90 an hour all in, bindery at 25 to 45.
#include <algorithm>

#include "estimating/inventory.h"
#include "estimating/rate_files.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;

template <typename R>
void AddRecord(DemoFile& file, const R& r, std::uint8_t fill = ' ') {
  codec::Encode(r, file.Add(fill));
}

DemoFile NewFile(const RateFileSpec& spec) {
  return DemoFile{std::string(spec.name), spec.recordLength, {}};
}

std::int16_t I(double v) { return static_cast<std::int16_t>(v); }
std::int16_t Hundredths(double v) {
  return static_cast<std::int16_t>(v * 100 + (v < 0 ? -0.5 : 0.5));
}

// ---- bindery: ten operations over the four costing methods ----

struct BinderyOp {
  const char* name;
  const char* code;
  double annual;
  int method;
  float labour;
  float addOn;
  // One step: hours per count, counts per lot, material per unit, units per hour.
  float hoursPerCount, countsPerLot, materialPerUnit, unitsPerHour;
  float stepMode;
};

constexpr BinderyOp kBindery[] = {
    {"FOLDING", "FOLD", 9000, 1, 17.50f, 2.00f, 0.25f, 1, 0.0f, 6000, 0},
    {"SADDLE STITCHING", "STITCH", 12000, 1, 17.50f, 2.50f, 0.50f, 1, 0.002f, 2500, 0},
    {"TRIMMING", "TRIM", 8000, 2, 18.00f, 2.00f, 0.20f, 1, 0.0f, 8, 0},
    {"CUTTING", "CUT", 7500, 2, 18.00f, 1.50f, 0.15f, 1, 0.0f, 10, 0},
    {"DRILLING", "DRILL", 3000, 1, 15.00f, 1.00f, 0.10f, 1, 0.0f, 4000, 0},
    {"PADDING", "PAD", 1500, 3, 15.00f, 0.50f, 0.10f, 1, 0.01f, 3, 0},
    {"SCORING", "SCORE", 4000, 1, 16.00f, 1.00f, 0.20f, 1, 0.0f, 3000, 1},
    {"SHRINK WRAP", "WRAP", 5000, 4, 14.00f, 1.00f, 0.10f, 1, 0.03f, 600, 0},
    {"HAND COLLATING", "COLLATE", 0, 4, 13.00f, 0.00f, 0.00f, 1, 0.0f, 1200, 0},
    {"NUMBERING", "NUMBER", 2500, 3, 16.00f, 0.75f, 0.25f, 1, 0.0f, 2, 0},
};

DemoFile BinderyFile() {
  DemoFile f = NewFile(kBinderyRateFile);
  f.Add(' ');  // record 1 is not read
  for (const BinderyOp& op : kBindery) {
    BinderyRateRecord r;
    r.operationName = op.name;
    r.operationText = "";
    r.operationCode = op.code;
    r.annualCost = op.annual;
    r.rateDivisorA = 8;  // hours a day
    r.rateDivisorB = 5;  // days a week
    r.efficiencyPercent = 85;
    r.markupBPercent = 15;
    r.markupAPercent = 10;
    r.costingMethod = static_cast<std::int16_t>(op.method);
    r.costTable = {op.hoursPerCount, op.countsPerLot, op.materialPerUnit, op.unitsPerHour, 0};
    r.labourRate = op.labour;
    r.hourlyAddOn = op.addOn;
    r.stepMode = op.stepMode;
    AddRecord(f, r);
  }
  return f;
}

// ---- typesetting: three kinds ----

DemoFile TypesettingFile() {
  DemoFile f = NewFile(kTypesettingRateFile);
  f.Add(' ');
  const TypesettingRateRecord kinds[] = {
      {24.00f, 6.50f, 2.00f, 4, 15, 10},   // composition, pages per hour
      {22.00f, 4.00f, 1.50f, 6, 15, 10},   // layouts
      {20.00f, 2.00f, 1.00f, 10, 15, 10},  // paste-ups
  };
  for (const TypesettingRateRecord& k : kinds) AddRecord(f, k);
  return f;
}

// ---- camera: six operations ----

DemoFile CameraFile() {
  DemoFile f = NewFile(kCameraRateFile);
  f.Add(' ');
  const char* names[] = {"LINE SHOTS", "HALFTONES",   "SCANS",
                         "DUPLICATES", "FILM PROOFS", "CONTACTS"};
  for (int n = 0; n < 6; ++n) {
    CameraRateRecord r;
    r.operationName = names[n];
    r.annualCost = 14000 + 2000 * n;
    r.hourlyAddOn = 2.50f;
    r.labourRate = 19.50f;
    r.spareRate = 0;
    r.cameraParam = {8, 5, 25, 90, 15, 10};
    r.sizeName = {"8 X 10", "11 X 14", "20 X 24"};
    for (int s = 0; s < 3; ++s) {
      for (int j = 0; j < 6; ++j) {
        const auto at = [&](int column) { return static_cast<std::size_t>(s * 30 + column - 1); };
        r.timeTable[at(1 + j)] = 100;                                      // item costed
        r.timeTable[at(13 + j)] = Hundredths(0.45 + 0.35 * s + 0.10 * j);  // film
        r.timeTable[at(19 + j)] = Hundredths(0.15 + 0.10 * s);             // chemistry
        r.timeTable[at(25 + j)] = Hundredths(20 - 4 * s - j);              // units per hour
      }
    }
    r.strippingSize = {1, 1, 0};
    AddRecord(f, r);
  }
  return f;
}

// ---- plates: record 2 the plate kinds, record 3 the plate-set sizes ----

DemoFile PlatesFile() {
  DemoFile f = NewFile(kPlateRateFile);
  f.Add(' ');
  PlateRateRecord plates;
  plates.annualCost = 9000;
  plates.rateDivisorA = 8;
  plates.rateDivisorB = 5;
  plates.labourRate = 18.50f;
  plates.hourlyAddOn = 2.00f;
  plates.efficiencyPercent = 90;
  plates.markupAPercent = 10;
  plates.markupBPercent = 15;
  plates.plateName = {"METAL", "PAPER", "POLYESTER", "THERMAL"};
  // Material per square inch, then hours per plate.
  plates.plateTable = {0.0125f, 0.0040f, 0.0065f, 0.0150f, 0.20f, 0.08f, 0.10f, 0.25f};
  AddRecord(f, plates);
  PlateRateRecord sets = plates;
  sets.plateName = {"SMALL SET", "MEDIUM SET", "LARGE SET", ""};
  // Impressions one plate set lasts.
  sets.plateTable = {50000, 75000, 100000, 0, 0, 0, 0, 0};
  AddRecord(f, sets);
  return f;
}

DemoFile MaskFile() {
  DemoFile f = NewFile(kMaskMaterialFile);
  f.Add(' ');
  const char* names[] = {"GOLDENROD FLAT", "CLEAR FLAT", "RUBYLITH", "AMBERLITH"};
  for (int m = 0; m < 4; ++m) {
    MaskMaterialRecord r;
    r.maskName = names[m];
    r.maskWidth = {850, 1100, 1700, 1900, 2300, 2500};
    r.maskLength = {1100, 1700, 2200, 2500, 2900, 3800};
    for (int i = 0; i < 6; ++i) r.maskPrice[static_cast<std::size_t>(i)] = I(35 + 25 * i + 10 * m);
    AddRecord(f, r);
  }
  return f;
}

DemoFile StepRepeatFile() {
  DemoFile f = NewFile(kStepRepeatRateFile);
  StepRepeatRateRecord r;
  r.annualCost = 6000;
  // add-on, two divisors, labour, efficiency, markup B, markup A, first
  // step, further steps, plate-set size, the hours of kinds 1 to 3
  r.stepRepeatParam = {1.50f, 8, 5, 19.00f, 90, 15, 10, 0.50f, 0.15f, 2, 0.25f, 0.40f, 0.60f};
  AddRecord(f, r);
  return f;
}

DemoFile CoverageFile() {
  DemoFile f = NewFile(kCoverageFile);
  CoverageRecord r;
  for (std::size_t i = 0; i < 10; ++i) r.coverageFactor[i] = static_cast<float>(i + 1) / 10.0f;
  AddRecord(f, r);
  return f;
}

DemoFile InkFile() {
  DemoFile f = NewFile(kInkRateFile);
  f.Add(' ');
  InkRateRecord r;
  r.runCodeFactor = {1, 1, 2, 2};
  // Per pound: black, the three process colours, PMS, metallic, varnish, opaque white.
  r.inkPrice = {1450, 1650, 1650, 1200, 2400, 3800, 900, 1900};
  r.runCodeDivisor = {400000, 400000, 300000, 300000};
  r.inkMileage = {350000, 350000, 350000, 400000, 300000, 200000, 450000, 250000};
  r.markupBTenths = 150;
  r.markupATenths = 100;
  r.secondSideTenths = 50;
  r.washUpInk = 0.25f;
  r.washUpDivisor = 1000;
  AddRecord(f, r);
  return f;
}

DemoFile PaperFile() {
  DemoFile f = NewFile(kPaperRateFile);
  PaperRateRecord r;
  r.paperParam1 = 2;     // price column
  r.paperParam2 = 1000;  // stock sheets per inventory unit
  r.paperParam3 = 15;    // markup B
  r.paperParam4 = 10;    // markup A
  AddRecord(f, r);
  return f;
}

// ---- presses ----

struct PressSpec {
  const char* name;
  double annual;
  double labour;
  double speed, slowSpeed;
  double plateWidth, plateLength;  // inches
};

constexpr PressSpec kPresses[] = {
    {"DUPLICATOR 11X17", 18000, 19.00, 7000, 5500, 11.0, 17.5},
    {"2-COLOUR 19X25", 52000, 23.50, 7500, 6000, 20.0, 26.0},
    {"4-COLOUR 20X28", 140000, 26.00, 9000, 7000, 22.5, 29.0},
};

PressRateRecord Press(const PressSpec& p) {
  PressRateRecord r;
  r.pressName = p.name;
  auto set = [&](int k, double v) { r.pressParam[static_cast<std::size_t>(k - 1)] = I(v); };
  auto setH = [&](int k, double v) {
    r.pressParam[static_cast<std::size_t>(k - 1)] = Hundredths(v);
  };
  setH(1, 8);           // hours a day
  setH(2, 5);           // days a week
  setH(3, p.labour);    // labour per hour
  setH(4, 85);          // efficiency percent
  set(5, 15);           // markup B
  set(6, 10);           // markup A
  set(7, p.speed);      // sheets an hour
  set(8, p.slowSpeed);  // sheets an hour with slow inks
  setH(9, 3);           // spoilage percent below the run limit
  setH(10, 2);          // and from it on
  setH(11, 0.30);       // make-ready hours a plate
  setH(12, 0.10);       // wash-up hours a colour
  setH(13, 25);         // make-ready sheets a plate
  setH(14, 0.40);       // handling hours per 1000 sheets
  setH(15, 4.00);       // hourly add-on
  set(16, 1);           // colours a plate
  set(17, 1);
  setH(18, 4.50);  // plate-set material, sizes 1 to 3
  setH(19, 7.50);
  setH(20, 11.00);
  set(21, 12);  // plate sets an hour, sizes 1 to 3
  set(22, 10);
  set(23, 8);
  set(24, 0);      // handling charged to equipment too
  setH(25, 0.45);  // make-ready a plate with slow inks
  setH(26, 10);    // extra spoilage percent with slow inks
  set(27, p.plateWidth * 100);
  set(28, p.plateLength * 100);
  set(29, 0);  // one plate a colour
  set(30, 1);
  set(31, 1);
  setH(35, 0.05);  // ink a make-ready of one colour
  set(36, 6);      // step-and-repeat plates an hour
  set(37, 5);
  set(38, 4);
  r.annualCost = p.annual;
  r.minutesValue = 600;  // a tenth of an hour per stripping count
  r.runLimit = 25000;
  return r;
}

DemoFile PressFile() {
  DemoFile f = NewFile(kPressRateFile);
  f.Add(' ');
  for (const PressSpec& p : kPresses) AddRecord(f, Press(p));
  return f;
}

DemoFile OutFile() {
  DemoFile f = NewFile(kOutFactorFile);
  f.Add(0);  // record 1 is not read
  // Markups of outside work, extra charges and delivery, then the
  // overtime factor.
  const float factors[] = {20, 15, 10, 10, 5, 1.5f};
  for (float v : factors) AddRecord(f, OutFactorRecord{v}, 0);
  return f;
}

// ---- inventory ----

struct Stock {
  int number;
  const char* description;
  int productCode;
  double pricePerThousand;  // selling price, column 2
};

constexpr Stock kStock[] = {
    {1010, "20# BOND WHITE 17X22", 1, 28.40},    {1020, "24# BOND WHITE 17X22", 1, 34.10},
    {1110, "20# BOND CANARY 17X22", 1, 31.20},   {2010, "60# OFFSET WHITE 23X35", 2, 96.50},
    {2040, "70# OFFSET WHITE 23X35", 2, 112.80}, {2210, "80# GLOSS TEXT 25X38", 3, 168.00},
    {2220, "100# GLOSS TEXT 25X38", 3, 205.40},  {3010, "65# COVER WHITE 23X35", 4, 158.70},
    {3020, "80# GLOSS COVER 20X26", 4, 182.30},  {3110, "10PT C1S COVER 20X26", 4, 214.90},
    {4010, "NCR 2-PART WHITE/CANARY", 5, 77.60}, {5010, "24# WOVE ENVELOPE #10", 6, 41.25},
};

struct ProductCode {
  int code;
  const char* name;
  const char* unit;
  int markup;
};

constexpr ProductCode kProductCodes[] = {
    {1, "BOND AND WRITING", "M", 35}, {2, "UNCOATED OFFSET", "M", 30}, {3, "COATED TEXT", "M", 28},
    {4, "COVER STOCK", "M", 28},      {5, "CARBONLESS", "M", 32},      {6, "ENVELOPES", "", 0},
};

DemoFile ItemFile() {
  DemoFile f = NewFile(kInventoryItemFile);
  f.Add(' ');  // record 1 is not read
  for (const Stock& s : kStock) {
    InventoryItemRecord r;
    r.stockNumber = std::to_string(s.number);
    r.description = s.description;
    r.productCode = static_cast<std::int16_t>(s.productCode);
    // Breaks in inventory units (thousands of sheets).
    r.breakQuantity = {5, 20, 50};
    r.breakPercent = {3, 6, 10};
    for (std::size_t c = 0; c < 5; ++c)
      r.sellingPrice[c] = s.pricePerThousand * (1.0 - 0.04 * static_cast<double>(c));
    r.stockQty = {0, 0, 40.0 + s.number % 97, 0, 0};
    const double cost = s.pricePerThousand * 0.62;
    r.costPrice = {cost / 1000, cost, cost * 2};  // a sheet, a thousand, two thousand
    AddRecord(f, r);
  }
  return f;
}

DemoFile ItemKeyFile() {
  std::vector<std::pair<std::string, int>> keys;
  for (std::size_t i = 0; i < std::size(kStock); ++i) {
    keys.emplace_back(StockKey(Single(static_cast<float>(kStock[i].number))),
                      static_cast<int>(i + 2));
  }
  std::sort(keys.begin(), keys.end());
  DemoFile f = NewFile(kInventoryKeyFile);
  layout::PutFloat32(f.Add(' '), inventory_fields::key::kCount,
                     static_cast<float>(keys.size() + 1));
  for (const auto& [key, record] : keys)
    AddRecord(f, InventoryKeyEntry{static_cast<float>(record), key});
  return f;
}

DemoFile ProductCodeFile() {
  DemoFile f = NewFile(kProductCodeFile);
  layout::Bytes header = f.Add(' ');
  layout::PutInt16(header, inventory_fields::product::kCount,
                   static_cast<std::int16_t>(std::size(kProductCodes) + 1));
  for (const ProductCode& p : kProductCodes) {
    ProductCodeRecord r;
    r.productCode = static_cast<std::int16_t>(p.code);
    r.productName = p.name;
    r.unitCode = p.unit;
    const auto m = static_cast<std::int16_t>(p.markup);
    r.markupPercent = {m, m, m, m, m};
    AddRecord(f, r);
  }
  return f;
}

}  // namespace

std::vector<DemoFile> RateFiles() {
  std::vector<DemoFile> out;
  out.push_back(BinderyFile());
  out.push_back(TypesettingFile());
  out.push_back(CameraFile());
  out.push_back(PlatesFile());
  out.push_back(MaskFile());
  out.push_back(StepRepeatFile());
  out.push_back(CoverageFile());
  out.push_back(InkFile());
  out.push_back(PaperFile());
  out.push_back(PressFile());
  out.push_back(OutFile());
  return out;
}

std::vector<DemoFile> DemoInventoryFiles() {
  std::vector<DemoFile> out;
  out.push_back(ItemFile());
  out.push_back(ItemKeyFile());
  out.push_back(ProductCodeFile());
  return out;
}

}  // namespace torvane::standins::demo
