// The demo's calculated schedule.  Each open part, in job-file order, is
// placed at the centres it still has hours at, in centre order, one period
// after another from period 1 + (its place among the open parts mod 5),
// capped at the last period.  Straight time fills up to six hours a day of
// the period's span; the rest is overtime.
#include "standins/demo_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "documents/archive_file.h"
#include "estimating/rate_files.h"
#include "schedule/schedule_files.h"
#include "schedule/schedule_job.h"
#include "schedule/schedule_periods.h"
#include "schedule/skedrpt_run.h"
#include "standins/demo_costed_jobs.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;
using schedule::CapacityRecord;
using schedule::CentreScheduleRecord;
using schedule::GangRecord;
using schedule::JobKeyEntry;
using schedule::JobSortEntry;
using schedule::kCentres;
using schedule::kPeriods;

// The placement limit of 6 is below the 8 straight hours a machine has in a day, so one entry
// alone leaves room in its centre's straight time. The first two figures size the capacity
// records; the third splits each placed entry.
constexpr double kStraightPerMachineDay = 8;
constexpr double kOvertimePerMachineDay = 2;
constexpr double kPlacedStraightPerDay = 6;

// The first day of period p (days after the calculated date) and the days
// of its span: the first fourteen days one by one, then spans of 8, 8, 31,
// 31 and 91 days, as the period labels count them.
struct PeriodSpan {
  int offset;
  int days;
};
// Takes periods 1 to 19; a period of 20 would index past the five long spans. Period 17 starts at
// 14 + 8 + 8 = 30 days and lasts 31; period 19 starts at day 92 and lasts 91.
PeriodSpan SpanOf(int period) {
  if (period <= 14) return {period - 1, 1};
  static constexpr int kLongSpans[] = {8, 8, 31, 31, 91};
  int offset = 14;
  for (int p = 15; p < period; ++p) offset += kLongSpans[p - 15];
  return {offset, kLongSpans[period - 15]};
}

// Zero padding keeps the text at eight characters for a four-digit year. The capacity file name
// drops the first two, and the capacity header puts its blanks straight after the eighth.
std::string Yyyymmdd(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

// The offset is added to a day number and turned back into a date, so month ends and leap days
// carry over. From 28 January, period 15 adds 14 days and gives 11 February.
std::string PeriodDate(const Date& date, int period) {
  return Yyyymmdd(CivilFromDays(DaysFromCivil(date) + SpanOf(period).offset));
}

int MachinesOf(int centre) { return centre == kTwoMachineCentre ? 2 : 1; }

// Part p of job j as the schedule files store it: 10 j + (p - 1).
float JobTimesTen(const PartHeaderRecord& h) {
  // Job 1234 part 2 becomes 12341. The scheme needs part numbers 1 to 10: part 11 would give the
  // same value as part 1 of the next job. A float holds whole numbers exactly up to 16,777,216,
  // which bounds the job number at about 1.67 million.
  return static_cast<float>(10.0 * h.jobNumber + (h.partNumber - 1));
}

// Rounding to a whole number first keeps a decimal point out of the key, so 12341.0 is written as
// "12341".
std::string KeyText(float jobTimesTen) {
  return std::to_string(static_cast<long>(std::lround(jobTimesTen)));
}

template <typename R>
void AddRecord(DemoFile& file, const R& r) {
  codec::Encode(r, file.Add(0));
}

// Starts a file whose record 1 is the count. The caller must then add exactly the number of
// records it passed as entries, or the count no longer names the last one.
DemoFile CountedFile(std::string name, std::size_t length, std::size_t entries) {
  DemoFile f{std::move(name), length, {}};
  // Record 1 counts itself: twelve entries give 13, and a file with no entries gives 1.
  layout::StoreFloat32(f.Add(0), 0, static_cast<float>(entries + 1));
  return f;
}

struct Placed {
  int period;
  std::size_t order;  // placement order, for a stable file order
  CentreScheduleRecord entry;
  float jobRecord;
};

}  // namespace

