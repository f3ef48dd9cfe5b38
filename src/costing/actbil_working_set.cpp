/*
 * Moves one part between the job file's block and the costing working set, in both directions.
 * LoadJobPart spreads the block's records over arrays numbered from 1, turning stored hundredths
 * into hours and summing the outside items by class. CostedJobImages goes the other way, laying
 * the costed figures over a copy of the stored block and returning four numbered record images; it
 * writes nothing to disk itself. ClearJobWorkArrays resets the quantities that loading does not
 * fill.
 */
#include "costing/actbil_working_set.h"

#include <bit>
#include <cstddef>

#include "estimating/pass_file.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

// Slots, runs and kinds are counted in int while arrays take an unsigned index. A negative int
// would become a huge index, so callers keep i at 0 or more.
constexpr auto U(int i) { return static_cast<std::size_t>(i); }

// A stored single exactly as the file holds it: loading checks nothing.
Single Stored(float f) { return Single::FromBits(std::bit_cast<std::uint32_t>(f)); }

// A stored 1250 becomes 12.5 hours; HoursToStore reverses this at the close.
Single Hours(std::int16_t hundredths) { return Single(hundredths / 100.0); }

// A code that is too short gives a blank, so sidesRun and sides are one character long whatever
// the record holds.
std::string CharAt(const std::string& text, std::size_t i) {
  return i < text.size() ? text.substr(i, 1) : std::string(1, ' ');
}

void LoadHeader(const est::PartHeaderRecord& h, CostingWorkingSet& ws) {
  ws.status = h.status;
  ws.customerCode = h.customerCode;
  ws.partDescription = h.partDescription;
  ws.quantity = Stored(h.quantity);
  ws.stockWidth = est::OffsetSizeThousandths(h.stockWidth);
  ws.stockLength = est::OffsetSizeThousandths(h.stockLength);
  ws.paperPrice = Stored(h.paperPrice);
  ws.estimatedPrice = h.estimatedPrice;
  ws.jobNumber = Stored(h.jobNumber);
  ws.customerName = h.customerName;
  ws.stockDescription = h.stockDescription;
  ws.sheetWidth = est::OffsetSizeThousandths(h.sheetWidth);
  ws.sheetLength = est::OffsetSizeThousandths(h.sheetLength);
  ws.pressNumber[1] = h.pressNumber1;
  ws.pressNumber[2] = h.pressNumber2;
  ws.discountPercent = h.discountPercent;
  ws.copiesPerSheet = h.copiesPerSheet;
  ws.quantityMultiplier = h.repeatFactor();
  ws.stockItemNumber = Stored(h.stockItemNumber);
}

// Camera operation `op`'s table of 18 integers, [size][item], from `first`.
template <std::size_t N>
void LoadCameraTable(const std::array<std::int16_t, N>& work, std::size_t first, int op,
                     CostingWorkingSet& ws) {
  // Rows are numbered from 1 but the table from 0: with `first` 18, row 1 reads work[18] and row
  // 18 reads work[35].
  for (int row = 1; row <= kCameraRows; ++row) {
    ws.estCameraQuantity[U(op)][U(row)] = Single(work[first + U(row - 1)]);
  }
}

void LoadPrepress(const est::PrepressRecord& r, CostingWorkingSet& ws) {
  ws.inkCostingValue = r.inkFactor;
  // Operations 1 to 4 lie here back to back, 18 integers each, so operation 3 starts at 36.
  // Operations 5 and 6 come from the press and ink record, where the offset starts again at 0.
  for (int op = 1; op <= 4; ++op) LoadCameraTable(r.cameraWork, U(op - 1) * 18, op, ws);
  for (int run = 1; run <= kRuns; ++run) {
    for (int size = 1; size <= kPlateKinds; ++size) {
      // The record groups counts by run, the working set by size: run 2, size 1 is element 3 of
      // the record and goes to [1][2].
      ws.estPlateCount[U(size)][U(run)] = r.plateSetCounts[U(3 * (run - 1) + size - 1)];
    }
  }
  ws.sidesRun = CharAt(r.sidesCode, 0);
  ws.sides = CharAt(r.sidesCode, 1);
}

void LoadPressInk(const est::PressInkRecord& r, CostingWorkingSet& ws) {
  for (int op = 5; op <= 6; ++op) LoadCameraTable(r.cameraWork, U(op - 5) * 18, op, ws);
  for (int run = 1; run <= kRuns; ++run) {
    for (int kind = 1; kind <= kStrippingItems; ++kind) {
      // Four kinds to a run here: run 2, kind 3 is element 6.
      ws.estStrippingCount[U(kind)][U(run)] = r.plateKindCounts[U(4 * (run - 1) + kind - 1)];
    }
    ws.runCode[U(run)] = r.runCode[U(run - 1)];
    ws.runCodeCount[U(run)] = r.colourCounts[U(run - 1)];
    for (int ink = 1; ink <= kInkSlots; ++ink) {
      // Six inks to a run, so run 2, ink 4 is element 9, for both the code and the colour name.
      const std::size_t at = U(6 * (run - 1) + ink - 1);
      ws.inkCode[U(ink)][U(run)] = r.inkCodes[at];
      ws.inkColourName[U(ink)][U(run)] = r.inkColourNames[at];
    }
  }
}

