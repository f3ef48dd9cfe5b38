// COSTRATE.TXT of the demo shop: the costing rates the costing menu hands
// to ACTBIL.  The department rates are the shop's own; the names, the plate,
// mask and ink tables are read from the shop's rate files, so ACTBIL's
// screens name what the estimate screens name:
//   stripping items   the plate kinds of PLATES.EST record 2, priced per
//                     square inch, times the press's plate area
//   plates            the plate-set sizes of PLATES.EST record 3, at each
//                     press's plate-set material price
//   stripping material the masks of MASKMAT.EST
//   camera            CAMERA.EST's operations and sizes, one film a size
//                     (its film and chemistry together)
//   ink               INK.EST's kinds by ink number, whole currency units a
//                     pound, its mileages as yields; varnish is kind 7
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "costing/actbil_extension.h"
#include "estimating/rate_files.h"
#include "runtime/cp437.h"
#include "standins/cost_rates.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;
namespace actbil = costing::actbil;

constexpr int kDepartments = 11;  // typesetting to plates
// A press or operation number is added to its base less 1: press 1 is department 12 and bindery
// operation 24 is department 45.
constexpr int kFirstPressRate = 12, kFirstBinderyRate = 22, kLastBinderyRate = 45;
constexpr int kVarnishInk = 7;

// The shop's costing rates, by department.
constexpr double kDepartmentLabour = 20.00, kDepartmentEquipment = 8.00;
struct PressRates {
  double labour, equipment;
};
// By press number, press 1 first. DemoCostRatesText refuses a shop with more presses than there
// are entries.
constexpr PressRates kPressRates[] = {{24.00, 40.00}, {22.00, 30.00}, {20.00, 18.00}};
constexpr double kBinderyLabour = 15.00, kBinderyEquipment = 6.00;
constexpr double kExtraHoursLabour = 22.00;
constexpr double kOverhead = 1.25, kMarkup = 1.50;
constexpr double kOvertimeFactor = 1.5;
constexpr long kPaperPriceColumn = 1;

// Collects the text in the form ParseCostRates reads: a name, its indexes, "=" and the value. The
// functions below append in call order, and text() gives the whole.
class Writer {
 public:
  void Comment(std::string_view text) {
    out_ += "# ";
    out_ += text;
    out_ += "\n";
  }
  void Gap() { out_ += "\n"; }
  // An empty index list writes a single value, such as "overtimeFactor = 1.50".
  void Line(std::string_view field, std::initializer_list<int> indexes, const std::string& value) {
    out_ += field;
    for (int i : indexes) out_ += " " + std::to_string(i);
    out_ += " = " + value + "\n";
  }
  void Number(std::string_view field, std::initializer_list<int> indexes, double value) {
    Line(field, indexes, Text(value));
  }
  void Whole(std::string_view field, std::initializer_list<int> indexes, long value) {
    Line(field, indexes, std::to_string(value));
  }
  // Takes a name in code page 437 and writes UTF-8, since the reader converts it back.
  void Name(std::string_view field, std::initializer_list<int> indexes, std::string_view cp437) {
    std::string name(cp437);
    // For a name of blanks alone the search gives npos, which plus 1 is 0, so the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    Line(field, indexes, "\"" + Cp437ToUtf8(name) + "\"");
  }
  const std::string& text() const { return out_; }

 private:
  // At least two decimals, and as many more as the value has.
  static std::string Text(double v) {
    char text[64];
    // Six decimals are the most a value keeps. The loop then drops zeros until two decimals are
    // left: "24.000000" becomes "24.00", while "0.032500" stops at "0.0325".
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    while (s.size() > 3 && s.back() == '0' && s[s.size() - 3] != '.') s.pop_back();
    return s;
  }
  std::string out_;
};

// The result refers into `files`, which must outlive it. A name that is not there ends the whole
// text with a DemoError.
const DemoFile& FileNamed(const std::vector<DemoFile>& files, std::string_view name) {
  for (const DemoFile& f : files) {
    if (f.name == name) return f;
  }
  throw DemoError("the costing rates need " + std::string(name));
}

