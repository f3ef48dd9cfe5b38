/*
 * Describes the entry screens as a table of layouts and small functions, and carries one answered
 * field into the working set. Each row of kScreens says how a line is named, how its estimate and
 * actual are read in the units shown, and how a new actual is stored, so the drawing and prompting
 * code needs no case for a single screen. The functions take an entry number from 1 and find the
 * operation, material or ink side in the context's place. EnterValue takes the answer and either
 * stores a figure or leaves the old one. Camera, stripping, plate, ink and varnish quantities are
 * priced later by the rules; paper, outside work and bindery write their amounts directly.
 */
#include "costing/actbil_entry_screens.h"

#include <array>

#include "costing/actbil_entry_rules.h"
#include "costing/actbil_extension.h"
#include "estimating/working_set.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"

namespace torvane::costing::actbil {

namespace {

using S = EntryScreenId;

// Converts without checking, so the entry, unit and size must already be in range when a function
// below indexes with them.
constexpr auto U(int i) { return static_cast<std::size_t>(i); }

// A name is used when it sorts above that many blanks (unsigned bytes).
bool SortsAbove(const std::string& text, std::size_t blanks) {
  // An empty text or one of no more than that many blanks fails. A longer run of blanks would
  // pass, because the longer of two otherwise equal strings sorts higher, so the number has to
  // suit the width of the name compared.
  return text > std::string(blanks, ' ');
}
// The item and plate names: empty or one blank is no name.
bool IsNamed(const std::string& text) { return !text.empty() && text != " "; }

// The two overloads let one name fill both kinds of test in the table: this one for a whole
// screen, the next for a single entry. The type of the member being set picks the right one.
bool Always(const EntryContext&) { return true; }
bool Always(const EntryContext&, int) { return true; }

// Gives a fixed number of entries the same form as InkEntries, which has to look at the part.
template <int N>
int Count(const EntryContext&) {
  return N;
}

// ---- 1: extra charges, delivery and outside work (slots 26 to 28) ----

int OutsideSlot(int entry) { return slot_number::kOutsideWork + entry - 1; }

std::string OutsideTitle(const EntryContext&) { return " EXTRA CHARGES, DELIVERY, & OUTSIDE WORK"; }

std::string OutsideName(const EntryContext&, int entry) {
  static constexpr std::array<std::string_view, 3> kNames = {
      "OUTSIDE WORK----------------->",
      "EXTRA CHARGES---------------->",
      "DELIVERY--------------------->",
  };
  // at() throws for an entry outside 1 to 3; entry 0 becomes a huge index and is caught as well.
  return std::string(kNames.at(U(entry - 1)));
}

std::optional<double> EstimatedAmount(int slot, const EntryContext& c) {
  return c.ws.estimatedMaterial[U(slot)];
}
std::optional<double> ActualAmount(int slot, const EntryContext& c) {
  return c.ws.actualMaterial[U(slot)];
}

constexpr ColumnHead kOutsideHeads[] = {{9, 35, " EST. COSTS "}, {9, 55, " ACTUAL COSTS "}};

// ---- 2: camera operation i, size j ----

int Operation(const EntryContext& c) { return c.place.unit; }
int Size(const EntryContext& c) { return c.place.size; }
int CameraLine(const EntryContext& c, int item) { return (Size(c) - 1) * 6 + item; }

// Elements 1 to 6 are the first dimension of the six items and 7 to 12 the second, so item 2 is
// made of elements 2 and 8.
double CameraItemSize(const EntryContext& c, int n) {
  return TableFloat32(c.block, table::kCameraItemSize, Operation(c), Size(c), n);
}

std::string CameraTitle(const EntryContext& c) {
  return " " + TableText(c.block, table::kCameraOperationName, Operation(c)) + "-" +
         TableText(c.block, table::kCameraSizeName, Operation(c), Size(c));
}

std::string CameraName(const EntryContext& c, int item) {
  return FormatPicture(CameraItemSize(c, item), "##.##") + " X " +
         FormatPicture(CameraItemSize(c, item + 6), "##.##");
}

// One dimension other than 0 is enough. The table uses this test both for drawing a line and for
// taking its number, so an item that is not drawn cannot be chosen either.
bool CameraItemUsed(const EntryContext& c, int item) {
  return CameraItemSize(c, item) + CameraItemSize(c, item + 6) != 0;
}

// The operation and the size both need a name. A size without one is passed over by the series,
// which still goes through the remaining sizes one by one.
bool CameraShown(const EntryContext& c) {
  return SortsAbove(TableText(c.block, table::kCameraOperationName, Operation(c)), 15) &&
         SortsAbove(TableText(c.block, table::kCameraSizeName, Operation(c), Size(c)), 15);
}

std::optional<double> CameraEstimate(const EntryContext& c, int item, int) {
  // The factor depends on the operation and size together: operation 1, size 1 reads flag 2 and
  // operation 6, size 3 reads flag 19, just below the one for platemaking.
  return c.ws.estCameraQuantity[U(Operation(c))][U(CameraLine(c, item))] *
         double(QuantityFactor(c.ws, factor_flag::Camera(Operation(c), Size(c))));
}
std::optional<double> CameraActual(const EntryContext& c, int item, int) {
  return c.ws.actualCameraQuantity[U(Operation(c))][U(CameraLine(c, item))];
}
// The figure is stored as shown, without dividing by the factor, because the actual is the total
// for the job. With a factor of 2, an estimate of 3 is shown as 6, and F2 stores 6.
void StoreCamera(const EntryContext& c, int item, int, double shown) {
  c.ws.actualCameraQuantity[U(Operation(c))][U(CameraLine(c, item))] = shown;
}

constexpr ColumnHead kCameraHeads[] = {{9, 35, " EST. MATERIAL "}, {9, 55, " ACTUAL MATERIAL "}};

// ---- 3: stripping items, side one and side two ----

std::string StrippingTitle(const EntryContext& c) {
  return " STRIPPING        " + c.ws.stockDescription + " ";
}
std::string StrippingItemName(const EntryContext& c, int k) {
  return TableText(c.block, table::kStrippingItemName, k);
}
bool StrippingItemNamed(const EntryContext& c, int k) { return IsNamed(StrippingItemName(c, k)); }

std::optional<double> StrippingEstimate(const EntryContext& c, int k, int side) {
  // One flag covers all stripping items and both sides, unlike the camera, where each size has its
  // own.
  return double(c.ws.estStrippingCount[U(k)][U(side)]) *
         QuantityFactor(c.ws, factor_flag::kStripping);
}
std::optional<double> StrippingActual(const EntryContext& c, int k, int side) {
  return c.ws.actualStrippingCount[U(k)][U(side)];
}
void StoreStripping(const EntryContext& c, int k, int side, double shown) {
  // EnterValue has already rounded the figure, as this screen sets wholeActual; the call here
  // turns the double back into a whole count and leaves its value alone.
  c.ws.actualStrippingCount[U(k)][U(side)] = RoundToInteger(shown);
}

// Stripping and platemaking: the sides over both columns.
constexpr ColumnHead kSidedHeads[] = {{10, 30, "SIDE ONE/SIDE TWO", false},
                                      {10, 50, "SIDE ONE/SIDE TWO", false},
                                      {11, 30, " EST. MATERIALS "},
                                      {11, 50, " ACTUAL MATERIALS "}};

// ---- 4: stripping material m ----

int Material(const EntryContext& c) { return c.place.unit; }
// Elements 1 to 12 are the dimensions used on this screen; StrippingRule takes the prices from the
// elements after them, so the three groups must keep their places.
double MaterialTable(const EntryContext& c, int n) {
  return TableFloat32(c.block, table::kStrippingMaterialTable, Material(c), n);
}

std::string MaterialTitle(const EntryContext& c) {
  return " STRIPPING MATERIALS " + TableText(c.block, table::kStrippingMaterialName, Material(c)) +
         " ";
}
std::string MaterialName(const EntryContext& c, int t) {
  return PlainSingle(MaterialTable(c, t)) + " X " + PlainSingle(MaterialTable(c, t + 6));
}
// As on the camera screens, an item whose dimensions add up to 0 gets no line, but its row stays
// empty, so the items below keep their own numbers.
bool MaterialItemUsed(const EntryContext& c, int t) {
  return MaterialTable(c, t) + MaterialTable(c, t + 6) != 0;
}
bool MaterialShown(const EntryContext& c) {
  return SortsAbove(TableText(c.block, table::kStrippingMaterialName, Material(c)), 15);
}

// Each material has its own flag: material 2 reads flag 23.
std::optional<double> MaterialEstimate(const EntryContext& c, int t, int) {
  return c.ws.estStrippingMaterial[U(Material(c))][U(t)] *
         double(QuantityFactor(c.ws, factor_flag::StrippingMaterial(Material(c))));
}
std::optional<double> MaterialActual(const EntryContext& c, int t, int) {
  return c.ws.actualStrippingMaterial[U(Material(c))][U(t)];
}
void StoreMaterial(const EntryContext& c, int t, int, double shown) {
  c.ws.actualStrippingMaterial[U(Material(c))][U(t)] = shown;
}

constexpr ColumnHead kMaterialHeads[] = {{11, 30, " EST. MATERIALS ", false},
                                         {11, 50, " ACTUAL MATERIALS ", false}};

// ---- 5: platemaking, side one and side two ----

std::string PlateTitle(const EntryContext& c) {
  return " PLATEMAKING     " + c.ws.stockDescription;
}
std::string PlateName(const EntryContext& c, int k) {
  return TableText(c.block, table::kPlateName, k);
}
bool PlateNamed(const EntryContext& c, int k) { return IsNamed(PlateName(c, k)); }

// The side is the second index and matches the press run whose plate cost PlateRule applies, so a
// count stored under the wrong side could be priced for another press.
std::optional<double> PlateEstimate(const EntryContext& c, int k, int side) {
  return double(c.ws.estPlateCount[U(k)][U(side)]) *
         QuantityFactor(c.ws, factor_flag::kPlatemaking);
}
std::optional<double> PlateActual(const EntryContext& c, int k, int side) {
  return c.ws.actualPlateCount[U(k)][U(side)];
}
void StorePlate(const EntryContext& c, int k, int side, double shown) {
  c.ws.actualPlateCount[U(k)][U(side)] = RoundToInteger(shown);
}

// ---- 6: paper, its amount shown as stock sheets ----

std::string PaperTitle(const EntryContext&) {
  return "   PAPER  - ENTER QUANTITY STOCK SIZE SHEETS USED ";
}
std::string StockName(const EntryContext& c, int) { return c.ws.stockDescription; }

// Sheets of an amount at the paper price per 1000; none at a price of 0.
std::optional<double> Sheets(const EntryContext& c, double amount) {
  // The slot holds money, and sheets are only its form on the screen: an amount of 50 at a price
  // of 25 per 1000 shows as 2000 sheets. At a price of 0 there is nothing to divide by, so the
  // columns stay blank.
  if (c.ws.paperPrice == 0) return std::nullopt;
  return amount * 1000 / c.ws.paperPrice;
}
std::optional<double> PaperEstimate(const EntryContext& c, int, int) {
  return Sheets(c, c.ws.estimatedMaterial[U(material_slot::kPaper)]);
}
std::optional<double> PaperActual(const EntryContext& c, int, int) {
  return Sheets(c, c.ws.actualMaterial[U(material_slot::kPaper)]);
}
// The reverse of Sheets: 2000 sheets at 25 per 1000 store 50. Both must use the same price and the
// same 1000, or the figure shown again would differ from the one typed.
void StorePaper(const EntryContext& c, int, int, double sheets) {
  c.ws.actualMaterial[U(material_slot::kPaper)] = sheets * c.ws.paperPrice / 1000;
}
// Copies the amount itself rather than the sheets. Going through sheets could change the last
// digits by dividing and multiplying again, and at a price of 0 the missing estimate would be
// stored as 0 instead of the planned amount.
void CopyPaper(const EntryContext& c, int, int) {
  c.ws.actualMaterial[U(material_slot::kPaper)] = c.ws.estimatedMaterial[U(material_slot::kPaper)];
}

constexpr ColumnHead kPaperHeads[] = {{11, 40, " SHEETS ESTIMATED "}, {11, 60, " SHEETS ACTUAL "}};

// ---- 7: pounds of ink of a side: black on the first line, colours after ----

int Side(const EntryContext& c) { return c.place.unit; }
// Entry 1 is the black ink, so entry 2 is colour 1. Valid only from entry 2 on; entry 1 would give
// slot 0.
int Colour(int entry) { return entry - 1; }

std::string InkTitle(const EntryContext& c) {
  return " POUNDS INK - SIDE" + PlainSingle(Single(Side(c))) + "   " + c.ws.stockDescription + " ";
}
// Three colours make four entries. The black line is counted even when the side has no black, so
// the colours always start at entry 2.
int InkEntries(const EntryContext& c) { return 1 + ColourCount(c.ws, Side(c)); }
std::string InkName(const EntryContext& c, int entry) {
  return entry == 1 ? "BLACK INK" : c.ws.inkColourName[U(Colour(entry))][U(Side(c))];
}
bool InkLineShown(const EntryContext& c, int entry) {
  return entry == 1 ? estimating::IsInkCode(c.ws.runCode[U(Side(c))])
                    : estimating::IsInkCode(c.ws.inkCode[U(Colour(entry))][U(Side(c))]);
}
// InkRule charges nothing for a black numbered 0, so pounds typed there would have no effect and
// the number is refused. Colours are taken whatever their code.
bool InkNumberTaken(const EntryContext& c, int entry) {
  return entry != 1 || ReadInkCode(c.ws.runCode[U(Side(c))]).number != 0;
}
// A side with colours but no black still gets its screen. When a side has neither, the series
// steps on, and after the last side the ink rule still runs.
bool InkSideShown(const EntryContext& c) {
  return estimating::IsInkCode(c.ws.runCode[U(Side(c))]) || c.ws.runCodeCount[U(Side(c))] > 0;
}

std::optional<double> InkEstimate(const EntryContext& c, int entry, int) {
  // The repeat is already part of InkArea, so no quantity factor is applied here as it is on the
  // camera, stripping and plate screens.
  const std::optional<Single> e = entry == 1
                                      ? BlackInkEstimate(c.block, c.ws, Side(c))
                                      : ColourInkEstimate(c.block, c.ws, Colour(entry), Side(c));
  if (!e) return std::nullopt;
  return *e;
}
std::optional<double> InkActual(const EntryContext& c, int entry, int) {
  // Reading and storing must split black from colours in the same way, because the figure is read
  // back and shown again straight after it is stored.
  if (entry == 1) return c.ws.actualBlackInk[U(Side(c))];
  return c.ws.actualColourInk[U(Colour(entry))][U(Side(c))];
}
void StoreInk(const EntryContext& c, int entry, int, double shown) {
  if (entry == 1) {
    c.ws.actualBlackInk[U(Side(c))] = shown;
  } else {
    c.ws.actualColourInk[U(Colour(entry))][U(Side(c))] = shown;
  }
}

constexpr ColumnHead kInkHeads[] = {{11, 30, " EST. MATERIALS "}, {11, 50, " ACTUAL MATERIALS "}};

// ---- 8: varnish ----

std::string VarnishTitle(const EntryContext&) { return " VARNISH - LBS. USED "; }
// The same three codes for which VarnishEstimate counts a side. When the screen is passed over,
// the varnish rule still runs and adds whatever actual varnish the working set holds.
bool VarnishShown(const EntryContext& c) {
  return c.ws.sides == "1" || c.ws.sides == "2" || c.ws.sides == "B";
}
std::optional<double> VarnishFigure(const EntryContext& c, int, int) {
  const std::optional<Single> e = VarnishEstimate(c.block, c.ws);
  if (!e) return std::nullopt;
  return *e;
}
std::optional<double> VarnishActual(const EntryContext& c, int, int) { return c.ws.actualVarnish; }
void StoreVarnish(const EntryContext& c, int, int, double shown) { c.ws.actualVarnish = shown; }

// The heads stand five columns right of the figures below them, as the
// shop's operators have always seen them.
constexpr ColumnHead kVarnishHeads[] = {{9, 35, " EST. MATERIAL "}, {9, 55, " ACTUAL MATERIAL "}};

// ---- 9 and 10: bindery materials, slots 1 to 6 and 7 to 12 ----

int BinderySlot(const EntryContext& c, int entry) {
  // The two bindery screens share every function and differ only here: entry 1 of the second
  // screen is slot 7.
  return c.place.screen == S::kBinderySecond ? entry + 6 : entry;
}
int BinderyOperation(const EntryContext& c, int entry) {
  return c.ws.binderyOperation[U(BinderySlot(c, entry))];
}
std::string BinderyOperationName(const EntryContext& c, int entry) {
  return TableText(c.block, table::kBinderyOperationName, BinderyOperation(c, entry));
}

std::string BinderyTitle(const EntryContext&) { return " BINDERY MATERIALS "; }
std::string BinderyName(const EntryContext& c, int entry) {
  // Cut to 15 characters so the line stays clear of the figures: the number, the name and the
  // arrow end at column 20, and the estimate starts at column 30.
  return BinderyOperationName(c, entry).substr(0, 15);
}
// An operation of 0 marks an unused slot, whose number is refused at the prompt.
bool BinderyNumberTaken(const EntryContext& c, int entry) {
  return BinderyOperation(c, entry) != 0;
}
bool BinderyLineShown(const EntryContext& c, int entry) {
  // The operation is tested first, so the name table is not read for an unused slot.
  return BinderyNumberTaken(c, entry) && SortsAbove(BinderyOperationName(c, entry), 20);
}
int BinderyMaterialSlot(const EntryContext& c, int entry) {
  // Entry 1 is material slot 14 on the first screen and slot 20 on the second.
  return material_slot::Bindery(BinderySlot(c, entry));
}

constexpr ColumnHead kBinderyHeads[] = {{9, 30, " EST.MATERIALS "}, {9, 50, " ACT. MATERIALS "}};

// Outside work and bindery are amounts of slots.
std::optional<double> SlotEstimate(const EntryContext& c, int entry, int) {
  // Any screen other than outside work is treated as bindery, so a further screen of slot amounts
  // would need its own case here and in the two functions below.
  const bool bindery = c.place.screen != S::kOutsideWork;
  return EstimatedAmount(bindery ? BinderyMaterialSlot(c, entry) : OutsideSlot(entry), c);
}
std::optional<double> SlotActual(const EntryContext& c, int entry, int) {
  const bool bindery = c.place.screen != S::kOutsideWork;
  return ActualAmount(bindery ? BinderyMaterialSlot(c, entry) : OutsideSlot(entry), c);
}
void StoreSlot(const EntryContext& c, int entry, int, double shown) {
  const bool bindery = c.place.screen != S::kOutsideWork;
  // No rule works out these slots, so the amount typed here is the one that goes on to pricing.
  c.ws.actualMaterial[U(bindery ? BinderyMaterialSlot(c, entry) : OutsideSlot(entry))] = shown;
}

// The common form of both bindery screens, still without its own id. It has to stand above
// kScreens, which copies it, because objects in one source file are initialised in the order they
// are defined.
const EntryScreen kBinderyScreen = {
    .titleRow = 8,
    .title = BinderyTitle,
    .heads = kBinderyHeads,
    .firstRow = 11,
    .entryCount = Count<6>,
    .name = BinderyName,
    .arrow = "->",
    .estimateColumn = 30,
    .actualColumn = 50,
    .picture = "$$######.##",
    .valueLength = 11,
    .lineShown = BinderyLineShown,
    .numberTaken = BinderyNumberTaken,
    .estimate = SlotEstimate,
    .actual = SlotActual,
    .store = StoreSlot,
    .shown = Always,
};

// Takes the screen by value, so setting the id leaves the shared form as it was.
EntryScreen WithId(EntryScreen s, EntryScreenId id) {
  s.id = id;
  return s;
}

// One row for each screen of the series. Designated initialisers must follow the order of the
// members, and a member left out keeps its default. Keep valueLength equal to the width of the
// picture, as in all rows here, so that the input field covers just the figure: "$$######.##" is
// 11 wide. On the two-sided screens the field for side two starts 6 columns after side one, 3 for
// the picture and 3 for the " / " between them. There is no row for pricing, as the series ends
// before drawing it.
const EntryScreen kScreens[] = {
    {
        .id = S::kOutsideWork,
        .title = OutsideTitle,
        .heads = kOutsideHeads,
        .firstRow = 11,
        .entryCount = Count<3>,
        .name = OutsideName,
        .arrow = "",
        .estimateColumn = 35,
        .actualColumn = 55,
        .picture = "$$######.##",
        .valueLength = 11,
        .lineShown = Always,
        .numberTaken = Always,
        .estimate = SlotEstimate,
        .actual = SlotActual,
        .store = StoreSlot,
        .shown = Always,
    },
    {
        .id = S::kCamera,
        .title = CameraTitle,
        .heads = kCameraHeads,
        .firstRow = 11,
        .entryCount = Count<kMaterialItems>,
        .name = CameraName,
        .arrow = "----->",
        .arrowColumn = 25,
        .estimateColumn = 35,
        .actualColumn = 55,
        .picture = "###",
        .valueLength = 3,
        .lineShown = CameraItemUsed,
        .numberTaken = CameraItemUsed,
        .estimate = CameraEstimate,
        .actual = CameraActual,
        .store = StoreCamera,
        .shown = CameraShown,
        .prompt = SectionPrompt::kCamera,
    },
    {
        .id = S::kStripping,
        .title = StrippingTitle,
        .heads = kSidedHeads,
        .firstRow = 12,
        .entryCount = Count<kStrippingItems>,
        .name = StrippingItemName,
        .arrow = "-->",
        .arrowColumn = 25,
        .estimateColumn = 30,
        .actualColumn = 50,
        .picture = "###",
        .sides = 2,
        .valueLength = 3,
        .wholeActual = true,
        .lineShown = StrippingItemNamed,
        .numberTaken = Always,
        .estimate = StrippingEstimate,
        .actual = StrippingActual,
        .store = StoreStripping,
        .shown = Always,
    },
    {
        .id = S::kStrippingMaterial,
        .title = MaterialTitle,
        .heads = kMaterialHeads,
        .firstRow = 12,
        .entryCount = Count<kMaterialItems>,
        .name = MaterialName,
        .arrow = "-->",
        .arrowColumn = 25,
        .estimateColumn = 30,
        .actualColumn = 50,
        .picture = "###",
        .valueLength = 3,
        .lineShown = MaterialItemUsed,
        .numberTaken = Always,
        .estimate = MaterialEstimate,
        .actual = MaterialActual,
        .store = StoreMaterial,
        .shown = MaterialShown,
    },
    {
        .id = S::kPlatemaking,
        .title = PlateTitle,
        .heads = kSidedHeads,
        .firstRow = 12,
        .entryCount = Count<kPlateKinds>,
        .name = PlateName,
        .arrow = "-->",
        .arrowColumn = 25,
        .estimateColumn = 30,
        .actualColumn = 50,
        .picture = "###",
        .sides = 2,
        .valueLength = 3,
        .wholeActual = true,
        .lineShown = PlateNamed,
        .numberTaken = Always,
        .estimate = PlateEstimate,
        .actual = PlateActual,
        .store = StorePlate,
        .shown = Always,
    },
    {
        .id = S::kPaper,
        .title = PaperTitle,
        .heads = kPaperHeads,
        .firstRow = 12,
        .entryCount = Count<1>,
        .name = StockName,
        .arrow = "->",
        .estimateColumn = 40,
        .actualColumn = 60,
        .picture = "#######",
        .valueLength = 7,
        .lineShown = Always,
        .numberTaken = Always,
        .estimate = PaperEstimate,
        .actual = PaperActual,
        .store = StorePaper,
        .copyEstimate = CopyPaper,
        .shown = Always,
    },
    {
        .id = S::kInk,
        .title = InkTitle,
        .heads = kInkHeads,
        .firstRow = 13,
        .entryCount = InkEntries,
        .name = InkName,
        .arrow = "--->",
        .estimateColumn = 30,
        .actualColumn = 50,
        .picture = "##.##",
        .valueLength = 5,
        .lineShown = InkLineShown,
        .numberTaken = InkNumberTaken,
        .estimate = InkEstimate,
        .actual = InkActual,
        .store = StoreInk,
        .shown = InkSideShown,
    },
    {
        .id = S::kVarnish,
        .title = VarnishTitle,
        .heads = kVarnishHeads,
        .firstRow = 11,
        .entryCount = Count<1>,
        .name = StockName,
        .arrow = "->",
        .estimateColumn = 30,
        .actualColumn = 50,
        .picture = "##.##",
        .valueLength = 5,
        .lineShown = Always,
        .numberTaken = Always,
        .estimate = VarnishFigure,
        .actual = VarnishActual,
        .store = StoreVarnish,
        .shown = VarnishShown,
    },
    WithId(kBinderyScreen, S::kBinderyFirst),
    WithId(kBinderyScreen, S::kBinderySecond),
};

// The figure a field asks for, in the screen's units.
std::optional<double> FieldFigure(const EntryContext& c, const EntryScreen& s, int entry, int side,
                                  const InputField& field, Location where) {
  // F2 wins over typed text, and a missing estimate counts as 0.
  if (field.f2Pressed != 0) return s.estimate(c, entry, side).value_or(0);
  // Nothing typed means no change, which is not the same as typing 0: that stores a 0.
  if (field.fieldText.empty()) return std::nullopt;
  return NumberFromText(field.fieldText, where);
}

}  // namespace

// Returns a reference into the table, which lives as long as the program. An id without a row,
// such as pricing, raises an error instead of giving some default screen.
const EntryScreen& EntryScreenOf(EntryScreenId id) {
  for (const EntryScreen& s : kScreens) {
    if (s.id == id) return s;
  }
  Raise(err::kIllegalFunctionCall);
}

bool EntryScreenShown(const EntryContext& c) { return EntryScreenOf(c.place.screen).shown(c); }

// Takes one field of one side. On return the working set holds either the new actual or the old
// one, and the caller reads it back to redraw the line, so a figure that was not taken shows
// itself on the screen.
void EnterValue(const EntryContext& c, const EntryScreen& s, int entry, int side,
                const InputField& field, Location where) {
  // Reading, rounding and storing all stand inside the try, since the figure can prove too large
  // at more than one of these steps.
  try {
    // Only the paper row sets copyEstimate; on the other screens F2 goes through the shown
    // estimate below.
    if (field.f2Pressed != 0 && s.copyEstimate != nullptr) {
      s.copyEstimate(c, entry, side);
      return;
    }
    const std::optional<double> figure = FieldFigure(c, s, entry, side, field, where);
    if (!figure) return;
    // A typed 2.6 is stored as 3 on the stripping and plate screens, while the other screens keep
    // the fraction.
    s.store(c, entry, side, s.wholeActual ? RoundToInteger(*figure, where) : *figure);
  } catch (const RunError& e) {
    // A typed figure too large for its actual (a single, or a count) is not
    // taken: the figure shown again is the one it had.
    if (e.number() != err::kOverflow) throw;
  }
}

}  // namespace torvane::costing::actbil