void LoadBindery(const est::BinderyRecordA& a, const est::BinderyRecordB& b,
                 CostingWorkingSet& ws) {
  // The second record's slots continue the numbering where the first one's end. Together they may
  // not pass 12, the last index of binderyOperation.
  for (std::size_t i = 0; i < a.slots.size(); ++i) {
    ws.binderyOperation[i + 1] = a.slots[i].binderyOperation;
  }
  for (int n = 1; n <= kOperationFlags; ++n) ws.operationFlag[U(n)] = b.OperationFlag(n);
  for (std::size_t i = 0; i < b.slots.size(); ++i) {
    ws.binderyOperation[a.slots.size() + i + 1] = b.slots[i].binderyOperation;
  }
}

void LoadStrippingMaterial(const est::BillToRecord& r, CostingWorkingSet& ws) {
  for (int m = 1; m <= kStrippingMaterials; ++m) {
    for (int i = 1; i <= kMaterialItems; ++i) {
      ws.estStrippingMaterial[U(m)][U(i)] = Single(r.maskCounts[U(6 * (m - 1) + i - 1)]);
    }
  }
}

// The outside items by class; an item whose flag 37 + i is set is added
// once, the others for every repeat of the part.
void LoadOutsideItems(const est::OutsideItemsRecord& r, CostingWorkingSet& ws) {
  // The estimates below are running sums, so they must start from 0 or the previous part's items
  // would stay in them. The actual amounts are cleared too, because the slot loop in LoadJobPart
  // stops at 25.
  for (int s = slot_number::kOutsideWork; s <= slot_number::kDelivery; ++s) {
    ws.estimatedMaterial[U(s)] = Single();
    ws.actualMaterial[U(s)] = Single();
  }
  for (int i = 1; i <= static_cast<int>(r.items.size()); ++i) {
    const est::OutsideItem& item = r.items[U(i - 1)];
    // With a repeat of 3, an amount of 20 adds 60 when the flag is 0 and 20 when it is set. Item 1
    // looks at flag 38.
    const double multiplier = ws.operationFlag[U(37 + i)] == 0 ? ws.quantityMultiplier : 1;
    const char cls = item.itemClass.empty() ? ' ' : item.itemClass[0];
    const int s = cls == 'O'   ? slot_number::kOutsideWork
                  : cls == 'E' ? slot_number::kExtraCharges
                  : cls == 'D' ? slot_number::kDelivery
                               : 0;
    // An empty or unknown class adds nothing, which also keeps element 0 unused.
    if (s == 0) continue;
    ws.estimatedMaterial[U(s)] = ws.estimatedMaterial[U(s)] + multiplier * Stored(item.amount);
  }
}

void LoadHours(const est::HoursRecord& r, CostingWorkingSet& ws) {
  auto load = [&](const est::HoursSlot& h, int s) {
    ws.estStraightHours[U(s)] = Hours(h.estStraightHours);
    ws.estOvertimeHours[U(s)] = Hours(h.estOvertimeHours);
    ws.actualStraightHours[U(s)] = Hours(h.actualStraightHours);
    ws.actualOvertimeHours[U(s)] = Hours(h.actualOvertimeHours);
  };
  // Only slots 1 to 25 and 29 have hours; 26 to 28 carry amounts alone and are left untouched.
  for (int s = 1; s <= slot_number::kLastPartSlot; ++s) load(r.slots[U(s - 1)], s);
  load(r.extraHours, slot_number::kExtraHours);
}

// The record keeps hundredths in 16 bits, so 12.5 hours is stored as 1250, while 328 hours would
// be 32800, past the limit of 32767, and raises the error at `where`.
std::int16_t HoursToStore(Single hours, Location where) {
  return CheckedInt16(double(hours) * 100, where);
}

est::HoursSlot HoursOf(const CostingWorkingSet& ws, int s, Location where) {
  est::HoursSlot h;
  h.estStraightHours = HoursToStore(ws.estStraightHours[U(s)], where);
  h.estOvertimeHours = HoursToStore(ws.estOvertimeHours[U(s)], where);
  h.actualStraightHours = HoursToStore(ws.actualStraightHours[U(s)], where);
  h.actualOvertimeHours = HoursToStore(ws.actualOvertimeHours[U(s)], where);
  return h;
}

}  // namespace

// LoadJobPart overwrites actualMaterial but none of the other arrays here, so without this step
// one job's entered quantities would carry over into the next.
void ClearJobWorkArrays(CostingWorkingSet& ws) {
  ws.actualMaterial = {};
  ws.actualCameraQuantity = {};
  ws.actualStrippingCount = {};
  ws.actualStrippingMaterial = {};
  ws.actualPlateCount = {};
  ws.actualBlackInk = {};
  ws.actualColourInk = {};
  ws.actualVarnish = Single();
}

