#include "costing/devrpt_job_part.h"

#include <cmath>

namespace torvane::costing::devrpt {

namespace {

using estimating::BinderyRecordB;
using estimating::EstimatePartBlock;
using estimating::FromHundredths;
using estimating::HoursRecord;
using estimating::HoursSlot;
using estimating::MaterialsRecord;
using estimating::OutsideItemsRecord;
using estimating::PartHeaderRecord;
using estimating::PricesRecord;

// The records of a part block the report reads.
constexpr int kReadRecords[] = {1, 4, 5, 7, 11, 12, 13};

constexpr int kRuns = 2;
constexpr int kBinderySlots = 12;
constexpr int kFlagDigits = 50;
constexpr int kOutsideItems = 7;
constexpr int kFirstOutsideFlag = 37;  // item n is exempt from the repeat factor by digit 37 + n
constexpr int kFirstPressSlot = 12;    // hours and material slots 12, 13: press runs 1, 2
constexpr int kFirstBinderySlot = 14;  // slots 14..25: bindery slots 1..12

void Add(Single& figure, double amount, Location where) { figure = Single(figure + amount, where); }

// A centre of the slot's press or bindery operation, or 0 when the slot is
// empty or names a press or operation the shop does not have: such a slot
// adds nothing, so one damaged part cannot stop the report or land its hours
// on another centre.
int PressCentre(int press) {
  return press >= 1 && press <= estimating::cost_centre::kPresses ? press + centre::kFirstPress - 1
                                                                  : 0;
}
int BinderyCentre(int operation) {
  return operation >= 1 && operation <= estimating::cost_centre::kBinderyOperations
             ? operation + centre::kFirstBindery - 1
             : 0;
}

// The four hours of a slot added to a centre; the estimated straight time
// by its absolute value where the report takes it so.
void AddHours(CentreFigures& c, int centre, const HoursSlot& slot, bool absoluteStraightTime,
              Location where) {
  const double estStraight = FromHundredths(slot.estStraightHours);
  Add(c.estStraightHours[centre], absoluteStraightTime ? std::fabs(estStraight) : estStraight,
      where);
  Add(c.estOvertimeHours[centre], FromHundredths(slot.estOvertimeHours), where);
  Add(c.actualStraightHours[centre], FromHundredths(slot.actualStraightHours), where);
  Add(c.actualOvertimeHours[centre], FromHundredths(slot.actualOvertimeHours), where);
}

void AddMaterial(CentreFigures& c, int centre, const estimating::AmountPair& pair, Location where) {
  Add(c.estMaterial[centre], pair.estimated, where);
  Add(c.actualMaterial[centre], pair.actual, where);
}

void TakeHeader(const PartHeaderRecord& h, PartMode mode, JobFigures& job) {
  JobHeaderValues& v = job.header;
  v.quantityMultiplier = h.repeatFactor();
  job.routing.pressNumber = {0, h.pressNumber1, h.pressNumber2};
  if (mode == PartMode::kAdd) {
    v.estimatedPrice += h.estimatedPrice;
    v.billedAmount += h.billedAmount;
    return;
  }
  v.customerCode = h.customerCode;
  v.partDescription = h.partDescription;
  v.jobTitle = h.jobTitle;
  v.partCount = h.partCount;
  v.jobNumber = Single::FromBits(std::bit_cast<std::uint32_t>(h.jobNumber));
  v.dueDate = h.dueDate;
  v.customerName = h.customerName;
  v.completionDate = h.completionDate;
  v.billedAmount = h.billedAmount;
  v.estimatedPrice = h.estimatedPrice;
}

void TakeRouting(const EstimatePartBlock& block, PartRouting& routing, Location where) {
  for (int s = 1; s <= kBinderySlots; ++s)
    routing.binderyOperation[s] = block.Slot(s, where).binderyOperation;
  const auto flags = block.Get<BinderyRecordB>();
  for (int j = 1; j <= kFlagDigits; ++j) routing.operationFlag[j] = flags.OperationFlag(j, where);
}

void AddAllHours(const HoursRecord& hours, const PartRouting& routing, CentreFigures& c,
                 Location where) {
  for (int i = 1; i <= centre::kPlates; ++i) AddHours(c, i, hours.slots[i - 1], true, where);
  // Two runs on one press add up on its centre.
  for (int r = 1; r <= kRuns; ++r) {
    const int at = PressCentre(routing.pressNumber[r]);
    if (at != 0) AddHours(c, at, hours.slots[kFirstPressSlot + r - 2], true, where);
  }
  // One operation in two slots of a part was priced, ticketed and costed in
  // both, so both slots' hours count, as two press runs do.
  for (int s = 1; s <= kBinderySlots; ++s) {
    const int at = BinderyCentre(routing.binderyOperation[s]);
    if (at != 0) AddHours(c, at, hours.slots[kFirstBinderySlot + s - 2], false, where);
  }
  AddHours(c, centre::kExtraHours, hours.extraHours, false, where);
}

void AddOutsideItems(const OutsideItemsRecord& outside, const JobFigures& job, CentreFigures& c,
                     Location where) {
  for (int n = 1; n <= kOutsideItems; ++n) {
    const estimating::OutsideItem& item = outside.items[static_cast<std::size_t>(n - 1)];
    const int multiplier =
        job.routing.operationFlag[kFirstOutsideFlag + n] == 0 ? job.header.quantityMultiplier : 1;
    int at = 0;
    if (item.itemClass == "O") at = centre::kOutsideWork;
    if (item.itemClass == "E") at = centre::kOutsideWork + 1;
    if (item.itemClass == "D") at = centre::kOutsideWork + 2;
    if (at != 0) Add(c.estMaterial[at], multiplier * static_cast<double>(item.amount), where);
  }
}

void AddAllMaterial(const MaterialsRecord& materials, const PricesRecord& prices,
                    const PartRouting& routing, CentreFigures& c, Location where) {
  for (int i = 1; i <= centre::kPlates; ++i) AddMaterial(c, i, materials.slots[i - 1], where);
  // The paper of the two press runs, whatever presses they name.
  for (int r = 1; r <= kRuns; ++r)
    AddMaterial(c, centre::kPaperRun1 + r - 1, materials.slots[kFirstPressSlot + r - 2], where);
  for (int s = 1; s <= kBinderySlots; ++s) {
    const int at = BinderyCentre(routing.binderyOperation[s]);
    if (at != 0) AddMaterial(c, at, materials.slots[kFirstBinderySlot + s - 2], where);
  }
  for (int k = 0; k < 3; ++k)
    Add(c.actualMaterial[centre::kOutsideWork + k], prices.actualOutsideMaterials[k], where);
}

}  // namespace

EstimatePartBlock ReadJobPartBlock(const RecordFile& jobFile, double r, Location where) {
  EstimatePartBlock block;
  for (int k : kReadRecords) jobFile.Read(r + k - 1, block.RecordBytes(k, where), where);
  return block;
}

float ReadJobNumber(const RecordFile& jobFile, double r, Location where) {
  EstimatePartBlock block;
  jobFile.Read(r, block.RecordBytes(1, where), where);
  return block.Get<PartHeaderRecord>().jobNumber;
}

void ApplyJobPart(const EstimatePartBlock& block, PartMode mode, JobFigures& job, Location where) {
  TakeHeader(block.Get<PartHeaderRecord>(), mode, job);
  TakeRouting(block, job.routing, where);
  // A first part starts from nothing, so replacing a figure and adding it
  // to 0 are the same: one step serves both routines.
  if (mode == PartMode::kLoad) job.centres = CentreFigures{};
  CentreFigures& c = job.centres;
  AddAllHours(block.Get<HoursRecord>(), job.routing, c, where);
  AddOutsideItems(block.Get<OutsideItemsRecord>(), job, c, where);
  AddAllMaterial(block.Get<MaterialsRecord>(), block.Get<PricesRecord>(), job.routing, c, where);
}

void LoadJobPart(const RecordFile& jobFile, double r, JobFigures& job, Location where) {
  ApplyJobPart(ReadJobPartBlock(jobFile, r, where), PartMode::kLoad, job, where);
}

void AddJobPart(const RecordFile& jobFile, double r, JobFigures& job, Location where) {
  ApplyJobPart(ReadJobPartBlock(jobFile, r, where), PartMode::kAdd, job, where);
}

}  // namespace torvane::costing::devrpt