// Finds a name for each centre, from the fixed list or from a rate file, and lets IsCentreInUse
// decide from it. The result is indexed by centre number itself, so element 0 stays false.
CentresInUse DemoCentresInUse(const std::vector<DemoFile>& rateFiles) {
  CentresInUse inUse{};
  // Record numbers start at 1 here, and r must not be 0. A missing file or a record past its end
  // gives a null pointer, which leaves the centre's name empty. The pointer refers into rateFiles
  // and copies nothing.
  auto recordOf = [&](std::string_view name, std::size_t r) -> const Record* {
    for (const DemoFile& f : rateFiles) {
      if (f.name == name && r <= f.records.size()) return &f.records[r - 1];
    }
    return nullptr;
  };
  for (int c = 1; c <= kCentres; ++c) {
    std::string name;
    if (c <= 3 || c == 10 || c == 11) {
      name = "IN USE";  // the fixed names of the report's table
    } else if (c <= 9) {
      // Record 1 of these rate files holds no rates, so each group of centres starts at record 2:
      // centre 4 reads camera record 2, centre 12 press record 2 and centre 22 bindery record 2.
      // With three presses on file, centres 15 to 21 find no record.
      if (const Record* r = recordOf(kCameraRateFile.name, static_cast<std::size_t>(c - 2)))
        name = codec::Decode<CameraRateRecord>(*r).operationName;
    } else if (c <= 21) {
      if (const Record* r = recordOf(kPressRateFile.name, static_cast<std::size_t>(c - 10)))
        name = codec::Decode<PressRateRecord>(*r).pressName;
    } else if (const Record* r =
                   recordOf(kBinderyRateFile.name, static_cast<std::size_t>(c - 20))) {
      name = codec::Decode<BinderyRateRecord>(*r).operationName;
    }
    // The padding means that an empty name reaches the test as twenty blanks and not as an empty
    // string.
    inUse[static_cast<std::size_t>(c)] = schedule::IsCentreInUse(name + std::string(20, ' '));
  }
  return inUse;
}

