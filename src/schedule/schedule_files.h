// The schedule files: what the schedule calculation (a program outside the
// suite) leaves under the data directory for the schedule reports.  Each
// layout is stated once here; the record types visit its fields, the dump
// tool prints from the same tables, and the demo shop writes through them.
//
// Common rules: records numbered from 1, texts blank-padded, 2-byte signed
// integers and singles little-endian.  A file whose record 1 holds a count
// keeps its entries in records 2 to the count (the last record in use).
// Job numbers are part-qualified and times ten: part p of job j is stored
// as 10 j + (p - 1).  Dates are 8-character texts YYYYMMDD.
//
// The reports only read these files, except for two in-use values that
// SKEDRPT clears when it ends: SCHDATE.EST record 1 and the capacity file's
// `inUse`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_codec.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"

namespace torvane::schedule {

namespace schedule_fields {
using namespace layout;
using layout::Float32;

// SCHDATE.EST, 8-byte records: record 1 the in-use value, record 2 the
// calculation's date.  An empty file means no schedule has been calculated.
namespace date {
inline constexpr std::size_t kLength = 8;
inline constexpr Field kInUse = Float32("inUse", 0);
inline constexpr Field kFlagAll[] = {kInUse, Raw("notRead4", 4, 4)};
inline constexpr Field kCalculationDate = Text("calculationDate", 0, 8);
inline constexpr Field kDateAll[] = {kCalculationDate};
inline constexpr Layout kFlagLayout{"SCHDATE.EST/1", kLength, kFlagAll};
inline constexpr Layout kDateLayout{"SCHDATE.EST/2", kLength, kDateAll};
}  // namespace date

// The capacity file AV<suffix>.EST, 80-byte records: record 1 a header,
// record (p - 1) x 45 + c + 1 cost centre c in period p.
namespace capacity {
inline constexpr std::size_t kLength = 80;
inline constexpr Field kInUse = Int16("inUse", 10);
inline constexpr Field kHeaderAll[] = {Raw("notRead0", 0, 10), kInUse, Raw("notRead12", 12, 68)};
inline constexpr Field kPeriodDate = Text("periodDate", 0, 8);
inline constexpr Field kMachineCount = Int16("machineCount", 20);
inline constexpr Field kMachineStraightAvailable = Float32("machineStraightAvailable", 22);
inline constexpr Field kMachineOvertimeAvailable = Float32("machineOvertimeAvailable", 26);
inline constexpr Field kManStraightAvailable = Float32("manStraightAvailable", 30);
inline constexpr Field kManOvertimeAvailable = Float32("manOvertimeAvailable", 34);
inline constexpr Field kManHoursCentre = Int16("manHoursCentre", 38);
inline constexpr Field kMachineStraightUsed = Float32("machineStraightUsed", 40);
inline constexpr Field kManStraightUsed = Float32("manStraightUsed", 44);
inline constexpr Field kMachineOvertimeUsed = Float32("machineOvertimeUsed", 48);
inline constexpr Field kManOvertimeUsed = Float32("manOvertimeUsed", 52);
inline constexpr Field kAll[] = {
    kPeriodDate,
    Float32("notUsed8", 8, 3),
    kMachineCount,
    kMachineStraightAvailable,
    kMachineOvertimeAvailable,
    kManStraightAvailable,
    kManOvertimeAvailable,
    kManHoursCentre,
    kMachineStraightUsed,
    kManStraightUsed,
    kMachineOvertimeUsed,
    kManOvertimeUsed,
    Raw("notRead56", 56, 24),
};
// The file's name holds the calculation's date, so the layouts go by the
// record's name.
inline constexpr Layout kHeaderLayout{"CapacityRecord/1", kLength, kHeaderAll};
inline constexpr Layout kLayout{"CapacityRecord", kLength, kAll};
}  // namespace capacity

// A cost centre's schedule CC<n>.EST and the all-jobs schedule JOBSCH.EST,
// 50-byte records.
namespace centre {
inline constexpr std::size_t kLength = 50;
inline constexpr Field kCount = Float32("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notRead4", 4, 46)};
inline constexpr Field kRunDate = Text("runDate", 0, 8);
inline constexpr Field kCostCentre = Int16("costCentre", 8);
inline constexpr Field kMachineNumber = Int16("machineNumber", 10);
inline constexpr Field kStraightHours = Float32("straightHours", 12);
inline constexpr Field kOvertimeHours = Float32("overtimeHours", 16);
inline constexpr Field kJobNumber = Float32("jobNumber", 20);
inline constexpr Field kGangFlag = Text("gangFlag", 24, 1);
inline constexpr Field kMarkFlag = Text("markFlag", 25, 1);
inline constexpr Field kAll[] = {
    kRunDate,   kCostCentre, kMachineNumber, kStraightHours,           kOvertimeHours,
    kJobNumber, kGangFlag,   kMarkFlag,      Raw("notRead26", 26, 24),
};
// CC<n>.EST goes by the record's name, JOBSCH.EST by its own.
inline constexpr Layout kHeaderLayout{"CentreScheduleRecord/1", kLength, kHeaderAll};
inline constexpr Layout kLayout{"CentreScheduleRecord", kLength, kAll};
inline constexpr Layout kAllJobsHeaderLayout{"JOBSCH.EST/1", kLength, kHeaderAll};
inline constexpr Layout kAllJobsLayout{"JOBSCH.EST", kLength, kAll};
}  // namespace centre

// DCDKEY.EST, 14-byte records, sorted by the value of the key.
namespace job_key {
inline constexpr std::size_t kLength = 14;
inline constexpr Field kCount = Float32("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notRead4", 4, 10)};
inline constexpr Field kJobRecord = Float32("jobRecord", 0);
inline constexpr Field kJobKey = Text("jobKey", 4, 9);
inline constexpr Field kAll[] = {kJobRecord, kJobKey, Raw("notRead13", 13, 1)};
inline constexpr Layout kHeaderLayout{"DCDKEY.EST/1", kLength, kHeaderAll};
inline constexpr Layout kLayout{"DCDKEY.EST", kLength, kAll};
}  // namespace job_key