void LoadJobPart(const est::EstimatePartBlock& block, CostingWorkingSet& ws) {
  LoadHeader(block.Get<est::PartHeaderRecord>(), ws);
  LoadPrepress(block.Get<est::PrepressRecord>(), ws);
  LoadPressInk(block.Get<est::PressInkRecord>(), ws);
  LoadBindery(block.Get<est::BinderyRecordA>(), block.Get<est::BinderyRecordB>(), ws);
  LoadStrippingMaterial(block.Get<est::BillToRecord>(), ws);
  // Must follow LoadHeader and LoadBindery: it uses quantityMultiplier and operationFlag, which
  // would otherwise still be the previous part's.
  LoadOutsideItems(block.Get<est::OutsideItemsRecord>(), ws);
  LoadHours(block.Get<est::HoursRecord>(), ws);
  const auto materials = block.Get<est::MaterialsRecord>();
  const auto prices = block.Get<est::PricesRecord>();
  // Stops at 25, so the outside sums just formed in 26 to 28 survive. billedPrice above 25 is not
  // loaded either, yet the close writes 26 to 28, so it has to be set in between.
  for (int s = 1; s <= slot_number::kLastPartSlot; ++s) {
    ws.estimatedMaterial[U(s)] = Stored(materials.slots[U(s - 1)].estimated);
    ws.actualMaterial[U(s)] = Stored(materials.slots[U(s - 1)].actual);
    ws.estPrice[U(s)] = Stored(prices.slots[U(s - 1)].estimated);
    ws.billedPrice[U(s)] = Stored(prices.slots[U(s - 1)].actual);
  }
}

// Expects adjustedPrice, billingQuantity, notBilled and billedPrice to be final, and
// currentPartRecord to be the part's first record. `stored` should be the block as the file now
// holds it, since bytes not replaced here are returned from it.
std::array<CostedRecordImage, 4> CostedJobImages(const CostingWorkingSet& ws,
                                                 const est::EstimatePartBlock& stored,
                                                 const Date& today, Location where) {
  est::EstimatePartBlock block = stored;

  // Every hour figure is formed first: one that does not fit stops the
  // close before any image exists.
  auto hours = block.Get<est::HoursRecord>();
  for (int s = 1; s <= slot_number::kLastPartSlot; ++s)
    hours.slots[U(s - 1)] = HoursOf(ws, s, where);
  hours.extraHours = HoursOf(ws, slot_number::kExtraHours, where);
  // c = 0, 1, 2 stands for slots 26, 27 and 28: outside work, extra charges and delivery.
  for (int c = 0; c < 3; ++c) {
    hours.billedOutsidePrices[U(c)] = ws.billedPrice[U(slot_number::kOutsideWork + c)].value();
  }

  auto header = block.Get<est::PartHeaderRecord>();
  header.status =
      std::string(1, ws.notBilled == 0 ? est::part_status::kBilled : est::part_status::kNotBilled);
  header.billedAmount = ws.adjustedPrice;
  header.completionDate = est::PartBlockDate(today);

  auto materials = block.Get<est::MaterialsRecord>();
  auto prices = block.Get<est::PricesRecord>();
  for (int s = 1; s <= slot_number::kLastPartSlot; ++s) {
    materials.slots[U(s - 1)] = {ws.estimatedMaterial[U(s)].value(),
                                 ws.actualMaterial[U(s)].value()};
    prices.slots[U(s - 1)] = {ws.estPrice[U(s)].value(), ws.billedPrice[U(s)].value()};
  }
  // Actual outside amounts go into the prices record because the material slots end at 25. The
  // estimated ones are not written back; loading sums them afresh from the items.
  for (int c = 0; c < 3; ++c) {
    prices.actualOutsideMaterials[U(c)] =
        ws.actualMaterial[U(slot_number::kOutsideWork + c)].value();
  }
  prices.billedQuantity = ws.billingQuantity.value();
  prices.reserved216 = 0.0f;

  // The edited records are separate copies, so they must be put back before RecordBytes is read,
  // or the images would show the old bytes.
  block.Set(header);
  block.Set(hours);
  block.Set(materials);
  block.Set(prices);
  std::array<CostedRecordImage, 4> images{};
  const int kinds[] = {1, 11, 12, 13};
  for (std::size_t i = 0; i < images.size(); ++i) {
    images[i].k = kinds[i];
    // Kinds count from 1 within the part: one starting at record 41 gives records 41, 51, 52 and
    // 53.
    images[i].recordNumber = ws.currentPartRecord + kinds[i] - 1;
    const auto bytes = block.RecordBytes(kinds[i]);
    std::copy(bytes.begin(), bytes.end(), images[i].bytes.begin());
  }
  return images;
}

}  // namespace torvane::costing::actbil