// Places the open parts first, then writes the files from that one list, so the capacity sums, the
// centre files and the all-jobs file agree. jobParts must hold all parts of the job file in file
// order, closed ones too, because record numbers are worked out from the position in it.
std::vector<DemoFile> DemoScheduleFiles(const Date& date,
                                        const std::vector<EstimatePartBlock>& jobParts,
                                        const CentresInUse& inUse) {
  namespace sf = schedule::schedule_fields;
  const std::string today = Yyyymmdd(date);

  // ---- placement ----
  std::vector<Placed> placed;
  std::vector<JobSortEntry> sorted;
  std::vector<JobKeyEntry> keys;
  std::size_t openIndex = 0;
  for (std::size_t i = 0; i < jobParts.size(); ++i) {
    const PartHeaderRecord h = jobParts[i].Get<PartHeaderRecord>();
    if (!IsOpenJob(h.status)) continue;
    // Record 1 is the job file's header and each part takes 13 records, so the third part (i = 2)
    // starts at record 28. The 13 has to equal the blockRecords by which AddDemoReportFiles cuts
    // the same file.
    const float jobRecord = static_cast<float>(2 + 13 * i);
    const float job = JobTimesTen(h);
    const schedule::ScheduleJob remaining = schedule::ScheduleJobFromBlock(jobParts[i]);
    // An open part uses up a turn even if it has no hours left to place. The seventh open part,
    // with openIndex 6, starts at period 2.
    int period = 1 + static_cast<int>(openIndex % 5);
    ++openIndex;
    bool any = false;
    for (int c = 1; c <= kCentres; ++c) {
      const schedule::Hundredths hours = remaining.Remaining(c);
      if (hours <= 0 || !inUse[static_cast<std::size_t>(c)]) continue;
      // Period keeps rising past the last one while p stays capped, so the remaining centres of a
      // long part all fall in the last period.
      const int p = std::min(period, kPeriods);
      ++period;
      const double total = static_cast<double>(hours) / 100;
      // With 9.5 hours in a one-day period, 6 are straight and 3.5 overtime. In period 15, which
      // spans 8 days, the limit is 48 and all 9.5 are straight.
      const double straight = std::min(total, kPlacedStraightPerDay * SpanOf(p).days);
      CentreScheduleRecord e;
      e.runDate = PeriodDate(date, p);
      e.costCentre = static_cast<std::int16_t>(c);
      // The machine at the two-machine centre follows the parity of all entries placed so far, not
      // of that centre's own, so two entries running there may share a machine.
      e.machineNumber = static_cast<std::int16_t>(MachinesOf(c) == 2 ? 1 + placed.size() % 2 : 1);
      e.straightHours = static_cast<float>(straight);
      e.overtimeHours = static_cast<float>(total - straight);
      e.jobNumber = job;
      e.gangFlag = " ";
      e.markFlag = " ";
      placed.push_back({p, placed.size(), e, jobRecord});
      any = true;
    }
    // A part without a placed entry gets no sort or key entry either; CheckDemoSchedule requires
    // the sort file to list exactly the parts found in the centre files.
    if (!any) continue;
    sorted.push_back({jobRecord, job});
    keys.push_back({jobRecord, KeyText(job)});
  }
  // Placement must have produced something, since the marking step below reads placed.back().
  if (placed.empty()) throw DemoError("the demo schedule has no open part to place");

  // One gang: the first centre that holds two different jobs in one
  // period; the earlier entry leads.
  std::vector<GangRecord> gangs;
  // The search follows placement order, before the sort by period, and stops at the first pair.
  // Without a pair the gang file holds just its count record.
  for (std::size_t a = 0; a < placed.size() && gangs.empty(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const auto& ea = placed[a].entry;
      const auto& eb = placed[b].entry;
      // Job numbers here include the part digit, so two parts of one job count as different jobs.
      if (ea.costCentre == eb.costCentre && placed[a].period == placed[b].period &&
          ea.jobNumber != eb.jobNumber) {
        placed[a].entry.gangFlag = "Y";
        gangs.push_back({static_cast<float>(ea.costCentre), ea.jobNumber, eb.jobNumber});
        break;
      }
    }
  }
  // One marked entry: the last part's first entry.
  for (Placed& p : placed) {
    // This has to come before the sort: placed.back() belongs to the last part placed only while
    // the list is in placement order.
    if (p.entry.jobNumber == placed.back().entry.jobNumber) {
      p.entry.markFlag = "Y";
      break;
    }
  }

  // Each schedule file runs by period, in placement order within one.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.period < b.period; });
  // Compares the keys as numbers, because as text "12341" would sort before "9991". The sort
  // file's entries are left in job-file order.
  std::sort(keys.begin(), keys.end(), [](const JobKeyEntry& a, const JobKeyEntry& b) {
    return std::stod(a.jobKey) < std::stod(b.jobKey);
  });

  std::vector<DemoFile> files;

  DemoFile dateFile{std::string(schedule::kScheduleDateFile), sf::date::kLength, {}};
  layout::StoreFloat32(dateFile.Add(0), 0, 0);
  codec::Encode(schedule::ScheduleDateRecord{today}, dateFile.Add(' '));
  files.push_back(std::move(dateFile));

  // ---- capacity ----
  std::map<std::pair<int, int>, std::array<double, 2>> used;  // (period, centre)
  for (const Placed& p : placed) {
    // A new map element starts with both sums at zero. The float hours are added as doubles in
    // file order, the same way CheckDemoSchedule adds them, so its exact comparison holds.
    auto& u = used[{p.period, p.entry.costCentre}];
    u[0] += p.entry.straightHours;
    u[1] += p.entry.overtimeHours;
  }
  // The name takes the date without its century: 20240229 passes 240229.
  DemoFile capacity{schedule::CapacityFileName(today.substr(2)), sf::capacity::kLength, {}};
  {
    layout::Bytes header = capacity.Add(0);
    std::copy(today.begin(), today.end(), header.begin());
    header[8] = ' ';
    header[9] = ' ';
    layout::StoreInt16(header, sf::capacity::kInUse.offset, 1);
  }
  // Centres run within periods, and a record is written for centres not in use as well, so centre
  // c of period p is record 1 + 45 (p - 1) + c. Period 2 of centre 1 is record 47.
  for (int p = 1; p <= kPeriods; ++p) {
    for (int c = 1; c <= kCentres; ++c) {
      CapacityRecord r;
      r.periodDate = PeriodDate(date, p);
      if (inUse[static_cast<std::size_t>(c)]) {
        const double days = SpanOf(p).days;
        const double machines = MachinesOf(c);
        r.machineCount = static_cast<std::int16_t>(machines);
        // The two-machine centre in period 15 gets 2 x 8 x 8 = 128 straight hours and 2 x 2 x 8 =
        // 32 overtime hours.
        r.machineStraightAvailable = static_cast<float>(machines * kStraightPerMachineDay * days);
        r.machineOvertimeAvailable = static_cast<float>(machines * kOvertimePerMachineDay * days);
        r.manStraightAvailable = r.machineStraightAvailable;
        r.manOvertimeAvailable = r.machineOvertimeAvailable;
        // The shared centre names another centre as the source of its man-hours; the others name
        // themselves.
        r.manHoursCentre =
            static_cast<std::int16_t>(c == kSharedManHoursCentre ? kManHoursFromCentre : c);
        // Looking up used hours just for centres in use loses none, since placement skips the
        // rest.
        if (const auto u = used.find({p, c}); u != used.end()) {
          r.machineStraightUsed = r.manStraightUsed = static_cast<float>(u->second[0]);
          r.machineOvertimeUsed = r.manOvertimeUsed = static_cast<float>(u->second[1]);
        }
      }
      AddRecord(capacity, r);
    }
  }
  files.push_back(std::move(capacity));

  // ---- the centres' schedules and the all-jobs schedule ----
  std::map<int, std::vector<const CentreScheduleRecord*>> byCentre;
  // The pointers refer into placed, which must not be sorted or resized until the centre files are
  // written. A centre without entries gets no file.
  for (const Placed& p : placed) byCentre[p.entry.costCentre].push_back(&p.entry);
  for (const auto& [centre, entries] : byCentre) {
    DemoFile f =
        CountedFile(schedule::CentreScheduleFileName(centre), sf::centre::kLength, entries.size());
    for (const CentreScheduleRecord* e : entries) AddRecord(f, *e);
    files.push_back(std::move(f));
  }
  DemoFile all =
      CountedFile(std::string(schedule::kAllJobsFile), sf::centre::kLength, placed.size());
  for (const Placed& p : placed) AddRecord(all, p.entry);
  files.push_back(std::move(all));

  // ---- the key, gang and sort files ----
  // Every count is the last record in use, as the reports read it.
  DemoFile keyFile =
      CountedFile(std::string(schedule::kJobKeyFile), sf::job_key::kLength, keys.size());
  for (const JobKeyEntry& k : keys) codec::Encode(k, keyFile.Add(' '));
  files.push_back(std::move(keyFile));

  DemoFile gangFile =
      CountedFile(std::string(schedule::kGangFile), sf::gang::kLength, gangs.size());
  for (const GangRecord& g : gangs) AddRecord(gangFile, g);
  files.push_back(std::move(gangFile));

  DemoFile sortFile =
      CountedFile(std::string(schedule::kJobSortFile), sf::job_sort::kLength, sorted.size());
  for (const JobSortEntry& s : sorted) AddRecord(sortFile, s);
  files.push_back(std::move(sortFile));
  return files;
}

