/*
 * Forms a part's results in memory and writes them to the pass file as one journaled change.
 * WriteJobResults first reads the eight records into a part block, then each Form function changes
 * its own records there, and at last all eight are copied into the journal and committed. The
 * header, bindery, bill-to and outside-item records keep the stored fields that are not assigned;
 * the three cost records are built afresh. The loaded, lines and figures pointers are followed
 * without a test, so all three must be set, for a skipped part too.
 */
#include "documents/job_results.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimating/estimate_results.h"
#include "estimating/part_block.h"
#include "estimating/pass_file.h"
#include "platform/journal.h"

namespace torvane::documents {

namespace {

using estimating::EstimatePartBlock;
using estimating::PassRecordNumber;

// What a cost-centre slot of the hours record stands for, for the note.
std::string CentreName(int slot) {
  // Slots are numbered through all centres, so slot 7 is CAMERA OPERATION 4 and slot 16 is BINDERY
  // SLOT 3. The four named slots must be tested before the bindery range, which would otherwise
  // take them.
  if (slot <= 3) return "TYPESETTING " + std::to_string(slot);
  if (slot <= 9) return "CAMERA OPERATION " + std::to_string(slot - 3);
  if (slot == centre_slot::kStripping) return "STRIPPING";
  if (slot == centre_slot::kPlatemaking) return "PLATEMAKING";
  if (slot == centre_slot::kPressRun1) return "PRESS RUN 1";
  if (slot == centre_slot::kPressRun2) return "PRESS RUN 2";
  if (slot <= 25) return "BINDERY SLOT " + std::to_string(slot - 13);
  return "STEP AND REPEAT";
}

// Runs `form`; a value it cannot store becomes the error naming `what`.
template <typename T>
T Checked(int part, const std::string& what, Location where, const std::function<T()>& form) {
  try {
    return form();
  } catch (const RunError& e) {
    // Only an overflow gets the part's note; any other error passes on unchanged.
    if (e.number() != err::kOverflow) throw;
    throw JobResultTooLarge("PART " + std::to_string(part) + " " + what, where);
  }
}

// Hours are stored as hundredths in a 16-bit integer, so 12.5 hours become 1250 and a value above
// 327.67 cannot be stored.
std::int16_t HoursField(int part, int slot, double hours, Location where) {
  return Checked<std::int16_t>(part, CentreName(slot) + ": HOURS TOO LARGE TO STORE", where,
                               [&] { return estimating::ToHundredths(hours, where); });
}

Single SingleField(int part, const std::string& what, double value, Location where) {
  return Checked<Single>(part, what + " TOO LARGE TO STORE", where,
                         [&] { return Single(value, where); });
}

void FormHeader(EstimatePartBlock& b, const JobResults& in, Location where) {
  auto h = b.Get<estimating::PartHeaderRecord>();
  // The ratio is applied to the quantity read from the pass file, not to the loaded part, so the
  // record must still hold the unscaled quantity: 5000 at a ratio of 1.5 is stored as 7500.
  h.quantity = SingleField(in.part, "QUANTITY", in.quantityRatio * h.quantity, where).value();
  h.dueDate = in.dueDate;
  h.jobNumber = in.jobNumber;
  h.entryDate = in.entryDate;
  h.paperPrice = in.paperPrice.value();
  h.estimatedPrice = in.price;
  h.depositPaid = in.depositPaid;
  h.discountPercent = in.discountPercent;
  h.partNumber = static_cast<std::int16_t>(in.part);
  b.Set(h);
}

estimating::BinderySlot RebuiltSlot(const JobResults& in, int s, Location where) {
  const estimating::WorkingBinderySlot& w = in.loaded->Slot(s, where);
  const std::string what = "BINDERY SLOT " + std::to_string(s);
  const auto whole = [&](double v) {
    return Checked<std::int16_t>(in.part, what + ": VALUE TOO LARGE TO STORE", where,
                                 [&] { return CheckedInt16(v, where); });
  };
  estimating::BinderySlot slot;
  for (std::size_t j = 0; j < 3; ++j) {
    // The step counts go back as loaded; only the step quantities follow the ratio.
    slot.stepCounts[j] = whole(w.stepCounts[j]);
    slot.stepQuantities[j] =
        SingleField(in.part, what + ": QUANTITY", w.stepQuantities[j] * in.quantityRatio, where)
            .value();
  }
  // The working set holds this divisor as a hundredth of the stored number, so 1.25 goes back as
  // 125.
  slot.hoursDivisor = whole(w.hoursDivisor * 100);
  slot.itemDivisor = whole(w.itemDivisor);
  slot.thirdMethodFactor = w.thirdMethodFactor.value();
  slot.spoilagePercent = whole(w.spoilagePercent);
  slot.binderyOperation = whole(w.binderyOperation);
  return slot;
}

void FormBinderySlots(EstimatePartBlock& b, const JobResults& in, Location where) {
  auto a = b.Get<estimating::BinderyRecordA>();
  for (std::size_t i = 0; i < a.slots.size(); ++i) {
    a.slots[i] = RebuiltSlot(in, static_cast<int>(i + 1), where);
  }
  b.Set(a);
  auto r = b.Get<estimating::BinderyRecordB>();
  for (std::size_t i = 0; i < r.slots.size(); ++i) {
    // Slot numbers run on from record A: the first slot here is number a.slots.size() + 1 of the
    // loaded part.
    r.slots[i] = RebuiltSlot(in, static_cast<int>(a.slots.size() + i + 1), where);
  }
  b.Set(r);
}

void FormBillTo(EstimatePartBlock& b, const JobResults& in) {
  auto r = b.Get<estimating::BillToRecord>();
  r.billToName = in.billTo.name;
  r.billToStreet = in.billTo.street;
  r.billToCityStateZip = in.billTo.cityStateZip;
  r.billToAttention = in.billTo.attention;
  r.purchaseOrderNumber = in.purchaseOrderNumber;
  b.Set(r);
}

void FormOutsideItems(EstimatePartBlock& b, const JobResults& in, Location where) {
  auto r = b.Get<estimating::OutsideItemsRecord>();
  for (std::size_t i = 0; i < r.items.size(); ++i) {
    const estimating::WorkingOutsideItem& w = in.loaded->items[i];
    estimating::OutsideItem& item = r.items[i];
    Single amount = w.amount;
    // Only an item flagged 'Y' follows the quantity: at a ratio of 1.5 an amount of 100 becomes
    // 150, while with any other flag it stays 100.
    if (w.scaleFlag == 'Y') {
      amount = SingleField(in.part, "OUTSIDE ITEM " + std::to_string(i + 1) + ": AMOUNT",
                           amount * in.quantityRatio, where);
    }
    item.itemClass = std::string(1, w.itemClass);
    item.scaleFlag = std::string(1, w.scaleFlag);
    item.amount = amount.value();
    item.secondAmount = 0;
    item.itemText = w.itemText;
  }
  b.Set(r);
}

// The three cost records are written whole: they start from zero bytes,
// and the bytes the layout leaves unnamed are blanks where JOB writes them.
void FormHours(EstimatePartBlock& b, const JobResults& in, Location where) {
  std::fill(b.RecordBytes(11).begin(), b.RecordBytes(11).end(), std::uint8_t{0});
  const EstimatedCentreFigures& f = *in.figures;
  estimating::HoursRecord r;
  // The figures are indexed from 1 and the record's slots from 0, so centre 1 goes to slots[0].
  for (int slot = 1; slot <= 25; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    r.slots[i - 1].estStraightHours = HoursField(in.part, slot, f.regularHours[i], where);
    r.slots[i - 1].estOvertimeHours = HoursField(in.part, slot, f.overtimeHours[i], where);
  }
  // Step and repeat has its own field in the record, outside the 25 slots, but the figures keep it
  // in the same arrays.
  const auto extra = static_cast<std::size_t>(centre_slot::kStepRepeat);
  r.extraHours.estStraightHours =
      HoursField(in.part, centre_slot::kStepRepeat, f.regularHours[extra], where);
  r.extraHours.estOvertimeHours =
      HoursField(in.part, centre_slot::kStepRepeat, f.overtimeHours[extra], where);
  b.Set(r);
}

// Must run after Set, so that the blanks are the last thing written to the tail; the bytes before
// 212 are left as Set formed them.
void BlankTail(EstimatePartBlock& b, int k) {
  auto bytes = b.RecordBytes(k);
  std::fill(bytes.begin() + 212, bytes.end(), std::uint8_t{' '});
}

void FormMaterials(EstimatePartBlock& b, const JobResults& in) {
  std::fill(b.RecordBytes(12).begin(), b.RecordBytes(12).end(), std::uint8_t{0});
  estimating::MaterialsRecord r;
  for (std::size_t i = 1; i <= 25; ++i) r.slots[i - 1].estimated = in.figures->material[i].value();
  for (int line = estimating::kOutsideLineO; line <= estimating::kOutsideLineD; ++line) {
    // The totals are indexed from the first outside line, so kOutsideLineO goes to element 0; the
    // line numbers up to kOutsideLineD must stay consecutive.
    r.outsideClassTotals[static_cast<std::size_t>(line - estimating::kOutsideLineO)] =
        in.lines->Line(line).total.value();
  }
  b.Set(r);
  BlankTail(b, 12);
}

void FormPrices(EstimatePartBlock& b, const JobResults& in) {
  std::fill(b.RecordBytes(13).begin(), b.RecordBytes(13).end(), std::uint8_t{0});
  estimating::PricesRecord r;
  for (std::size_t i = 1; i <= 25; ++i) r.slots[i - 1].estimated = in.figures->total[i].value();
  b.Set(r);
  BlankTail(b, 13);
}

// This list drives both the reading and the writing, so a record changed by a Form function must
// be in it, or it would be formed over bytes never read and then not written.
constexpr std::array<int, 8> kWrittenRecords = {1, 4, 5, 6, 7, 11, 12, 13};

}  // namespace

void WriteJobResults(const PathResolver& resolver, std::string_view dataPath, RecordFile& pass,
                     const JobResults& in, Location where) {
  const int part = estimating::CheckedPart(in.part, where);
  EstimatePartBlock b;
  // Reading comes first because several records are only partly changed. For part 2, r(4) is
  // record 13 x 2 - 13 + 4 = 17.
  for (int k : kWrittenRecords) {
    pass.Read(static_cast<double>(PassRecordNumber(part, k, where)), b.RecordBytes(k), where);
  }
  FormHeader(b, in, where);
  FormBinderySlots(b, in, where);
  FormBillTo(b, in);
  FormOutsideItems(b, in, where);
  FormHours(b, in, where);
  FormMaterials(b, in);
  FormPrices(b, in);
  std::vector<JournalChange> changes;
  for (int k : kWrittenRecords) {
    const auto bytes = b.RecordBytes(k);
    // Each change owns a copy of its bytes and does not depend on the part block.
    changes.emplace_back(&pass, static_cast<double>(PassRecordNumber(part, k, where)),
                         std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  Journal::Begin(resolver, dataPath, kJobResultsJournal, std::move(changes), where).Commit(where);
}

}  // namespace torvane::documents