// Records count from 1, as in the files, so record 1 is entry 0 of the vector. The range is tested
// before the bytes are decoded.
template <typename R>
R RecordOf(const DemoFile& f, std::size_t record) {
  if (record < 1 || record > f.records.size()) {
    throw DemoError(f.name + " has no record " + std::to_string(record));
  }
  return codec::Decode<R>(layout::ConstBytes(f.records[record - 1]));
}

bool InUse(std::string_view name) {
  // The length of 2 is needed: without it the set would end at its NUL and hold just the blank. A
  // name that is empty or made of blanks and NULs counts as not in use.
  return name.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

// "8 X 10" as a width and a length.
std::pair<double, double> SizeOf(const std::string& name) {
  double width = 0, length = 0;
  // A blank in the pattern matches any run of blanks or none, but the X must be a capital. "11 X
  // 14" gives 11 and 14.
  if (std::sscanf(name.c_str(), "%lf X %lf", &width, &length) != 2) {
    throw DemoError("CAMERA.EST: size \"" + name + "\" is not WIDTH X LENGTH");
  }
  return {width, length};
}

// `presses` must not exceed the entries of kPressRates, which is not tested here;
// DemoCostRatesText does so before the call.
void Departments(Writer& w, int presses) {
  w.Comment("Labour and equipment per hour by department: 1 typesetting, 2 layouts,");
  w.Comment("3 paste-ups, 4-9 camera operations 1-6, 10 stripping, 11 plates,");
  w.Comment("12-21 presses 1-10, 22-45 bindery operations 1-24, 51 the extra hours.");
  for (int d = 1; d <= kDepartments; ++d) {
    w.Number("labourRate", {d}, kDepartmentLabour);
    w.Number("equipmentRate", {d}, kDepartmentEquipment);
  }
  for (int p = 1; p <= presses; ++p) {
    const PressRates& r = kPressRates[p - 1];
    // Press 3 goes to department 12 + 3 - 1 = 14, with 20.00 for labour and 18.00 for equipment.
    w.Number("labourRate", {kFirstPressRate + p - 1}, r.labour);
    w.Number("equipmentRate", {kFirstPressRate + p - 1}, r.equipment);
  }
  for (int d = kFirstBinderyRate; d <= kLastBinderyRate; ++d) {
    w.Number("labourRate", {d}, kBinderyLabour);
    w.Number("equipmentRate", {d}, kBinderyEquipment);
  }
  w.Number("labourRate", {actbil::rate_index::kExtraHours}, kExtraHoursLabour);
  w.Number("equipmentRate", {actbil::rate_index::kExtraHours}, 0);
  w.Gap();
  w.Comment("Cost = (material + labour + equipment) x overhead; price = cost x markup.");
  w.Comment("46 paper, 47 ink and varnish, 48 outside work, 49 extra charges, 50 delivery.");
  // Ends at delivery, so the extra hours have a labour rate above but get no overhead or markup
  // factor.
  for (int d = 1; d <= actbil::rate_index::kDelivery; ++d) {
    w.Number("overheadFactor", {d}, kOverhead);
    w.Number("markupFactor", {d}, kMarkup);
  }
  w.Gap();
  w.Comment("Overtime hours cost the labour rate times this factor.");
  w.Number("overtimeFactor", {}, kOvertimeFactor);
  w.Comment("Stock sheets in one inventory unit; 0 turns the stock posting off.");
  w.Whole("inventoryFactor", {}, kDemoSheetsPerInventoryUnit);
  w.Comment("The stock item's price column (1-5) paper is billed at.");
  w.Whole("paperPriceColumn", {}, kPaperPriceColumn);
  w.Gap();
}

void Camera(Writer& w, const DemoFile& file) {
  w.Comment("Camera operations (CAMERA.EST), their sizes and one film a size:");
  w.Comment("cameraItemSize operation size n is the width (n = item) and the length");
  w.Comment("(n = item + 6); cameraItemCost operation size item the price of one.");
  for (int op = 1; op <= 6; ++op) {
    // Operation 1 is in record 2, so the file needs seven records even when some operations are
    // not in use.
    const auto r = RecordOf<CameraRateRecord>(file, static_cast<std::size_t>(op) + 1);
    if (!InUse(r.operationName)) continue;
    w.Name("cameraOperationName", {op}, r.operationName);
    for (int size = 1; size <= 3; ++size) {
      std::string name = r.sizeName[static_cast<std::size_t>(size - 1)];
      name.erase(name.find_last_not_of(' ') + 1);
      // Unused sizes must be passed over before SizeOf, which throws on a name that is not a width
      // and a length.
      if (!InUse(name)) continue;
      w.Name("cameraSizeName", {op, size}, name);
      const auto [width, length] = SizeOf(name);
      // The one film is item 1, so its width stands at 1 and its length at 1 + 6 = 7. A size named
      // "8 X 10" writes 8.00 and 10.00.
      w.Number("cameraItemSize", {op, size, 1}, width);
      w.Number("cameraItemSize", {op, size, 7}, length);
      // Film (columns 13-18) and chemistry (columns 19-24) of item 1.
      w.Number("cameraItemCost", {op, size, 1}, r.Time(size, 13) + r.Time(size, 19));
    }
  }
  w.Gap();
}

void PlatesAndStripping(Writer& w, const DemoFile& plates, const DemoFile& masks,
                        const std::vector<PressRateRecord>& presses) {
  w.Comment("Stripping items: the plate kinds of PLATES.EST, priced per square inch;");
  w.Comment("strippingPressFactor is each press's plate area in square inches.");
  const auto kinds = RecordOf<PlateRateRecord>(plates, kPlatesRecord);
  for (int k = 1; k <= 4; ++k) {
    const std::string& name = kinds.plateName[static_cast<std::size_t>(k - 1)];
    if (!InUse(name)) continue;
    w.Name("strippingItemName", {k}, name);
    w.Number("strippingItemPrice", {k}, kinds.plateTable[static_cast<std::size_t>(k - 1)]);
  }
  // Entry p of the vector is press p + 1, because the vector starts with the first press.
  for (std::size_t p = 0; p < presses.size(); ++p) {
    const PressRateRecord& r = presses[p];
    // Both sides are kept in hundredths and scaled before they are multiplied: 1000 and 1500 give
    // 10 x 15 = 150 square inches. Dividing by 100.0 keeps the fractions that a whole-number
    // division would lose.
    w.Number("strippingPressFactor", {static_cast<int>(p + 1)},
             r.pressParam[26] / 100.0 * (r.pressParam[27] / 100.0));
  }
  w.Gap();
  w.Comment("Plates: the plate-set sizes of PLATES.EST; plateCost press size is the");
  w.Comment("press's plate-set material (PRESS.EST parameters 18-20).");
  const auto sets = RecordOf<PlateRateRecord>(plates, kPlateSetsRecord);
  for (int m = 1; m <= 3; ++m) {
    const std::string& name = sets.plateName[static_cast<std::size_t>(m - 1)];
    if (InUse(name)) w.Name("plateName", {m}, name);
  }
  for (std::size_t p = 0; p < presses.size(); ++p) {
    for (int m = 1; m <= 3; ++m) {
      // Sizes 1 to 3 read parameters 18 to 20. The cost is written for each size, also where the
      // loop above wrote no name.
      w.Number("plateCost", {static_cast<int>(p + 1), m}, presses[p].Parameter(17 + m).value());
    }
  }
  w.Gap();
  w.Comment("Stripping materials: the masks of MASKMAT.EST.  strippingMaterialTable");
  w.Comment("mask n: the width of item i at n = i, its length at i + 6, its price at i + 12.");
  for (int m = 1; m <= 4; ++m) {
    // Mask 1 is in record 2.
    const auto r = RecordOf<MaskMaterialRecord>(masks, static_cast<std::size_t>(m) + 1);
    if (!InUse(r.maskName)) continue;
    w.Name("strippingMaterialName", {m}, r.maskName);
    // Item 2 fills places 2, 8 and 14 of its mask's row. The file keeps hundredths, so a width of
    // 2050 is written as 20.50.
    for (int i = 1; i <= 6; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      w.Number("strippingMaterialTable", {m, i}, r.maskWidth[at] / 100.0);
      w.Number("strippingMaterialTable", {m, i + 6}, r.maskLength[at] / 100.0);
      w.Number("strippingMaterialTable", {m, i + 12}, r.maskPrice[at] / 100.0);
    }
  }
  w.Gap();
}

void Bindery(Writer& w, const DemoFile& file) {
  w.Comment("Bindery operations (BINDERY.EST).");
  // Operation n is in record n + 1. The second condition ends the loop at the file's last record,
  // so a shop with fewer than 24 operations does not run into RecordOf's error.
  for (std::size_t n = 1; n <= 24 && n + 1 <= file.records.size(); ++n) {
    const auto r = RecordOf<BinderyRateRecord>(file, n + 1);
    // Names are written for operations in use, whereas Departments writes rates for all 24 places.
    if (r.InUse()) w.Name("binderyOperationName", {static_cast<int>(n)}, r.operationName);
  }
  w.Gap();
}

void Ink(Writer& w, const DemoFile& inkFile, const DemoFile& coverageFile,
         const std::vector<PressRateRecord>& presses) {
  const auto ink = RecordOf<InkRateRecord>(inkFile, 2);
  const auto coverage = RecordOf<CoverageRecord>(coverageFile, 1);
  w.Comment("Ink by ink number (INK.EST's kinds): a pound's price in whole currency");
  w.Comment("units and the area one pound covers; inkCoverage by letter (A = 1).");
  // The first four ink kinds are written twice, here and among the eight colours below. The prices
  // are the same, but black takes its yield from runCodeDivisor and the colours from inkMileage.
  for (int n = 1; n <= 4; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    // The price is kept in hundredths and rounded to a whole unit, halves away from zero: 1250 is
    // 12.5 and is written as 13.
    w.Whole("blackInkPrice", {n}, std::lround(ink.inkPrice[at] / 100.0));
    w.Whole("blackInkYield", {n}, std::lround(ink.runCodeDivisor[at]));
  }
  for (int n = 1; n <= 8; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    w.Whole("colourInkPrice", {n}, std::lround(ink.inkPrice[at] / 100.0));
    w.Whole("colourInkYield", {n}, std::lround(ink.inkMileage[at]));
  }
  for (int l = 1; l <= 10; ++l) {
    w.Number("inkCoverage", {l}, coverage.coverageFactor[static_cast<std::size_t>(l - 1)]);
  }
  w.Comment("Pounds (in hundredths) each colour adds for the make-ready, by press.");
  for (std::size_t p = 0; p < presses.size(); ++p) {
    w.Whole("colourInkMakeready", {static_cast<int>(p + 1)}, presses[p].pressParam[34]);
  }
  w.Comment("Surcharge on the ink of the side the sides code names, in thousandths.");
  w.Whole("inkSurcharge", {}, ink.secondSideTenths);
  w.Comment("Varnish: a pound's price and the area it covers.");
  // Kind 7 is entry 6. The colour loop writes it too, with its price rounded, while varnishPrice
  // keeps the decimals.
  const auto varnish = static_cast<std::size_t>(kVarnishInk - 1);
  w.Number("varnishPrice", {}, ink.inkPrice[varnish] / 100.0);
  w.Whole("varnishCoverage", {}, std::lround(ink.inkMileage[varnish]));
}

}  // namespace