// Appends the costed parts to the job file, creating it if absent, and then schedules the whole
// file. The rate files must already be in files, because the centres in use are read from them.
void AddDemoReportFiles(std::vector<DemoFile>& files, const Date& date,
                        const std::vector<DemoCustomer>& customers) {
  const auto& kind = documents::kJobFile;
  auto jobs = std::find_if(files.begin(), files.end(),
                           [&](const DemoFile& f) { return f.name == kind.fileName; });
  if (jobs == files.end()) {
    const documents::ArchiveRecord header = documents::NewArchiveHeader(kind);
    files.push_back({std::string(kind.fileName),
                     documents::kArchiveRecordLength,
                     {Record(header.begin(), header.end())}});
    // push_back may move the vector's elements, so the iterator is taken afresh. Nothing more is
    // added to files until jobFile is no longer needed.
    jobs = files.end() - 1;
  }
  DemoFile& jobFile = *jobs;
  for (const EstimatePartBlock& part : DemoCostedJobParts(date, customers)) {
    for (int k = 1; k <= kind.blockRecords; ++k) {
      const layout::ConstBytes r = part.RecordBytes(k);
      jobFile.records.emplace_back(r.begin(), r.end());
    }
  }
  // Everything after the header must divide into whole parts, or the loop that rebuilds the blocks
  // would read past the last record.
  if ((jobFile.records.size() - 1) % static_cast<std::size_t>(kind.blockRecords) != 0)
    throw DemoError("JBFILE.EST does not end with a whole part");
  auto header = codec::Decode<documents::ArchiveHeader>(jobFile.records.front());
  // Records are numbered from 1 with the header first, so the record count is also the number of
  // the last record.
  header.lastRecordInUse = static_cast<float>(jobFile.records.size());
  codec::Encode(header, jobFile.records.front());

  std::vector<EstimatePartBlock> blocks;
  // Index 1 is record 2, the first after the header. Parts that were in the file beforehand are
  // rebuilt too, which keeps each block's position in line with its record number.
  for (std::size_t r = 1; r < jobFile.records.size();
       r += static_cast<std::size_t>(kind.blockRecords)) {
    EstimatePartBlock& block = blocks.emplace_back();
    for (int k = 1; k <= kind.blockRecords; ++k) {
      const Record& rec = jobFile.records[r + static_cast<std::size_t>(k - 1)];
      std::copy(rec.begin(), rec.end(), block.RecordBytes(k).begin());
    }
  }
  const CentresInUse inUse = DemoCentresInUse(files);
  for (DemoFile& f : DemoScheduleFiles(date, blocks, inUse)) files.push_back(std::move(f));
}

