// The customer schedule: for one customer's jobs, three side by side, the
// hours still to be worked at each cost centre and the days until the
// schedule completes the job there.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "estimating/part_block.h"
#include "kit/keyboard.h"
#include "platform/clock.h"
#include "runtime/plain_number.h"
#include "schedule/schedule_extension.h"
#include "schedule/schedule_prompts.h"
#include "schedule/schedule_reports.h"
#include "shared/customer_files.h"
#include "shared/lookups.h"

namespace torvane::schedule {

namespace {

// The search stops at this many matches, so a report prints at most 67 groups of three.
constexpr std::size_t kMaxListedJobs = 200;
// A typed code is padded or cut to this length before it is compared with the code in each job's
// header.
constexpr std::size_t kCodeLength = 9;
constexpr std::size_t kGroup = 3;
// Heading sets the line count to this after printing, so the figure has to change with the number
// of lines printed there.
constexpr double kCustomerHeadingLines = 8;
constexpr std::string_view kCodePrompt = "ENTER CUSTOMER CODE, <F2>=Lookup, <ESC>=Exit->";

// Filled in stages: the search sets firstRecord and jobNumber, then PrintCustomerSchedule reads
// job, and FindLatestPeriods fills latest. The report needs all of them.
struct ListedJob {
  std::int64_t firstRecord = 0;
  float jobNumber = 0;  // times ten, as SORTF.EST holds it
  ScheduleJob job;      // read once for the report
  // The latest period (1..19) with work of the job at centre c, 0 for none.
  std::array<int, kCentres + 1> latest{};
};

void DrawCodeScreen(ScheduleRun& run, Location where) {
  DrawScheduleScreen(run.session(), run.halfTitleLength(), "SCHEDULING OPTIONS", '*', where);
  PrintAt(run.session().screen(), 10, 1, kCodePrompt, where);
}

// The customer code typed (blank-padded to 9) or chosen with F2; nothing
// on ESC.
std::optional<std::string> AskCustomerCode(ScheduleRun& run, Location where) {
  Session& session = run.session();
  // Only a lookup that finds no customer comes round again; it redraws the screen and asks anew.
  for (;;) {
    DrawCodeScreen(run, where);
    const InputField entry = AskField(session, kCodeLength, where);
    if (entry.lastKey == kit::kEscKey) return std::nullopt;
    // Any closing key other than ESC and F2 accepts the text as it stands, so an empty entry
    // becomes nine blanks and is searched for like any other code.
    if (entry.lastKey != kit::ExtendedKey(kit::scan::kF2)) {
      std::string code = entry.fieldText;
      code.resize(kCodeLength, ' ');
      return code;
    }
    const std::string jobPath = run.block().Text(slot::kJobPath, 0, where);
    float recordNumber = 0;
    int found = 0;
    shared::LookupCustomer(session.kit(), run.resolver(), jobPath, recordNumber, found, where);
    if (found == 0) continue;
    DrawCodeScreen(run, where);
    RecordFile customers =
        shared::OpenCustomerFile(run.resolver(), jobPath, ShareMode::kReadShared, where);
    std::string code = shared::ReadCustomer(customers, recordNumber, where).customerCode;
    customers.Close();
    // Print takes no position, so the code lands where the redrawn prompt left the cursor, as if
    // it had been typed there.
    session.screen().Print(code);
    return code;
  }
}

// Reads just the first record of the part into an otherwise unused block and decodes the header
// from it, which spares the search a full ReadJob for every entry in the sort file.
std::string CustomerCodeAt(const ScheduleRun& run, std::int64_t r, Location where) {
  estimating::EstimatePartBlock block;
  run.jobFile().Read(static_cast<double>(r), block.RecordBytes(1, where), where);
  return block.Get<estimating::PartHeaderRecord>().customerCode;
}

struct Search {
  std::vector<ListedJob> jobs;
  bool moreMatched = false;  // a job beyond the first 200 has the code too
};

// Steps 3 to 5: SORTF.EST's jobs whose first record carries the code.
Search SearchCustomerJobs(ScheduleRun& run, const std::string& code, Location where) {
  PrintAt(run.session().screen(), 20, 20, "NOW SEARCHING FILES", where);
  RecordFile sort =
      OpenScheduleFile(run.resolver(), run.dataPath(), kJobSortFile, JobSortEntry::kLength, where);
  Search search;
  for (const JobSortEntry& e :
       ReadScheduleEntries<JobSortEntry>(sort, ScheduleLastRecord(sort, where), where)) {
    // Tested before the cast and the read, so that only record numbers IsPartStart accepts reach
    // the job file.
    if (!run.IsPartStart(e.jobRecord)) continue;
    const auto r = static_cast<std::int64_t>(e.jobRecord);
    if (CustomerCodeAt(run, r, where) != code) continue;
    // The limit is tested after the code has matched, so moreMatched means that a 201st job really
    // exists. Exactly 200 matches leave it false.
    if (search.jobs.size() == kMaxListedJobs) {
      search.moreMatched = true;
      break;
    }
    search.jobs.push_back({r, e.jobNumber, {}, {}});
  }
  sort.Close();
  return search;
}

// A centre number from a schedule file, or 0 when it names none of the 45.
int CentreOf(double value) {
  return value >= 1 && value <= kCentres && value == std::floor(value) ? static_cast<int>(value)
                                                                       : 0;
}

// Step 6: the latest period of each job at each centre, a ganged job's
// from its lead job's entries at the centre of the gang.
void FindLatestPeriods(ScheduleRun& run, std::vector<ListedJob>& jobs, Location where) {
  RecordFile allJobs = OpenScheduleFile(run.resolver(), run.dataPath(), kAllJobsFile,
                                        CentreScheduleRecord::kLength, where);
  const std::vector<CentreScheduleRecord> entries =
      ReadScheduleEntries<CentreScheduleRecord>(allJobs, ScheduleLastRecord(allJobs, where), where);
  allJobs.Close();
  // Keeps the highest period seen: run dates in periods 3, 7 and 5 leave 7. A date for which
  // PeriodOf gives 0 changes nothing.
  auto raise = [&run](ListedJob& job, int c, const std::string& runDate) {
    const int p = run.PeriodOf(runDate);
    int& latest = job.latest[static_cast<std::size_t>(c)];
    if (p != 0 && latest < p) latest = p;
  };
  for (ListedJob& job : jobs) {
    for (const CentreScheduleRecord& e : entries) {
      const int c = CentreOf(e.costCentre);
      if (e.jobNumber == job.jobNumber && c != 0) raise(job, c, e.runDate);
    }
    for (const GangRecord& g : run.gangs()) {
      const int c = CentreOf(g.costCentre);
      // A gang record naming the job as its own lead is skipped, because the loop above has
      // already counted that job's entries.
      if (g.gangedJob != job.jobNumber || g.leadJob == job.jobNumber || c == 0) continue;
      // The lead job's dates are added to what the ganged job's own entries gave, so the later of
      // the two stands.
      for (const CentreScheduleRecord& e : entries) {
        if (e.jobNumber == g.leadJob && e.costCentre == c) raise(job, c, e.runDate);
      }
    }
  }
}

// Prints the jobs in groups of three, with group_ as the state that Heading and CentreLine share.
// It keeps references to the run, the output and the job list, which must outlive it. The list
// must not be empty when Print runs with jobs to show, as Heading takes the customer's name from
// its first job.
class CustomerReport {
 public:
  CustomerReport(ScheduleRun& run, ScheduleOutput& out, const std::vector<ListedJob>& jobs,
                 Location where)
      : run_(run), out_(out), jobs_(jobs), where_(where) {}

