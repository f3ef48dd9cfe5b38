/*
 * Carries a schedule report run from start-up to exit. CheckScheduleDate yields the suffix that
 * names the capacity file, the ScheduleRun constructor loads the names and opens the capacity and
 * job files, and OpenScheduleFiles fills the dates, labels, gangs and job keys. Lookups such as
 * FindJob, PeriodOf and Label depend on that last step, while JobFileEmpty can be asked before it.
 * The object holds its files open between reports, and Leave is the way out that resets the in-use
 * values.
 */
#include "schedule/skedrpt_run.h"

#include "documents/archive_file.h"
#include "estimating/rate_files.h"
#include "shared/chain.h"

namespace torvane::schedule {

namespace {

constexpr std::string_view kCalculationProgram = "SKEDCALC";
constexpr std::string_view kMenuProgram = "SCHEDULE";
constexpr std::size_t kSuffixLength = 6;

// Cost centres by the rate file their names come from.
constexpr int kFirstCamera = 4;    // camera operations 1-6: centres 4-9
constexpr int kFirstPress = 12;    // presses 1-10: centres 12-21
constexpr int kFirstBindery = 22;  // bindery operations 1-24: centres 22-45

RecordFile OpenNameFile(const PathResolver& resolver, std::string_view dataPath,
                        const estimating::RateFileSpec& spec, Location where) {
  return RecordFile::Open(resolver, std::string(dataPath) + std::string(spec.name),
                          spec.recordLength, ShareMode::kReadShared, IfMissing::kFail, where);
}

}  // namespace

std::string CheckScheduleDate(Session& session, Location where) {
  const PathResolver resolver(session.platform());
  RecordFile file = RecordFile::Open(
      resolver, session.block().Text(slot::kDataPath, 0, where) + std::string(kScheduleDateFile),
      schedule_fields::date::kLength, ShareMode::kReadWriteDenyWrite, IfMissing::kReadAsEmpty,
      where);
  // An empty file has no record 2 to read. ChainToProgram does not return, so the lines below run
  // only when the file holds data.
  if (file.ByteLength(where) == 0) {
    file.Close();
    ChainToProgram(session, kCalculationProgram, where);
  }
  std::array<std::uint8_t, ScheduleDateRecord::kLength> bytes{};
  file.Read(2, bytes, where);
  file.Close();
  const std::string date = codec::Decode<ScheduleDateRecord>(bytes).calculationDate;
  // Counts from the end of the text, so a date stored as 20260105 gives 260105. The text must have
  // at least six characters, or the start position would wrap below zero.
  return date.substr(date.size() - kSuffixLength);
}

// The five fixed names and the three loops together fill centres 1 to 45 without a gap; element 0
// stays empty so that a centre number is its own index. The rate files are open one at a time.
CentreNames LoadScheduleNames(const PathResolver& resolver, std::string_view dataPath,
                              Location where) {
  CentreNames names;
  names[1] = "TYPESETTING";
  names[2] = "LAYOUTS";
  names[3] = "PASTEUPS";
  names[10] = "STRIPPING";
  names[11] = "PLATES";
  RecordFile camera = OpenNameFile(resolver, dataPath, estimating::kCameraRateFile, where);
  // Operation 6 lands at 4 + 6 - 1 = 9, just below the fixed name at 10.
  for (int op = 1; op <= estimating::cost_centre::kCameraOperations; ++op)
    names[static_cast<std::size_t>(kFirstCamera + op - 1)] =
        estimating::ReadCameraRate(camera, op, where).operationName;
  camera.Close();
  RecordFile press = OpenNameFile(resolver, dataPath, estimating::kPressRateFile, where);
  // Press 3 lands at 12 + 3 - 1 = 14, and press 10 at 21, the last centre before the bindery.
  for (int n = 1; n <= estimating::cost_centre::kPresses; ++n)
    names[static_cast<std::size_t>(kFirstPress + n - 1)] =
        estimating::ReadPressRate(press, n, where).pressName;
  press.Close();
  RecordFile bindery = OpenNameFile(resolver, dataPath, estimating::kBinderyRateFile, where);
  for (int op = 1; op <= estimating::cost_centre::kBinderyOperations; ++op)
    names[static_cast<std::size_t>(kFirstBindery + op - 1)] =
        estimating::ReadBinderyRate(bindery, op, where).operationName;
  bindery.Close();
  return names;
}

// Twenty blanks compare equal and an empty name sorts lower, so both count as not in use. A name
// with a leading blank still counts as in use if a later character sorts above a blank.
bool IsCentreInUse(std::string_view name) {
  // Compared as unsigned bytes, so NUL bytes of a record beyond the end of
  // a rate file sort below the blanks.
  return std::string(name) > std::string(20, ' ');
}

// The record's figures go through a temporary so that both overloads add by the same loop.
void CapacitySums::Add(const CapacityRecord& r) {
  CapacitySums one;
  one.machineStraightAvailable = r.machineStraightAvailable;
  one.machineOvertimeAvailable = r.machineOvertimeAvailable;
  one.machineStraightUsed = r.machineStraightUsed;
  one.machineOvertimeUsed = r.machineOvertimeUsed;
  one.manStraightAvailable = r.manStraightAvailable;
  one.manOvertimeAvailable = r.manOvertimeAvailable;
  one.manStraightUsed = r.manStraightUsed;
  one.manOvertimeUsed = r.manOvertimeUsed;
  Add(one);
  // These two replace the earlier values instead of adding to them: three periods with 2 machines
  // each leave 2 here, not 6.
  machineCount = r.machineCount;
  manHoursCentre = r.manHoursCentre;
}

void CapacitySums::Add(const CapacitySums& s) {
  // A new figure needs an entry here as well as a copy line in the record overload; without the
  // entry it would stay out of both kinds of sum.
  static constexpr double CapacitySums::*kFigures[] = {
      &CapacitySums::machineStraightAvailable, &CapacitySums::machineOvertimeAvailable,
      &CapacitySums::machineStraightUsed,      &CapacitySums::machineOvertimeUsed,
      &CapacitySums::manStraightAvailable,     &CapacitySums::manOvertimeAvailable,
      &CapacitySums::manStraightUsed,          &CapacitySums::manOvertimeUsed,
  };
  for (double CapacitySums::*f : kFigures) this->*f += s.*f;
}

// names_ is built from resolver_ and dataPath_, and members are initialised in the order the class
// declares them, so those two must stay declared ahead of it.
ScheduleRun::ScheduleRun(Session& session, float halfTitleLength, std::string_view suffix,
                         Location where)
    : session_(session),
      halfTitleLength_(halfTitleLength),
      dataPath_(session.block().Text(slot::kDataPath, 0, where)),
      resolver_(session.platform()),
      names_(LoadScheduleNames(resolver_, dataPath_, where)) {
  const std::string capacityName = CapacityFileName(suffix, where);
  // Opened for writing although the reports only read it, because Leave clears the in-use value
  // through this same handle.
  capacity_ = RecordFile::Open(resolver_, dataPath_ + capacityName, CapacityRecord::kLength,
                               ShareMode::kReadWriteDenyWrite, IfMissing::kFail, where);
  jobFile_ = RecordFile::Open(
      resolver_,
      session.block().Text(slot::kJobPath, 0, where) + std::string(documents::kJobFile.fileName),
      documents::kArchiveRecordLength, ShareMode::kReadShared, IfMissing::kFail, where);
}

bool ScheduleRun::JobFileEmpty(Location where) const { return jobFile_.ByteLength(where) == 0; }

void ScheduleRun::OpenScheduleFiles(Location where) {
  // FindJob tests record numbers against this value, which is 0 until this step has run.
  jobFileLast_ = documents::ArchiveLastRecord(jobFile_, where);
  gangFile_ = OpenScheduleFile(resolver_, dataPath_, kGangFile, GangRecord::kLength, where);
  gangs_ = ReadScheduleEntries<GangRecord>(gangFile_, ScheduleLastRecord(gangFile_, where), where);
  keyFile_ = OpenScheduleFile(resolver_, dataPath_, kJobKeyFile, JobKeyEntry::kLength, where);
  keys_ = JobKeyIndex::Read(keyFile_, ScheduleLastRecord(keyFile_, where), where);
  // The dates come from cost centre 1's record of each period; the other centres' dates are not
  // consulted. The labels follow the loop because they are worked out from period 1's date.
  for (int p = 1; p <= kPeriods; ++p)
    periodDates_[static_cast<std::size_t>(p)] = ReadCapacity(capacity_, p, 1, where).periodDate;
  labels_ = BuildPeriodLabels(periodDates_[1], where);
}

// The capacity value is cleared through the open file, so that has to come before CloseEverything.
// The schedule date is cleared by path, which does not need a handle of this run. The final call
// leaves by throwing ProgramEnd.
void ScheduleRun::Leave(Location where) {
  ClearCapacityInUse(capacity_, where);
  session_.CloseEverything(where);
  ClearScheduleDate(resolver_, dataPath_, where);
  ChainToProgram(session_, kMenuProgram, where);
}

const std::string& ScheduleRun::Name(int centre) const {
  return names_[static_cast<std::size_t>(CheckedIndex(centre, 1, kCentres))];
}

const std::string& ScheduleRun::PeriodDate(int period) const {
  return periodDates_[static_cast<std::size_t>(CheckedIndex(period, 1, kPeriods))];
}

const std::string& ScheduleRun::Label(int period) const {
  return labels_[static_cast<std::size_t>(CheckedIndex(period, 1, kPeriods))];
}

// Dates are compared as exact text, so the argument must be written the way the capacity file
// stores it. Test the result for 0 before passing it to Label or PeriodDate, whose range starts at
// 1.
int ScheduleRun::PeriodOf(std::string_view date) const {
  for (int p = 1; p <= kPeriods; ++p) {
    if (periodDates_[static_cast<std::size_t>(p)] == date) return p;
  }
  return 0;
}

// The argument is the job number times ten: job 1234.1 is sought as 12341. The record number found
// in the key file is checked against the job file before it is turned into a whole number, so a
// stale key gives no job instead of a wrong record.
std::optional<std::int64_t> ScheduleRun::FindJob(float jobTimesTen) const {
  const std::optional<float> r = keys_.FindJobRecord(jobTimesTen);
  if (!r || !IsPartStart(*r)) return std::nullopt;
  return static_cast<std::int64_t>(*r);
}

ScheduleJob ScheduleRun::ReadJob(std::int64_t firstRecord, Location where) const {
  return ReadScheduleJob(jobFile_, firstRecord, where);
}

// Both ends are included: periods 1 to 3 read three records, and the machine count returned is
// period 3's. A first period above the last reads nothing and gives zeros.
CapacitySums ScheduleRun::SumCapacity(int centre, int firstPeriod, int lastPeriod,
                                      Location where) const {
  CapacitySums sums;
  for (int p = firstPeriod; p <= lastPeriod; ++p)
    sums.Add(ReadCapacity(capacity_, p, centre, where));
  return sums;
}

}  // namespace torvane::schedule