// Reads the written files back and adds a line to problems for each mismatch. It returns early if
// the date or the capacity file's size is wrong, as the later checks rest on both. The paths are
// joined to the file names with no separator added.
void CheckDemoSchedule(const PathResolver& resolver, std::string_view dataPath,
                       std::string_view jobPath, std::vector<std::string>& problems) {
  namespace sf = schedule::schedule_fields;
  auto open = [&](std::string_view name, std::size_t length) {
    return RecordFile::Open(resolver, std::string(dataPath) + std::string(name), length,
                            ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  };
  auto problem = [&](std::string what) { problems.push_back(std::move(what)); };

  // SCHDATE.EST: the in-use value and the date the capacity file is named by.
  RecordFile dateFile = open(schedule::kScheduleDateFile, sf::date::kLength);
  if (dateFile.RecordCount() != 2) {
    problem("SCHDATE.EST does not hold its two records");
    return;
  }
  Record r2(sf::date::kLength);
  dateFile.Read(2, r2);
  const std::string today = codec::Decode<schedule::ScheduleDateRecord>(r2).calculationDate;
  const schedule::CalendarDate cd = schedule::ParseScheduleDate(today);
  const Date date{cd.year, cd.month, cd.day};
  // The text must come back unchanged from its numbers. One shorter than eight characters fails
  // here, before substr(2) below is applied to it.
  if (Yyyymmdd(date) != today) {
    problem("SCHDATE.EST: the date " + today + " is not a date");
    return;
  }

  // The capacity file: every period's date by the label rule.
  RecordFile capacity = open(schedule::CapacityFileName(today.substr(2)), sf::capacity::kLength);
  if (capacity.RecordCount() != 1 + kPeriods * kCentres) {
    problem(schedule::CapacityFileName(today.substr(2)) + " does not hold 1 + 19 x 45 records");
    return;
  }
  std::map<std::string, int> periodOf;
  for (int p = 1; p <= kPeriods; ++p) {
    for (int c = 1; c <= kCentres; ++c) {
      if (schedule::ReadCapacity(capacity, p, c).periodDate != PeriodDate(date, p)) {
        problem("capacity: period " + std::to_string(p) + " of centre " + std::to_string(c) +
                " does not start on the day its label names");
      }
    }
    // Maps the calculated date, not the stored one, so the entries are tested against the label
    // rule even where a capacity record differs.
    periodOf[PeriodDate(date, p)] = p;
  }

  // The entries: every centre's file against the all-jobs schedule.
  auto entriesOf = [&](std::string_view name) {
    RecordFile f = open(name, sf::centre::kLength);
    return schedule::ReadScheduleEntries<CentreScheduleRecord>(f, schedule::ScheduleLastRecord(f));
  };
  using Key = std::tuple<std::string, int, int, float, float, float>;
  // The gang and mark flags are left out of the key, so a difference in those alone is not
  // reported.
  auto keyOf = [](const CentreScheduleRecord& e) {
    return Key{e.runDate,       e.costCentre,    e.machineNumber,
               e.straightHours, e.overtimeHours, e.jobNumber};
  };
  // Multisets keep repeated entries apart: an entry held twice in one place and once in the other
  // makes the two unequal.
  std::multiset<Key> inCentres, inAll;
  std::map<std::pair<int, int>, std::array<double, 2>> used;
  std::set<float> scheduledJobs;
  std::set<std::pair<int, float>> jobsAtCentre;
  for (int c = 1; c <= kCentres; ++c) {
    for (const CentreScheduleRecord& e : entriesOf(schedule::CentreScheduleFileName(c))) {
      if (e.costCentre != c)
        problem("CC" + std::to_string(c) + ".EST holds another centre's entry");
      const auto p = periodOf.find(e.runDate);
      if (p == periodOf.end()) {
        problem("CC" + std::to_string(c) + ".EST: " + e.runDate + " is no period's date");
        // An entry with an unknown date is left out of the sums and of inCentres, so it can also
        // show up as a mismatch with JOBSCH.EST.
        continue;
      }
      inCentres.insert(keyOf(e));
      auto& u = used[{p->second, c}];
      u[0] += e.straightHours;
      u[1] += e.overtimeHours;
      scheduledJobs.insert(e.jobNumber);
      jobsAtCentre.insert({c, e.jobNumber});
    }
  }
  for (const CentreScheduleRecord& e : entriesOf(schedule::kAllJobsFile)) inAll.insert(keyOf(e));
  if (inAll != inCentres) problem("JOBSCH.EST does not hold the entries of the CC files");
  if (inAll.empty()) problem("the schedule has no entries");

  for (int p = 1; p <= kPeriods; ++p) {
    for (int c = 1; c <= kCentres; ++c) {
      const CapacityRecord r = schedule::ReadCapacity(capacity, p, c);
      const auto u = used.find({p, c});
      const float straight = u == used.end() ? 0.0f : static_cast<float>(u->second[0]);
      const float overtime = u == used.end() ? 0.0f : static_cast<float>(u->second[1]);
      // Exact comparison works because both sides are double sums of the same stored floats,
      // narrowed to float once at the end.
      if (r.machineStraightUsed != straight || r.manStraightUsed != straight ||
          r.machineOvertimeUsed != overtime || r.manOvertimeUsed != overtime) {
        problem("capacity: the used hours of centre " + std::to_string(c) + " in period " +
                std::to_string(p) + " are not the sums of its entries");
      }
    }
  }

  // The job file, for the keys and the sort entries.
  RecordFile jobFile = RecordFile::Open(
      resolver, std::string(jobPath) + std::string(documents::kJobFile.fileName),
      documents::kArchiveRecordLength, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  const std::int64_t jobLast = documents::ArchiveLastRecord(jobFile);
  // Gives the job and part stored at a record, or nothing if no part starts there. An empty
  // optional is unequal to any number, so the comparisons below report that case as well.
  auto jobAt = [&](float record) -> std::optional<float> {
    if (!schedule::IsStoredPartStart(record, jobLast)) return std::nullopt;
    Record first(documents::kArchiveRecordLength);
    jobFile.Read(record, first);
    return JobTimesTen(codec::Decode<PartHeaderRecord>(first));
  };

  RecordFile keyFile = open(schedule::kJobKeyFile, sf::job_key::kLength);
  // Starting below zero lets a first key of 0 pass. Keys must then rise strictly, so a duplicate
  // is reported; strtod reads text without a number as 0.
  double previous = -1;
  for (const JobKeyEntry& k :
       schedule::ReadScheduleEntries<JobKeyEntry>(keyFile, schedule::ScheduleLastRecord(keyFile))) {
    const double key = std::strtod(k.jobKey.c_str(), nullptr);
    if (key <= previous) problem("DCDKEY.EST: the key " + k.jobKey + " does not ascend");
    previous = key;
    if (jobAt(k.jobRecord) != static_cast<float>(key))
      problem("DCDKEY.EST: the key " + k.jobKey + " does not lead to its job and part");
  }

  RecordFile sortFile = open(schedule::kJobSortFile, sf::job_sort::kLength);
  std::set<float> sortedJobs;
  for (const JobSortEntry& s : schedule::ReadScheduleEntries<JobSortEntry>(
           sortFile, schedule::ScheduleLastRecord(sortFile))) {
    // A failed insert means the part is listed twice, and jobAt is then not called.
    if (!sortedJobs.insert(s.jobNumber).second || jobAt(s.jobRecord) != s.jobNumber)
      problem("SORTF.EST: the entry of " + KeyText(s.jobNumber) + " is not one scheduled part");
  }
  if (sortedJobs != scheduledJobs) problem("SORTF.EST does not list the parts the CC files hold");

  RecordFile gangFile = open(schedule::kGangFile, sf::gang::kLength);
  for (const GangRecord& g : schedule::ReadScheduleEntries<GangRecord>(
           gangFile, schedule::ScheduleLastRecord(gangFile))) {
    const int c = static_cast<int>(g.costCentre);
    // Both jobs need an entry at the gang's centre, in whichever period; the period itself is not
    // compared.
    if (!jobsAtCentre.contains({c, g.leadJob}) || !jobsAtCentre.contains({c, g.gangedJob}))
      problem("DCDGANG.EST: a gang at centre " + std::to_string(c) +
              " names a job not scheduled there");
  }
}

}  // namespace torvane::standins::demo