  void Print() {
    out_.Open(where_);
    out_.PrinterInit(where_);
    // Seven jobs give groups of 3, 3 and 1, each with its own heading and its own pass over the
    // centres.
    for (std::size_t first = 0; first < jobs_.size(); first += kGroup) {
      group_.clear();
      for (std::size_t k = first; k < std::min(first + kGroup, jobs_.size()); ++k)
        group_.push_back(&jobs_[k]);
      if (out_.onScreen()) run_.session().screen().Clear();
      Heading();
      for (int c = 1; c <= kCentres; ++c) {
        // A centre gets a turn only if some job in the group has a latest period there; without
        // one there are no days to completion to show.
        if (std::none_of(group_.begin(), group_.end(),
                         [c](const ListedJob* j) { return LatestAt(*j, c) > 0; }))
          continue;
        // This pass includes c itself, since GroupedUnder is true when both numbers are equal.
        // Lines come in order of centre number, so a grouped centre with a lower number prints
        // before c.
        for (int c2 = 1; c2 <= kCentres; ++c2) {
          if (GroupedUnder(run_.block(), c2, c, where_)) CentreLine(c, c2);
        }
        // Called once for each centre's turn, after every line grouped under it. Both callbacks
        // use the current group_, so a repeated heading names the same jobs.
        PageControl(
            out_, [this] { out_.FormFeed(where_); }, [this] { Heading(); }, where_);
      }
      // The count is set to a fixed figure, so that CheckPage sees the same value after a short
      // group as after a long one.
      out_.SetLineCount(30, where_);
      out_.CheckPage(where_);
      out_.FormFeed(where_);
    }
    out_.Close(where_);
  }