// Builds the text from files held in memory and writes nothing to disk. The press records are
// decoded once and shared by the sections that need them; a rate file that is not in `rateFiles`
// throws.
std::string DemoCostRatesText(const std::vector<DemoFile>& rateFiles) {
  const DemoFile& pressFile = FileNamed(rateFiles, kPressRateFile.name);
  std::vector<PressRateRecord> presses;
  // Starts at record 2, which puts press 1 at entry 0.
  for (std::size_t r = 2; r <= pressFile.records.size(); ++r) {
    presses.push_back(RecordOf<PressRateRecord>(pressFile, r));
  }
  // Must precede Departments, which reads kPressRates by press number without a test of its own.
  if (presses.size() > std::size(kPressRates)) {
    throw DemoError("the costing rates know three presses");
  }
  Writer w;
  w.Comment("COSTRATE.TXT: the rates, factors and material tables of job costing.");
  w.Comment("The costing menu COST reads this file every time it starts ACTBIL.");
  w.Comment("One value a line:   fieldName index ... = value");
  w.Comment("A value this file does not give is 0.  Texts stand in double quotes.");
  w.Comment("A line COST cannot read is shown with its number and ACTBIL is not started.");
  w.Gap();
  Departments(w, static_cast<int>(presses.size()));
  Camera(w, FileNamed(rateFiles, kCameraRateFile.name));
  PlatesAndStripping(w, FileNamed(rateFiles, kPlateRateFile.name),
                     FileNamed(rateFiles, kMaskMaterialFile.name), presses);
  Bindery(w, FileNamed(rateFiles, kBinderyRateFile.name));
  Ink(w, FileNamed(rateFiles, kInkRateFile.name), FileNamed(rateFiles, kCoverageFile.name),
      presses);
  return w.text();
}

