// A job part as the schedule reports read it from the job file, the search
// of DCDKEY.EST for a job's part, and the hours and minutes the reports
// show.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimating/part_block.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "schedule/schedule_files.h"

namespace torvane::schedule {

// Hours in whole hundredths, as the job file stores them.
using Hundredths = std::int64_t;

struct ScheduleJob {
  // From the part's first record, texts as stored.
  std::int16_t jobClass = 0;
  std::string customerCode;
  std::string dueDate;
  std::string customerName;
  std::string jobTitle;
  std::string partDescription;
  // Remaining straight-time and overtime hours of cost centres 0..45
  // (0 unused).
  std::array<Hundredths, kCentres + 1> remainingStraight{};
  std::array<Hundredths, kCentres + 1> remainingOvertime{};

  Hundredths Remaining(int centre) const {
    return remainingStraight[static_cast<std::size_t>(centre)] +
           remainingOvertime[static_cast<std::size_t>(centre)];
  }
};

// The job part whose records are in `block` (records 1, 4, 5 and 11 are
// read; the others are not looked at).
ScheduleJob ScheduleJobFromBlock(const estimating::EstimatePartBlock& block);

// ReadScheduleJob: the part whose first record is `r` in the job file.
ScheduleJob ReadScheduleJob(const RecordFile& jobFile, std::int64_t r,
                            Location where = Location::Here());

// DCDKEY.EST, read once: the file is held with writers denied for the
// whole run, so its entries cannot change under the reports.
class JobKeyIndex {
 public:
  JobKeyIndex() = default;
  // Records 2 to `lastRecord`; each key's value (a text of digits) is
  // taken once, as a single.
  static JobKeyIndex Read(const RecordFile& keys, std::int64_t lastRecord,
                          Location where = Location::Here());

  // FindJobRecord: the `jobRecord` of the entry whose key has the value
  // `job` (compared as singles), searched by halving over the entries in
  // their file order; nothing when no entry has it.
  std::optional<float> FindJobRecord(float job) const;

 private:
  struct Entry {
    float key;
    float jobRecord;
  };
  std::vector<Entry> entries_;
};

// Whether `r` (a record number from a schedule file) is the first record
// of a part stored in the job file: 2 + 13 m, at most the last record in use.
bool IsStoredPartStart(double r, std::int64_t jobFileLastRecord);

// Hours as shown: whole hours and minutes of the stored hundredths,
// h div 100 and (h mod 100) x 60 div 100 (0.35 hours is 21 minutes).
struct HoursMinutes {
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
};
HoursMinutes ShownHours(Hundredths h);
// A schedule entry's hours (a single) as whole hundredths, rounded halves
// to even; not a finite number, or beyond any schedule, is error 6.
Hundredths ToHundredths(float hours, Location where = Location::Here());

// A part-qualified job number times ten, divided by ten as a single.
Single ShownJobNumber(float jobTimesTen, Location where = Location::Here());

}  // namespace torvane::schedule