// DCDGANG.EST, 50-byte records: a ganged job and the job that leads the
// gang at one cost centre.
namespace gang {
inline constexpr std::size_t kLength = 50;
inline constexpr Field kCount = Float32("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notRead4", 4, 46)};
inline constexpr Field kCostCentre = Float32("costCentre", 0);
inline constexpr Field kLeadJob = Float32("leadJob", 4);
inline constexpr Field kGangedJob = Float32("gangedJob", 12);
inline constexpr Field kAll[] = {kCostCentre, kLeadJob, Float32("notRead8", 8), kGangedJob,
                                 Raw("notRead16", 16, 34)};
inline constexpr Layout kHeaderLayout{"DCDGANG.EST/1", kLength, kHeaderAll};
inline constexpr Layout kLayout{"DCDGANG.EST", kLength, kAll};
}  // namespace gang

// SORTF.EST, 30-byte records: one entry per scheduled job part.
namespace job_sort {
inline constexpr std::size_t kLength = 30;
inline constexpr Field kCount = Float32("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notRead4", 4, 26)};
inline constexpr Field kJobRecord = Float32("jobRecord", 0);
inline constexpr Field kJobNumber = Float32("jobNumber", 12);
inline constexpr Field kAll[] = {kJobRecord, Raw("notRead4", 4, 8), kJobNumber,
                                 Raw("notRead16", 16, 14)};
inline constexpr Layout kHeaderLayout{"SORTF.EST/1", kLength, kHeaderAll};
inline constexpr Layout kLayout{"SORTF.EST", kLength, kAll};
}  // namespace job_sort
}  // namespace schedule_fields

// Every layout of the schedule files, for the dump tool and the tests.
std::span<const layout::Layout> ScheduleLayouts();

inline constexpr std::string_view kScheduleDateFile = "SCHDATE.EST";
inline constexpr std::string_view kAllJobsFile = "JOBSCH.EST";
inline constexpr std::string_view kJobKeyFile = "DCDKEY.EST";
inline constexpr std::string_view kGangFile = "DCDGANG.EST";
inline constexpr std::string_view kJobSortFile = "SORTF.EST";

inline constexpr int kCentres = 45;
inline constexpr int kPeriods = 19;

// ---- record types ----

struct ScheduleDateRecord {  // SCHDATE.EST record 2
  static constexpr std::size_t kLength = schedule_fields::date::kLength;
  std::string calculationDate;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(schedule_fields::date::kCalculationDate, r.calculationDate);
  }
};

struct CapacityRecord {
  static constexpr std::size_t kLength = schedule_fields::capacity::kLength;
  std::string periodDate;
  std::int16_t machineCount = 0;  // below 2 counts as 1
  float machineStraightAvailable = 0;
  float machineOvertimeAvailable = 0;
  float manStraightAvailable = 0;
  float manOvertimeAvailable = 0;
  std::int16_t manHoursCentre = 0;  // 0 or the centre itself: its own
  float machineStraightUsed = 0;
  float manStraightUsed = 0;
  float machineOvertimeUsed = 0;
  float manOvertimeUsed = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = schedule_fields::capacity;
    v(f::kPeriodDate, r.periodDate);
    v(f::kMachineCount, r.machineCount);
    v(f::kMachineStraightAvailable, r.machineStraightAvailable);
    v(f::kMachineOvertimeAvailable, r.machineOvertimeAvailable);
    v(f::kManStraightAvailable, r.manStraightAvailable);
    v(f::kManOvertimeAvailable, r.manOvertimeAvailable);
    v(f::kManHoursCentre, r.manHoursCentre);
    v(f::kMachineStraightUsed, r.machineStraightUsed);
    v(f::kManStraightUsed, r.manStraightUsed);
    v(f::kMachineOvertimeUsed, r.machineOvertimeUsed);
    v(f::kManOvertimeUsed, r.manOvertimeUsed);
  }
};