// Reads the file back with the parser and the filling that job costing uses, then looks up in a
// block of its own what costing needs. Findings are added to `problems`, and what is already there
// stays. A RunError from resolving the path goes on to the caller.
void CheckDemoCostRates(const PathResolver& resolver, std::string_view dataPath,
                        const std::set<int>& presses, const std::set<int>& binderyOperations,
                        std::vector<std::string>& problems) {
  const std::string name(kCostRatesFileName);
  std::ifstream in(resolver.Resolve(std::string(dataPath) + name), std::ios::binary);
  if (!in) return problems.push_back(name + " is missing");
  const CostRates rates = ParseCostRates(std::string(std::istreambuf_iterator<char>(in), {}));
  for (const CostRateProblem& p : rates.problems) problems.push_back(CostRateProblemText(p));
  // Stops here because each refused line would leave a 0 in the block and bring up a second
  // complaint about the same cause.
  if (!rates.problems.empty()) return;

  SharedBlock block;
  FillCostingExtension(block, rates);
  // Every department the shop has is costed, and every figure marked up.
  std::vector<int> departments;
  for (int d = 1; d <= kDepartments; ++d) departments.push_back(d);
  // Uses the same sums as Departments: press 2 is checked as department 13 and bindery operation 7
  // as 28.
  for (int p : presses) departments.push_back(kFirstPressRate + p - 1);
  for (int b : binderyOperations) departments.push_back(kFirstBinderyRate + b - 1);
  for (int d : departments) {
    // The filling sets what the file does not give to 0, so a line left out fails this test like a
    // written 0. The negated form also catches a NaN.
    if (!(actbil::TableFloat32(block, actbil::table::kLabourRate, d) > 0)) {
      problems.push_back(name + ": department " + std::to_string(d) + " has no labour rate");
    }
  }
  // Runs over all indexes up to delivery, whether or not the shop has the department, and reports
  // an index once even if both factors are absent.
  for (int d = 1; d <= actbil::rate_index::kDelivery; ++d) {
    if (!(actbil::TableFloat32(block, actbil::table::kOverheadFactor, d) > 0) ||
        !(actbil::TableFloat32(block, actbil::table::kMarkupFactor, d) > 0)) {
      problems.push_back(name + ": index " + std::to_string(d) + " has no overhead or markup");
    }
  }
  if (!(block.Float32(actbil::ext::kOvertimeFactor) > 0)) {
    problems.push_back(name + ": no overtime factor");
  }
}

}  // namespace torvane::standins::demo
