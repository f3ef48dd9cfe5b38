/*
 * Converts values to their stored integers, gives access to the thirteen raw records of an
 * estimate part, creates a new part, classifies status texts and maps slots to cost centres. Reads
 * go from the raw bytes through Get into a record type, and Slot and SlotCostCentre build on that.
 * Decoded records are copies, so a change to one reaches the block only through Set. Record, slot
 * and operation numbers pass CheckedIndex before they serve as an index or are added to a base.
 */
#include "estimating/part_block.h"

#include <algorithm>

namespace torvane::estimating {

std::int16_t ToHundredths(double value, Location where) { return CheckedInt16(value * 100, where); }

// 8500 thousandths (8.5 inches) is stored as 8500 - 32768 = -24268; the shift lets a signed 16-bit
// field hold sizes up to 65535.
std::int16_t ToOffsetSize(double thousandths, Location where) {
  return CheckedInt16(thousandths - 32768.0, where);
}

layout::Bytes EstimatePartBlock::RecordBytes(int k, Location where) {
  return records_[static_cast<std::size_t>(CheckedIndex(k, 1, kPartRecordKinds, where) - 1)];
}

layout::ConstBytes EstimatePartBlock::RecordBytes(int k, Location where) const {
  return records_[static_cast<std::size_t>(CheckedIndex(k, 1, kPartRecordKinds, where) - 1)];
}

// Slot 9 is found in the second record at index 9 - 1 - 7 = 1.
BinderySlot EstimatePartBlock::Slot(int s, Location where) const {
  CheckedIndex(s, 1, part_fields::bindery_a::kSlots + part_fields::bindery_b::kSlots, where);
  if (s <= part_fields::bindery_a::kSlots) {
    return Get<BinderyRecordA>().slots[static_cast<std::size_t>(s - 1)];
  }
  return Get<BinderyRecordB>()
      .slots[static_cast<std::size_t>(s - 1 - part_fields::bindery_a::kSlots)];
}

int BinderyRecordB::OperationFlag(int j, Location where) const {
  CheckedIndex(j, 1, static_cast<int>(part_fields::bindery_b::kOperationFlags.width), where);
  const std::size_t at = static_cast<std::size_t>(j - 1);
  // A record filled in by hand may hold a shorter text, even an empty one; flags past its end read
  // as 0.
  if (at >= operationFlags.size()) return 0;
  const char c = operationFlags[at];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace

EstimatePartBlock CreateEstimatePartBlock(std::string_view today, std::int16_t partCount) {
  EstimatePartBlock block;
  // k=7, 11, 12 and 13 stay NUL bytes; k=8, 9 and 10 are blanks throughout.
  for (int k : {8, 9, 10}) {
    auto rec = block.RecordBytes(k);
    std::fill(rec.begin(), rec.end(), std::uint8_t{' '});
  }

  // The header starts from the type's defaults, not from the NUL bytes: its four offset sizes
  // default to -32768, which means 0, while a stored 0 would read as 32768 thousandths.
  PartHeaderRecord h;
  h.status = "*";
  h.customerCode = Blanks(9);
  h.customerName = Blanks(20);
  h.entryDate = std::string(today);
  h.dueDate = Blanks(8);
  h.completionDate = Blanks(8);
  h.partDescription = Blanks(25);
  h.partSettings = {1, 1, 1, 1, 0, 0};
  h.stockDescription = Blanks(25);
  h.headerFlag = " ";
  h.sheetsPerStockSheet = 1;
  h.copiesPerSheet = 1;
  h.partCount = partCount;
  h.jobTitle = Blanks(25);
  block.Set(h);

  // Numbers and counts of k=2 to k=6 are created as NUL bytes, which read
  // as 0; only their texts and the single-run flag need writing.
  PrepressRecord pre = block.Get<PrepressRecord>();
  pre.sidesCode = Blanks(2);
  pre.inkClass1 = " ";
  pre.inkClass2 = " ";
  block.Set(pre);

  PressInkRecord ink = block.Get<PressInkRecord>();
  ink.runCode.fill(Blanks(2));
  ink.inkCodes.fill(Blanks(2));
  ink.inkColourNames.fill(Blanks(8));
  block.Set(ink);

  BinderyRecordA a = block.Get<BinderyRecordA>();
  a.singleRunFlag = "Y";
  block.Set(a);

  BinderyRecordB b = block.Get<BinderyRecordB>();
  b.operationFlags = Blanks(51);
  b.estimatorCode = Blanks(3);
  block.Set(b);

  BillToRecord bill = block.Get<BillToRecord>();
  bill.billToName = Blanks(25);
  bill.billToStreet = Blanks(25);
  bill.billToCityStateZip = Blanks(34);
  bill.billToAttention = Blanks(20);
  bill.purchaseOrderNumber = Blanks(10);
  bill.billToPhone = Blanks(10);
  block.Set(bill);
  return block;
}

namespace {
// Only the first character counts, and a NUL byte matches none of the sets.
bool OneOf(std::string_view status, std::string_view set) {
  return !status.empty() && set.find(status[0]) != std::string_view::npos;
}
}  // namespace

bool IsEstimatePresent(std::string_view status) { return OneOf(status, "*RB"); }
bool IsOpenJob(std::string_view status) { return OneOf(status, "*HBS"); }
bool IsEmptyStatus(std::string_view status) {
  // Without the cast, a byte above 127 would be negative where char is signed and would count as
  // empty.
  return status.empty() || static_cast<unsigned char>(status[0]) <= ' ';
}

int CameraCostCentre(int operation, Location where) {
  return 3 + CheckedIndex(operation, 1, cost_centre::kCameraOperations, where);
}
int PressCostCentre(int press, Location where) {
  return 11 + CheckedIndex(press, 1, cost_centre::kPresses, where);
}
int BinderyCostCentre(int operation, Location where) {
  return 21 + CheckedIndex(operation, 1, cost_centre::kBinderyOperations, where);
}

int SlotCostCentre(const EstimatePartBlock& block, int slot, Location where) {
  CheckedIndex(slot, 1, part_fields::kCostSlots, where);
  if (slot <= cost_centre::kPlates) return slot;
  if (slot <= 13) {
    const PartHeaderRecord h = block.Get<PartHeaderRecord>();
    // A press number of 0 has to be caught before PressCostCentre, whose check starts at 1.
    const int press = slot == 12 ? h.pressNumber1 : h.pressNumber2;
    return press == 0 ? 0 : PressCostCentre(press, where);
  }
  const int operation = block.Slot(slot - 13, where).binderyOperation;
  return operation == 0 ? 0 : BinderyCostCentre(operation, where);
}

double PartQualifiedJobNumber(double jobNumber, int partNumber) {
  return jobNumber + (partNumber - 1) / 10.0;
}

}  // namespace torvane::estimating