struct CentreScheduleRecord {
  static constexpr std::size_t kLength = schedule_fields::centre::kLength;
  std::string runDate;
  std::int16_t costCentre = 0;  // read in JOBSCH.EST
  std::int16_t machineNumber = 0;
  float straightHours = 0;
  float overtimeHours = 0;
  float jobNumber = 0;   // part-qualified, times ten
  std::string gangFlag;  // "Y": the job leads a gang
  std::string markFlag;  // "Y": shown with "**" after the due date

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = schedule_fields::centre;
    v(f::kRunDate, r.runDate);
    v(f::kCostCentre, r.costCentre);
    v(f::kMachineNumber, r.machineNumber);
    v(f::kStraightHours, r.straightHours);
    v(f::kOvertimeHours, r.overtimeHours);
    v(f::kJobNumber, r.jobNumber);
    v(f::kGangFlag, r.gangFlag);
    v(f::kMarkFlag, r.markFlag);
  }
};

struct JobKeyEntry {
  static constexpr std::size_t kLength = schedule_fields::job_key::kLength;
  float jobRecord = 0;  // the part's first record in JBFILE.EST
  std::string jobKey;   // the job number times ten as digits

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(schedule_fields::job_key::kJobRecord, r.jobRecord);
    v(schedule_fields::job_key::kJobKey, r.jobKey);
  }
};

struct GangRecord {
  static constexpr std::size_t kLength = schedule_fields::gang::kLength;
  float costCentre = 0;
  float leadJob = 0;
  float gangedJob = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = schedule_fields::gang;
    v(f::kCostCentre, r.costCentre);
    v(f::kLeadJob, r.leadJob);
    v(f::kGangedJob, r.gangedJob);
  }
};

struct JobSortEntry {
  static constexpr std::size_t kLength = schedule_fields::job_sort::kLength;
  float jobRecord = 0;
  float jobNumber = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(schedule_fields::job_sort::kJobRecord, r.jobRecord);
    v(schedule_fields::job_sort::kJobNumber, r.jobNumber);
  }
};

// ---- opening and counting ----

// CC<n>.EST of cost centre `centre` (1..45, else error 9).
std::string CentreScheduleFileName(int centre, Location where = Location::Here());
// "AV" + the suffix + ".EST".  The suffix comes from SCHDATE.EST and goes
// into a path, so anything but letters and digits is error 64 (bad file
// name): a damaged or planted date can never name a file elsewhere.
std::string CapacityFileName(std::string_view suffix, Location where = Location::Here());

// A schedule file the reports only read (DCDKEY, DCDGANG, CC<n>, JOBSCH,
// SORTF): opened for reading with other writers denied; a missing file
// reads as empty and is not created.
RecordFile OpenScheduleFile(const PathResolver& resolver, std::string_view dataPath,
                            std::string_view name, std::size_t recordLength,
                            Location where = Location::Here());

// The last record in use from record 1's count (bytes 0-3, a single):
// rounded to a whole number (halves to even) and held to the records the
// file holds; an empty file, or a count that is not a finite number,
// gives 0.  Entries lie in records 2 to it.
std::int64_t ScheduleLastRecord(const RecordFile& file, Location where = Location::Here());

// Records 2 to `lastRecord` as R, read in large blocks.
template <typename R>
std::vector<R> ReadScheduleEntries(const RecordFile& file, std::int64_t lastRecord,
                                   Location where = Location::Here()) {
  std::vector<R> entries;
  if (lastRecord < 2) return entries;
  entries.reserve(static_cast<std::size_t>(lastRecord - 1));
  RecordScanner scan = file.Scan(2, where);
  for (std::int64_t r = 2; r <= lastRecord; ++r) {
    const layout::ConstBytes bytes = scan.Next(where);
    if (bytes.empty()) break;
    entries.push_back(codec::Decode<R>(bytes));
  }
  return entries;
}

// The capacity record of cost centre `centre` (1..45) in period `period`
// (1..19), else error 9.
double CapacityRecordNumber(int period, int centre, Location where = Location::Here());
CapacityRecord ReadCapacity(const RecordFile& capacity, int period, int centre,
                            Location where = Location::Here());

// ---- the two values SKEDRPT writes ----

// Writes 0 into `CapacityRecord.inUse` (bytes 10-11 of record 1) of the
// open capacity file; every other byte stays as read.  A file without a
// whole record 1 is left alone.
void ClearCapacityInUse(RecordFile& capacity, Location where = Location::Here());

// Writes the single 0 into bytes 0-3 of SCHDATE.EST record 1 under
// `dataPath`, keeping bytes 4-7.  A missing or empty file is left as it
// is: writing there would make it look like a calculated schedule.
void ClearScheduleDate(const PathResolver& resolver, std::string_view dataPath,
                       Location where = Location::Here());

}  // namespace torvane::schedule
