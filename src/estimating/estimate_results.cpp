/*
 * Copies a costed part's figures from working storage into the fixed positions of the shared
 * block, and adds up the part's price from what the block then holds. A part number is
 * range-checked first, then turned with a line, slot, operation or run number into a flat element
 * index. The four kinds of cost line go through one helper, driven by a set of field pointers per
 * kind. StorePartResults has to run for a part before SumOfRoundedTotals, because the sum reads
 * the stored 4-byte values and not the PartResults.
 */
#include "estimating/estimate_results.h"

#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

using namespace results;

// Listed in order of position, and the fields adjoin: each starts where the one before it ends,
// from 124 up to 6038. The unused stretch at 1732 is listed too, so that the run has no hole. A
// new or resized field must keep this true.
constexpr layout::Field kAllFields[] = {
    kCostLineTotal,  kCostLineHours,   kCostLineLabour,   kCostLineMarkupA,     kCostLineMarkupB,
    kCostLineBase,   kCameraHours,     kCameraLabour,     kCameraMaterial,      kCameraEquipment,
    kCameraMarkupA,  kCameraMarkupB,   kCameraTotal,      kPartDescription,     kDiscountPercent,
    kPartQuantity,   kQuantityRatio,   kTotalsMarkupB,    kTotalsMarkupA,       kTotalsMaterial,
    kTotalsHours,    kTotalsLabour,    kPartStock,        kUnused1732,          kPartCopiesPerSheet,
    kPartSheetWidth, kPartSheetLength, kTotalsEquipment,  kCostLineEquipment,   kPressMaterial,
    kPressLabour,    kPressTotal,      kPressHours,       kBinderyMaterial,     kBinderyHours,
    kBinderyLabour,  kBinderyTotal,    kBinderyEquipment, kPressEquipment,      kPressMarkupA,
    kPressMarkupB,   kBinderyMarkupA,  kBinderyMarkupB,   kRunPressName,        kBinderySlotName,
    kPartPrice,      kCustomerName,    kPartCount,        kCameraOperationName, kStockSheets,
};

constexpr layout::Layout kLayout{"EstimateResults", kEstimateResultsLength, kAllFields};

// The seven figures of a line into the seven tables of its kind.
struct LineTables {
  // The kinds below fill these members by position and all are of one type, so two pointers in the
  // wrong order compile and put figures in the wrong table. A null pointer means the kind has no
  // such table.
  const layout::Field* hours;
  const layout::Field* labour;
  const layout::Field* equipment;
  const layout::Field* materials;
  const layout::Field* markupA;
  const layout::Field* markupB;
  const layout::Field* total;
};

constexpr LineTables kCameraTables{&kCameraHours,    &kCameraLabour,  &kCameraEquipment,
                                   &kCameraMaterial, &kCameraMarkupA, &kCameraMarkupB,
                                   &kCameraTotal};
constexpr LineTables kBinderyTables{&kBinderyHours,    &kBinderyLabour,  &kBinderyEquipment,
                                    &kBinderyMaterial, &kBinderyMarkupA, &kBinderyMarkupB,
                                    &kBinderyTotal};
constexpr LineTables kPressTables{&kPressHours,   &kPressLabour,  &kPressEquipment, &kPressMaterial,
                                  &kPressMarkupA, &kPressMarkupB, &kPressTotal};
// The cost lines have no materials table, and equipment only for lines 0..3
// (stored separately below).
constexpr LineTables kCostLineTables{&kCostLineHours,   &kCostLineLabour,  nullptr,        nullptr,
                                     &kCostLineMarkupA, &kCostLineMarkupB, &kCostLineTotal};

void StoreLine(SharedBlock& block, const LineTables& t, std::size_t index, const CostLine& line,
               Location where) {
  // Skips a figure whose table is null, which lets cost lines share this code with the kinds that
  // have all seven tables.
  const auto put = [&](const layout::Field* f, torvane::Single value) {
    if (f != nullptr) block.SetFloat32(*f, value.value(), index, where);
  };
  put(t.hours, line.hours);
  put(t.labour, line.labour);
  put(t.equipment, line.equipment);
  put(t.materials, line.materials);
  put(t.markupA, line.markupA);
  put(t.markupB, line.markupB);
  put(t.total, line.total);
}

}  // namespace

const layout::Layout& EstimateResultsLayout() { return kLayout; }

int CheckedPart(int part, Location where) { return CheckedIndex(part, 1, kMaxParts, where); }

int CheckedPartCount(int count, Location where) { return CheckedIndex(count, 1, kMaxParts, where); }

