/*
 * Copies one part of an estimate from its stored records into the flat PartWorkingSet. Load is the
 * single sequence of steps; it asks a callable for each record by type, and the two
 * LoadEstimatePart overloads differ in whether that callable reads the file or a block in memory.
 * The Load* helpers each unpack one record, or the half of it that some modes leave out. Fields go
 * straight into the caller's working set, so a load that fails part way leaves new values beside
 * those of the previous load.
 */
#include "estimating/part_loader.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "estimating/pass_file.h"

namespace torvane::estimating {

namespace {

// A stored single as it is: the load checks no field.
Single Stored(float f) { return Single::FromBits(std::bit_cast<std::uint32_t>(f)); }

// An index past the end gives '\0', so an empty code field loads as '\0', and a one-character
// sidesCode sets sidesCode1 and leaves '\0' in sidesCode2.
char CharAt(const std::string& text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

void LoadHeader(const PartHeaderRecord& h, PartWorkingSet& ws) {
  ws.partDescription = h.partDescription;
  ws.quantity = Stored(h.quantity);
  ws.finishedWidth = h.finishedWidth;
  ws.finishedLength = h.finishedLength;
  ws.jobClass = h.jobClass;
  for (std::size_t i = 0; i < ws.partSettings.size(); ++i) ws.partSettings[i] = h.partSettings[i];
  ws.stockWidth = OffsetSizeThousandths(h.stockWidth);
  ws.stockLength = OffsetSizeThousandths(h.stockLength);
  ws.unitFactor = h.unitFactor;
  ws.paperPrice = Stored(h.paperPrice);
  ws.stockItemNumber = Stored(h.stockItemNumber);
  ws.stockDescription = h.stockDescription;
  ws.headerFlag = h.headerFlag;
  ws.sheetsPerStockSheet = h.sheetsPerStockSheet;
  ws.copiesPerSheet = h.copiesPerSheet;
  ws.sheetWidth = OffsetSizeThousandths(h.sheetWidth);
  ws.sheetLength = OffsetSizeThousandths(h.sheetLength);
  ws.runEfficiencyPercent = h.runEfficiencyPercent;
  ws.pressNumber1 = h.pressNumber1;
  ws.pressNumber2 = h.pressNumber2;
  ws.discountPercent = h.discountPercent;
  ws.partCount = h.partCount;
  ws.jobTitle = h.jobTitle;
  ws.partNumber = h.partNumber;
}

// Kept apart from LoadPrepressRest because kSkipPress needs these units but must leave the other
// prepress values alone.
void LoadTypesettingUnits(const PrepressRecord& r, PartWorkingSet& ws) {
  for (std::size_t i = 0; i < 3; ++i) ws.typesettingUnits[i] = r.typesettingUnits[i];
}

void LoadPrepressRest(const PrepressRecord& r, PartWorkingSet& ws) {
  for (std::size_t op = 0; op < 6; ++op) {
    for (std::size_t s = 0; s < 3; ++s) ws.cameraFactors[op][s] = r.cameraFactors[op * 3 + s];
  }
  for (std::size_t op = 0; op < 4; ++op) {
    for (std::size_t s = 0; s < 3; ++s) {
      // The record keeps this table flat, 18 values per op and 6 per s: op 2, s 1, j 3 comes from
      // 2 * 18 + 6 + 3 = 45. The last index used is 71.
      for (std::size_t j = 0; j < 6; ++j)
        ws.cameraWork[op][s][j] = r.cameraWork[op * 18 + s * 6 + j];
    }
  }
  for (std::size_t i = 0; i < 6; ++i) ws.cameraCounts[i] = r.cameraCounts[i];
  for (std::size_t run = 0; run < 2; ++run) {
    for (std::size_t m = 0; m < 3; ++m) ws.plateSetCounts[run][m] = r.plateSetCounts[run * 3 + m];
  }
  ws.extraPlateSets = r.extraPlateSets;
  ws.plateSpeedTenths = r.plateSpeedTenths;
  ws.sidesCode1 = CharAt(r.sidesCode, 0);
  ws.sidesCode2 = CharAt(r.sidesCode, 1);
  ws.inkClass1 = CharAt(r.inkClass1, 0);
  ws.inkClass2 = CharAt(r.inkClass2, 0);
  ws.inkFactor = r.inkFactor;
}

// Fills rows 4 and 5 of cameraWork, which continue rows 0 to 3 from the prepress record. The
// source index starts again at 0 here, so op 1, s 2, j 5 takes element 35 into
// cameraWork[5][2][5].
void LoadLateCameraWork(const PressInkRecord& r, PartWorkingSet& ws) {
  for (std::size_t op = 0; op < 2; ++op) {
    for (std::size_t s = 0; s < 3; ++s) {
      for (std::size_t j = 0; j < 6; ++j) {
        ws.cameraWork[4 + op][s][j] = r.cameraWork[op * 18 + s * 6 + j];
      }
    }
  }
}

void LoadPressInkRest(const PressInkRecord& r, PartWorkingSet& ws) {
  for (std::size_t run = 0; run < 2; ++run) {
    for (std::size_t k = 0; k < 4; ++k) ws.plateKindCounts[run][k] = r.plateKindCounts[run * 4 + k];
  }
  ws.stripHundredths = r.stripHundredths;
  ws.runCode = r.runCode;
  // The stored colour counts are replaced by the count of the codes in use.
  for (std::size_t run = 0; run < 2; ++run) {
    // The count is built up by increments in a working set that may hold an earlier load, so it
    // has to start from zero.
    ws.inkCount[run] = 0;
    for (std::size_t i = 0; i < 6; ++i) {
      ws.inkCodes[run][i] = r.inkCodes[run * 6 + i];
      ws.inkColourNames[run][i] = r.inkColourNames[run * 6 + i];
      // Codes are counted wherever they stand: codes in use at positions 0 and 3 give 2. The count
      // is therefore not an index limit, and a reader of inkCodes has to test all six positions.
      if (IsInkCode(ws.inkCodes[run][i])) ++ws.inkCount[run];
    }
  }
}

WorkingBinderySlot LoadSlot(const BinderySlot& s) {
  WorkingBinderySlot w;
  for (std::size_t i = 0; i < 3; ++i) {
    w.stepCounts[i] = s.stepCounts[i];
    w.stepQuantities[i] = Stored(s.stepQuantities[i]);
  }
  w.hoursDivisor = Single(FromHundredths(s.hoursDivisor));
  w.itemDivisor = s.itemDivisor;
  w.thirdMethodFactor = Stored(s.thirdMethodFactor);
  w.spoilagePercent = s.spoilagePercent;
  w.binderyOperation = s.binderyOperation;
  return w;
}

void LoadBinderyA(const BinderyRecordA& r, PartWorkingSet& ws) {
  for (std::size_t s = 0; s < r.slots.size(); ++s) ws.binderySlots[s] = LoadSlot(r.slots[s]);
  for (std::size_t i = 0; i < 4; ++i) ws.overtimePercent[i] = r.overtimePercent[i];
  ws.singleRunFlag = r.singleRunFlag;
}

void LoadBinderyB(const BinderyRecordB& r, int part, PartWorkingSet& ws) {
  // The flags are kept per part, so loading part 2 leaves the rows of parts 1 and 3 as they were.
  // The row index is the part number itself, which relies on the range check in LoadEstimatePart.
  // Flags are also numbered from 1, and element 0 is not written.
  auto& flags = ws.operationFlags[static_cast<std::size_t>(part)];
  for (int j = 1; j <= kOperationFlagDigits; ++j) {
    flags[static_cast<std::size_t>(j)] = r.OperationFlag(j);
  }
  for (std::size_t i = 0; i < 2; ++i)
    ws.extraRunHours[i] = Single(FromHundredths(r.extraRunHours[i]));
  // The slots of this record follow those of BinderyRecordA in one common array. Taking the offset
  // from that type keeps the two loads from overlapping if its slot count changes; binderySlots
  // must have room for both.
  const std::size_t first = BinderyRecordA{}.slots.size();
  for (std::size_t s = 0; s < r.slots.size(); ++s)
    ws.binderySlots[first + s] = LoadSlot(r.slots[s]);
}

void LoadBillTo(const BillToRecord& r, PartWorkingSet& ws) {
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t i = 0; i < 6; ++i) ws.maskCounts[m][i] = r.maskCounts[m * 6 + i];
  }
  for (std::size_t i = 0; i < 16; ++i) ws.strippingCounts[i] = r.strippingCounts[i];
}

void LoadOutsideItems(const OutsideItemsRecord& r, PartWorkingSet& ws) {
  // The working set's size sets the bound, so the record must hold at least as many items.
  for (std::size_t i = 0; i < ws.items.size(); ++i) {
    WorkingOutsideItem& item = ws.items[i];
    item.itemClass = CharAt(r.items[i].itemClass, 0);
    item.scaleFlag = CharAt(r.items[i].scaleFlag, 0);
    item.amount = Stored(r.items[i].amount);
    item.itemText = r.items[i].itemText;
  }
  ws.stepRepeatKind = r.stepRepeatKind;
  ws.stepRepeatSteps = r.stepRepeatSteps;
  for (std::size_t i = 0; i < 2; ++i) ws.stepRepeatPlates[i] = r.stepRepeatPlates[i];
}

// The steps of the load over any supplier of record kinds.
template <typename Get>
void Load(Get&& get, int part, LoadMode mode, PartWorkingSet& ws) {
  // Set before the mode is looked at, so a header-only load also changes the current part.
  ws.part = part;
  LoadHeader(get.template operator()<PartHeaderRecord>(), ws);
  if (mode == LoadMode::kHeaderOnly) return;
  // Fetched once and held, since two steps below use it and each call of get on the pass file is
  // another read.
  const PrepressRecord prepress = get.template operator()<PrepressRecord>();
  LoadTypesettingUnits(prepress, ws);
  // With kSkipPress the press and ink record is not fetched at all, and its working values remain
  // those of the last load that read it.
  if (mode != LoadMode::kSkipPress) {
    LoadPrepressRest(prepress, ws);
    const PressInkRecord pressInk = get.template operator()<PressInkRecord>();
    LoadLateCameraWork(pressInk, ws);
    // Stops before the plate kinds and inks, so inkCount and the bindery, stripping and outside
    // item values still belong to an earlier load.
    if (mode == LoadMode::kPrepress) return;
    LoadPressInkRest(pressInk, ws);
  }
  LoadBinderyA(get.template operator()<BinderyRecordA>(), ws);
  LoadBinderyB(get.template operator()<BinderyRecordB>(), part, ws);
  LoadBillTo(get.template operator()<BillToRecord>(), ws);
  LoadOutsideItems(get.template operator()<OutsideItemsRecord>(), ws);
}

}  // namespace

void LoadEstimatePart(const RecordFile& pass, int part, LoadMode mode, PartWorkingSet& ws,
                      Location where) {
  CheckedIndex(part, 1, kPassFileParts, where);
  // The callable decodes a record when Load asks for it, so a mode that returns early also spares
  // the file reads.
  Load([&]<typename R>() { return ReadPassRecord<R>(pass, part, where); }, part, mode, ws);
}

void LoadEstimatePart(const EstimatePartBlock& block, int part, LoadMode mode, PartWorkingSet& ws,
                      Location where) {
  // The block carries no part number to compare with: `part` just sets ws.part and picks the row
  // of operationFlags. The caller must pass the part the block belongs to.
  CheckedIndex(part, 1, kPassFileParts, where);
  Load([&]<typename R>() { return block.Get<R>(); }, part, mode, ws);
}

}  // namespace torvane::estimating