 private:
  static int LatestAt(const ListedJob& j, int c) { return j.latest[static_cast<std::size_t>(c)]; }
  // Jobs 0, 1 and 2 of a group start at columns 20, 40 and 60; a larger kGroup would need narrower
  // steps.
  static int ColumnOf(std::size_t i) { return 20 + 20 * static_cast<int>(i); }

  void Heading() {
    out_.Text("SCHEDULE FOR: " + jobs_.front().job.customerName, where_);
    out_.At(55, "RUN DATE: " + SystemDateText(run_.session().platform()), where_);
    out_.Line({}, where_);
    PrintTitleLine(run_, out_, where_);
    out_.Text("(000) = DAYS TO COMPLETION", where_);
    out_.At(55, "CALCULATED: " + run_.CalculatedDate(), where_);
    out_.Line({}, where_);
    out_.Rule('=', kRuleWidth, where_);
    out_.Text("COST CENTER", where_);
    for (std::size_t i = 0; i < group_.size(); ++i)
      out_.At(ColumnOf(i), "JOB: " + JobNumberText(group_[i]->jobNumber, where_), where_);
    out_.Line({}, where_);
    for (std::size_t i = 0; i < group_.size(); ++i)
      out_.At(ColumnOf(i), group_[i]->job.partDescription.substr(0, 15), where_);
    out_.Line({}, where_);
    for (std::size_t i = 0; i < group_.size(); ++i)
      out_.At(ColumnOf(i), "HOURS/MINS (DTC)", where_);
    out_.Line({}, where_);
    out_.Rule('=', kRuleWidth, where_);
    out_.SetLineCount(kCustomerHeadingLines, where_);
  }

  // Centre c2's line in centre c's turn: each job's remaining hours there
  // with its days to completion at c.
  void CentreLine(int c, int c2) {
    bool printed = false;
    for (std::size_t i = 0; i < group_.size(); ++i) {
      const int latest = LatestAt(*group_[i], c);
      // Without a period at c the job's cell stays blank, even when it has hours left at c2.
      if (latest <= 0) continue;
      const Hundredths h = group_[i]->job.Remaining(c2);
      if (h == 0) continue;
      // The name waits for the first job with hours to show, so a centre with none leaves neither
      // a line nor a rule.
      if (!printed) out_.Text(run_.Name(c2).substr(0, 15), where_);
      printed = true;
      const HoursMinutes hm = ShownHours(h);
      out_.At(ColumnOf(i),
              Plain(static_cast<double>(hm.hours)) + "/" + Plain(static_cast<double>(hm.minutes)) +
                  "(" + Plain(PeriodDays(latest, where_)) + ")",
              where_);
    }
    if (!printed) return;
    out_.Line({}, where_);
    out_.Rule('-', kRuleWidth, where_);
    // Counts the line of figures and the rule just printed.
    out_.AddLines(2, where_);
  }

  std::string Plain(double value) { return PlainSingle(Single(value, where_), where_); }

  ScheduleRun& run_;
  ScheduleOutput& out_;
  const std::vector<ListedJob>& jobs_;
  Location where_;
  std::vector<const ListedJob*> group_;
};

}  // namespace

// ESC at the code prompt, or no output chosen, ends the function. A code that matches no job goes
// back to the prompt, and the output is then asked for again as well.
void PrintCustomerSchedule(ScheduleRun& run, ScheduleOutput& out, Location where) {
  for (;;) {
    const std::optional<std::string> code = AskCustomerCode(run, where);
    if (!code) return;
    if (!out.Choose(where)) return;
    Search search = SearchCustomerJobs(run, *code, where);
    if (search.jobs.empty()) continue;
    if (search.moreMatched) {
      kit::Screen& screen = run.session().screen();
      ClearRow(screen, 22, where);
      PrintAt(screen, 22, 10, "ONLY THE FIRST 200 JOBS ARE LISTED", where);
      run.session().console().WaitKey();
    }
    // Jobs are read in full only now, after the search, so the cost falls on the listed jobs
    // alone.
    for (ListedJob& j : search.jobs) j.job = run.ReadJob(j.firstRecord, where);
    FindLatestPeriods(run, search.jobs, where);
    CustomerReport(run, out, search.jobs, where).Print();
    return;
  }
}

}  // namespace torvane::schedule