void StorePartHeader(SharedBlock& block, int part, const PartWorkingSet& ws, Location where) {
  const auto p = static_cast<std::size_t>(CheckedPart(part, where));
  block.SetInt16(kDiscountPercent, static_cast<std::int16_t>(ws.discountPercent), p, where);
  block.SetText(kPartDescription, ws.partDescription, p, where);
  block.SetFloat32(kPartQuantity, ws.quantity.value(), p, where);
  block.SetText(kPartStock, ws.stockDescription, p, where);
  // The sheet sizes and copies per sheet are narrowed to single here, as the block keeps them in 4
  // bytes.
  block.SetFloat32(kPartSheetWidth, torvane::Single(ws.sheetWidth, where).value(), p, where);
  block.SetFloat32(kPartSheetLength, torvane::Single(ws.sheetLength, where).value(), p, where);
  block.SetFloat32(kPartCopiesPerSheet, torvane::Single(ws.copiesPerSheet, where).value(), p,
                   where);
}

void ClearPartTotals(SharedBlock& block, int part, Location where) {
  const auto p = static_cast<std::size_t>(CheckedPart(part, where));
  // The stock sheets and the line tables are not touched, so they keep their earlier values until
  // StorePartResults writes them.
  for (const layout::Field* f : {&kTotalsMarkupB, &kTotalsMarkupA, &kTotalsMaterial, &kTotalsHours,
                                 &kTotalsLabour, &kTotalsEquipment}) {
    block.SetFloat32(*f, 0.0f, p, where);
  }
}

void StorePartResults(SharedBlock& block, int part, const PartWorkingSet& ws, const PartResults& r,
                      Location where) {
  const int p = CheckedPart(part, where);
  const auto pi = static_cast<std::size_t>(p);

  for (int line = 1; line <= kCostLines; ++line) {
    const CostLine& l = r.Line(line, where);
    StoreLine(block, kCostLineTables, PartIndex(p, line), l, where);
    // The base exists for cost lines alone, so it is outside LineTables and is stored beside them.
    block.SetFloat32(kCostLineBase, r.outsideBase[static_cast<std::size_t>(line)].value(),
                     PartIndex(p, line), where);
    if (line <= 3) block.SetFloat32(kCostLineEquipment, l.equipment.value(), PartIndex(p, line));
  }
  for (int op = 1; op <= kCameraOperations; ++op) {
    StoreLine(block, kCameraTables, PartIndex(p, op), r.CameraOperation(op, where), where);
    const auto& name = r.cameraOperationName[static_cast<std::size_t>(op)];
    // Indexed by operation without the part, so the parts share one set of names and the part
    // stored last decides a name that several of them set.
    if (name) block.SetText(kCameraOperationName, *name, static_cast<std::size_t>(op), where);
  }
  for (int slot = 1; slot <= kBinderySlots; ++slot) {
    StoreLine(block, kBinderyTables, PartIndex(p, slot), r.BinderySlot(slot, where), where);
    const auto& name = r.binderySlotName[static_cast<std::size_t>(slot)];
    if (name) block.SetText(kBinderySlotName, *name, PartIndex(p, slot), where);
  }
  for (int run = 1; run <= kPressRuns; ++run) {
    for (int line = 1; line <= kPressLines; ++line) {
      StoreLine(block, kPressTables, PressIndex(run, p, line), r.PressLine(run, line, where),
                where);
    }
    const auto& name = r.runPressName[static_cast<std::size_t>(run)];
    // Names are kept per run and part, not per press line, so this stands outside the line loop.
    // Run 2 of part 3 is element 2 + 9 = 11, the last of the 12.
    if (name) block.SetText(kRunPressName, *name, static_cast<std::size_t>(run + 3 * p), where);
  }

  const PartCostTotals& t = r.totals;
  block.SetFloat32(kTotalsMarkupB, t.markupB.value(), pi, where);
  block.SetFloat32(kTotalsMarkupA, t.markupA.value(), pi, where);
  block.SetFloat32(kTotalsMaterial, t.materials.value(), pi, where);
  block.SetFloat32(kTotalsHours, t.hours.value(), pi, where);
  block.SetFloat32(kTotalsLabour, t.labour.value(), pi, where);
  block.SetFloat32(kTotalsEquipment, t.equipment.value(), pi, where);
  // Taken from the working set, unlike the totals above, which come from the results.
  block.SetFloat32(kStockSheets, ws.side.stockSheets.value(), pi, where);
}

double SumOfRoundedTotals(const SharedBlock& block, int part, Location where) {
  const int p = CheckedPart(part, where);
  double sum = 0;
  const auto add = [&](const layout::Field& f, std::size_t index) {
    // Rounds before adding, so the sum agrees with the lines as shown in cents: two lines of
    // 10.004 give 10.00 + 10.00 = 20.00, where rounding their sum 20.008 would give 20.01.
    sum += RoundToCents(block.Float32(f, index, where));
  };
  for (int line = 1; line <= kCostLines; ++line) add(kCostLineTotal, PartIndex(p, line));
  for (int slot = 1; slot <= kBinderySlots; ++slot) add(kBinderyTotal, PartIndex(p, slot));
  for (int op = 1; op <= kCameraOperations; ++op) add(kCameraTotal, PartIndex(p, op));
  for (int run = 1; run <= kPressRuns; ++run) {
    for (int line = 1; line <= kPressLines; ++line) add(kPressTotal, PressIndex(run, p, line));
  }
  return sum;
}

}  // namespace torvane::estimating
