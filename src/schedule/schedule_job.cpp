#include "schedule/schedule_job.h"

#include <algorithm>
#include <cmath>

#include "runtime/number_from_text.h"

namespace torvane::schedule {

namespace {

using estimating::EstimatePartBlock;
using estimating::HoursRecord;
using estimating::HoursSlot;
using estimating::PartHeaderRecord;

constexpr int kPlates = 11;            // slots 1..11 are centres 1..11
constexpr int kFirstPressCentre = 12;  // press n is centre 11 + n
constexpr int kFirstBinderyCentre = 22;
constexpr int kPressSlot1 = 12;  // hours slots 12, 13: press runs 1, 2
constexpr int kBinderySlots = 12;
constexpr int kFirstBinderySlot = 14;  // hours slots 14..25: bindery slots 1..12
// The records of a part block the schedule reads.
constexpr int kReadRecords[] = {1, 4, 5, 11};

// Still to be worked: nothing when the estimate is below 0 or the actual
// hours reach it.
Hundredths Remaining(int estimated, int actual) {
  return estimated < 0 ? 0 : std::max(0, estimated - actual);
}

// A press run's hours: whatever of the estimate is left.
Hundredths PressRemaining(int estimated, int actual) { return std::max(0, estimated - actual); }

}  // namespace

ScheduleJob ScheduleJobFromBlock(const EstimatePartBlock& block) {
  ScheduleJob job;
  const PartHeaderRecord h = block.Get<PartHeaderRecord>();
  job.jobClass = h.jobClass;
  job.customerCode = h.customerCode;
  job.dueDate = h.dueDate;
  job.customerName = h.customerName;
  job.jobTitle = h.jobTitle;
  job.partDescription = h.partDescription;

  const HoursRecord hours = block.Get<HoursRecord>();
  auto slot = [&hours](int s) -> const HoursSlot& {
    return hours.slots[static_cast<std::size_t>(s - 1)];
  };
  auto& rs = job.remainingStraight;
  auto& ro = job.remainingOvertime;
  for (int i = 1; i <= kPlates; ++i) {
    int estStraight = slot(i).estStraightHours, actStraight = slot(i).actualStraightHours;
    int estOvertime = slot(i).estOvertimeHours, actOvertime = slot(i).actualOvertimeHours;
    // The extra-hours slot is plate-making time.
    if (i == kPlates) {
      estStraight += hours.extraHours.estStraightHours;
      actStraight += hours.extraHours.actualStraightHours;
      estOvertime += hours.extraHours.estOvertimeHours;
      actOvertime += hours.extraHours.actualOvertimeHours;
    }
    rs[static_cast<std::size_t>(i)] = Remaining(estStraight, actStraight);
    ro[static_cast<std::size_t>(i)] = Remaining(estOvertime, actOvertime);
  }

  // A press number outside the shop's ten presses (0: no second run) adds
  // nothing, so a damaged part cannot land its hours on another centre.
  const int presses[] = {h.pressNumber1, h.pressNumber2};
  for (int run = 0; run < 2; ++run) {
    const int press = presses[run];
    if (press < 1 || press > estimating::cost_centre::kPresses) continue;
    const HoursSlot& s = slot(kPressSlot1 + run);
    const auto c = static_cast<std::size_t>(kFirstPressCentre + press - 1);
    rs[c] += PressRemaining(s.estStraightHours, s.actualStraightHours);
    ro[c] += PressRemaining(s.estOvertimeHours, s.actualOvertimeHours);
  }

  // One operation in two slots of a part was estimated in both, so the
  // hours still to be worked there are both slots' together.
  for (int i = 1; i <= kBinderySlots; ++i) {
    const int operation = block.Slot(i).binderyOperation;
    if (operation < 1 || operation > estimating::cost_centre::kBinderyOperations) continue;
    const HoursSlot& s = slot(kFirstBinderySlot + i - 1);
    const auto c = static_cast<std::size_t>(kFirstBinderyCentre + operation - 1);
    rs[c] += Remaining(s.estStraightHours, s.actualStraightHours);
    ro[c] += Remaining(s.estOvertimeHours, s.actualOvertimeHours);
  }
  return job;
}

ScheduleJob ReadScheduleJob(const RecordFile& jobFile, std::int64_t r, Location where) {
  EstimatePartBlock block;
  for (const int k : kReadRecords)
    jobFile.Read(static_cast<double>(r + k - 1), block.RecordBytes(k, where), where);
  return ScheduleJobFromBlock(block);
}

JobKeyIndex JobKeyIndex::Read(const RecordFile& keys, std::int64_t lastRecord, Location where) {
  JobKeyIndex index;
  for (const JobKeyEntry& e : ReadScheduleEntries<JobKeyEntry>(keys, lastRecord, where))
    index.entries_.push_back({Single(NumberFromText(e.jobKey, where), where).value(), e.jobRecord});
  return index;
}

std::optional<float> JobKeyIndex::FindJobRecord(float job) const {
  // A plain binary search: every entry can be found, a lone one too.
  std::size_t lo = 0;
  std::size_t hi = entries_.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const Entry& e = entries_[mid];
    if (e.key == job) return e.jobRecord;
    if (job > e.key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return std::nullopt;
}

bool IsStoredPartStart(double r, std::int64_t jobFileLastRecord) {
  if (!std::isfinite(r) || r != std::floor(r) || r < 2) return false;
  if (r > static_cast<double>(jobFileLastRecord)) return false;
  return std::fmod(r - 2, 13) == 0;
}

HoursMinutes ShownHours(Hundredths h) {
  // Floor division, as INT takes a negative value down.
  std::int64_t hours = h / 100;
  if (h % 100 < 0) --hours;
  const std::int64_t rest = h - 100 * hours;
  return {hours, rest * 60 / 100};
}

Hundredths ToHundredths(float hours, Location where) {
  const double h = std::nearbyint(static_cast<double>(hours) * 100);
  if (!(std::fabs(h) < 1e15)) Raise(err::kOverflow, where, "schedule hours");
  return static_cast<Hundredths>(h);
}

Single ShownJobNumber(float jobTimesTen, Location where) {
  return Single(static_cast<double>(jobTimesTen) / 10, where);
}

}  // namespace torvane::schedule
