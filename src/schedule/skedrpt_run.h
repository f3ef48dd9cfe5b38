// What SKEDRPT keeps for its whole run, and the start-up steps that fill
// it: the capacity file's suffix, the 45 cost-centre names, the files it
// holds open (the capacity file, the job file, DCDGANG.EST and DCDKEY.EST),
// and the 19 period dates and labels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "schedule/schedule_files.h"
#include "schedule/schedule_job.h"
#include "schedule/schedule_periods.h"
#include "shared/session.h"

namespace torvane::schedule {

using CentreNames = std::array<std::string, kCentres + 1>;  // [1..45], as stored

// CheckScheduleDate: SCHDATE.EST opened for reading and writing with
// other writers denied.  When it is empty (or missing, which is not
// created) there is no schedule yet: every file is closed and SKEDCALC is
// started.  Otherwise the last six characters of record 2, the capacity
// file's suffix.
std::string CheckScheduleDate(Session& session, Location where = Location::Here());

// LoadScheduleNames: the fixed names and those of CAMERA.EST records 2-7,
// PRESS.EST records 2-11 and BINDERY.EST records 2-25, each file opened for
// reading shared with all (a missing one is error 53) and closed again.
CentreNames LoadScheduleNames(const PathResolver& resolver, std::string_view dataPath,
                              Location where = Location::Here());

// Whether a centre's name sorts above 20 blanks: the reports skip the rest.
bool IsCentreInUse(std::string_view name);

// Capacity figures of one centre over a span of periods, added in double.
struct CapacitySums {
  double machineStraightAvailable = 0, machineOvertimeAvailable = 0;
  double machineStraightUsed = 0, machineOvertimeUsed = 0;
  double manStraightAvailable = 0, manOvertimeAvailable = 0;
  double manStraightUsed = 0, manOvertimeUsed = 0;
  // Of the last record read.
  int machineCount = 0;
  int manHoursCentre = 0;

  void Add(const CapacityRecord& r);
  void Add(const CapacitySums& s);  // the eight figures only
};

class ScheduleRun {
 public:
  // Steps 3 to 5 of the start-up: the names, then the capacity file
  // (read and write, other writers denied; missing is error 53) and the job
  // file (read only, shared; missing is error 53).
  ScheduleRun(Session& session, float halfTitleLength, std::string_view suffix,
              Location where = Location::Here());

  // Whether the job file has no records at all ("NO JOBS IN FILE").
  bool JobFileEmpty(Location where = Location::Here()) const;
  // Steps 7 and 8: the job file's header, DCDGANG.EST and DCDKEY.EST held
  // open with their counts, the period dates and their labels.
  void OpenScheduleFiles(Location where = Location::Here());

  // The exit: `inUse` of the capacity file cleared, every file closed,
  // SCHDATE.EST record 1 cleared, SCHEDULE started.
  [[noreturn]] void Leave(Location where = Location::Here());

  Session& session() { return session_; }
  const SharedBlock& block() const { return session_.block(); }
  float halfTitleLength() const { return halfTitleLength_; }
  const std::string& dataPath() const { return dataPath_; }
  const PathResolver& resolver() const { return resolver_; }
  const std::string& Name(int centre) const;
  bool InUse(int centre) const { return IsCentreInUse(Name(centre)); }
  const std::string& PeriodDate(int period) const;
  const std::string& Label(int period) const;
  const PeriodLabels& labels() const { return labels_; }
  // The calculated date (period 1's) as MM-DD-YYYY.
  std::string CalculatedDate() const { return MonthDayYear(periodDates_[1]); }
  // The first period whose date is `date`, 0 for none.
  int PeriodOf(std::string_view date) const;
  const std::vector<GangRecord>& gangs() const { return gangs_; }
  const RecordFile& jobFile() const { return jobFile_; }

  // FindJobRecord, then the job file's check: the first record of the
  // part, or nothing when DCDKEY.EST has no such job or names a record
  // that is not the first of a part stored in the job file.
  std::optional<std::int64_t> FindJob(float jobTimesTen) const;
  ScheduleJob ReadJob(std::int64_t firstRecord, Location where = Location::Here()) const;
  bool IsPartStart(double r) const { return IsStoredPartStart(r, jobFileLast_); }

  CapacitySums SumCapacity(int centre, int firstPeriod, int lastPeriod,
                           Location where = Location::Here()) const;

 private:
  Session& session_;
  float halfTitleLength_;
  std::string dataPath_;
  PathResolver resolver_;
  CentreNames names_;
  RecordFile capacity_;
  RecordFile jobFile_;
  std::int64_t jobFileLast_ = 0;
  RecordFile gangFile_;
  std::vector<GangRecord> gangs_;
  RecordFile keyFile_;
  JobKeyIndex keys_;
  std::array<std::string, kPeriods + 1> periodDates_;
  PeriodLabels labels_;
};

}  // namespace torvane::schedule
