// The variance reports byte for byte: a three-job shop (a two-part job with
// two runs on one press, bindery and outside work; plates with extra hours;
// a job billed 0 with a repeated outside item) printed by job and by cost
// centre, on dollars and on percent, regular and wide, with the printer
// strings as markers ("{I}" init, "{A}" to "{D}", "{FF}" page eject).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "costing/devrpt.h"
#include "devrpt_fixture.h"
#include "support/golden.h"

namespace torvane::testing::devrpt {
namespace {

const kit::Key kEnter = kit::kEnterKey;
const kit::Key kEsc = kit::kEscKey;

// The menu answers for one report: kind, basis, threshold, grouping, job
// number ("A" for all), layout.
std::vector<kit::Key> Answers(const std::string& kind, const std::string& basis,
                              const std::string& threshold, const std::string& group,
                              const std::string& job, const std::string& layout) {
  std::vector<kit::Key> keys = {kind, basis};
  for (char c : threshold) keys.emplace_back(std::string(1, c));
  keys.push_back(kEnter);
  keys.emplace_back(group);
  for (char c : job) keys.emplace_back(std::string(1, c));
  keys.push_back(kEnter);
  keys.emplace_back(layout);
  return keys;
}

// Runs DEVRPT1 over the answers, then leaves it; its printouts.
std::vector<std::string> Reports(TestSession& t, const std::vector<std::vector<kit::Key>>& runs) {
  for (const auto& keys : runs)
    for (const kit::Key& k : keys) t.console().AddKey(k);
  t.console().AddKey(kEsc);
  EXPECT_EQ(t.Run(costing::devrpt::RunDevrpt1).program, "COST");
  return t.printouts();
}

struct Case {
  const char* golden;
  std::vector<kit::Key> answers;
};

TEST(DevrptReports, ThreeJobsByJobAndByCentreMatchTheirGoldenPrintouts) {
  const Case cases[] = {
      {"regular_by_job_dollars_0.prn", Answers("1", "1", "0", "Y", "A", "R")},
      {"regular_by_centre_dollars_10.prn", Answers("2", "1", "10", "Y", "A", "R")},
      {"regular_by_centre_percent_20.prn", Answers("2", "2", "20", "N", "A", "R")},
      {"regular_by_job_percent_30.prn", Answers("1", "2", "30", "Y", "A", "R")},
      {"regular_job_1002_by_centre.prn", Answers("2", "1", "0", "Y", "1002.7", "R")},
      {"wide_by_centre_dollars_0.prn", Answers("2", "1", "0", "Y", "A", "W")},
      {"wide_by_job_dollars_50.prn", Answers("1", "1", "50", "Y", "A", "W")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    auto t = MakeSession(ThreeJobs(), ThreeJobRates());
    const auto printouts = Reports(*t, {c.answers});
    ASSERT_EQ(printouts.size(), 1u);
    ExpectGolden(c.golden, printouts[0]);
  }
}

// Twelve one-part jobs of one centre each: the regular report by job fills
// its first page after eleven of them (5 + 4 x 11 = 49 lines).
std::vector<JobPartRow> TwelveJobs() {
  std::vector<JobPartRow> jobs;
  for (int i = 1; i <= 12; ++i) {
    JobPartRow p;
    p.jobNumber = static_cast<float>(2000 + i);
    p.customerName = "CUSTOMER " + std::to_string(i);
    p.billedAmount = 100 * i;
    p.estimatedPrice = 90 * i;
    p.hours[1] = {static_cast<std::int16_t>(100 * i), 0, static_cast<std::int16_t>(110 * i), 0};
    jobs.push_back(p);
  }
  return jobs;
}

// Three jobs that reach every centre from 1 to 50 between them, so the
// report by centre breaks pages inside a job and inside its totals.
std::vector<JobPartRow> EveryCentre() {
  std::vector<JobPartRow> jobs;
  for (int i = 0; i < 3; ++i) {
    JobPartRow p;
    p.jobNumber = static_cast<float>(3000 + i);
    p.customerName = "WIDE SPREAD " + std::to_string(i);
    p.billedAmount = 1000;
    p.estimatedPrice = 900;
    for (int slot = 1; slot <= 11; ++slot) p.hours[slot] = {100, 0, 125, 0};
    p.press1 = static_cast<std::int16_t>(3 * i + 1);
    p.press2 = static_cast<std::int16_t>(3 * i + 2);
    p.hours[12] = {200, 0, 150, 0};
    p.hours[13] = {50, 0, 50, 0};
    for (int s = 1; s <= 12; ++s) {
      p.binderyOperation[s] = static_cast<std::int16_t>((12 * i + s - 1) % 24 + 1);
      p.hours[13 + s] = {25, 0, 30, 0};
      p.materials[13 + s] = {1, 1.5f};
    }
    p.materials[12] = {10, 11};
    p.materials[13] = {20, 18};
    p.outside = {{'O', 5}, {'E', 6}, {'D', 7}};
    p.actualOutside = {5, 7, 8};
    jobs.push_back(p);
  }
  jobs[2].press1 = 10;
  return jobs;
}

ReportBlockRow Rates(const std::vector<float>& list) {
  ReportBlockRow r;
  for (int c = 1; c <= 51; ++c) {
    r.names[c] = "CENTRE " + std::to_string(c);
    r.labourRate[c] = 10 + c;
    r.equipmentRate[c] = c % 4;
  }
  r.defaultOverhead = 1.25f;
  r.list = list;
  return r;
}

TEST(DevrptReports, PagesBreakAfterTheirCountedLines) {
  const std::vector<float> twelve = {2, 15, 28, 41, 54, 67, 80, 93, 106, 119, 132, 145};
  const struct {
    const char* golden;
    std::vector<JobPartRow> jobs;
    std::vector<float> list;
    std::vector<kit::Key> answers;
  } cases[] = {
      {"pages_regular_by_job.prn", TwelveJobs(), twelve, Answers("1", "1", "0", "N", "A", "R")},
      {"pages_wide_by_job.prn", TwelveJobs(), twelve, Answers("1", "1", "0", "N", "A", "W")},
      {"pages_regular_every_centre.prn",
       EveryCentre(),
       {2, 15, 28},
       Answers("2", "1", "0", "N", "A", "R")},
      {"pages_wide_every_centre.prn",
       EveryCentre(),
       {2, 15, 28},
       Answers("2", "1", "0", "N", "A", "W")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    auto t = MakeSession(c.jobs, Rates(c.list));
    const auto printouts = Reports(*t, {c.answers});
    ASSERT_EQ(printouts.size(), 1u);
    ExpectGolden(c.golden, printouts[0]);
  }
}

TEST(DevrptReports, AnEmptyListPrintsTheHeadingThenZeroTotalsOnANewPage) {
  for (const auto& [golden, layout] :
       {std::pair{"empty_list_regular.prn", "R"}, std::pair{"empty_list_wide.prn", "W"}}) {
    ReportBlockRow rates = ThreeJobRates();
    rates.count = 0;
    auto t = MakeSession(ThreeJobs(), rates);
    const auto printouts = Reports(*t, {Answers("2", "1", "0", "Y", "A", layout)});
    ASSERT_EQ(printouts.size(), 1u);
    ExpectGolden(golden, printouts[0]);
  }
}

// The jobs a printout shows, in order: each heading's job number and the
// estimated price beside it (which tells a grouped job from its first part).
std::vector<std::string> JobsShown(const std::string& printout) {
  std::vector<std::string> jobs;
  for (std::size_t at = printout.find("JOB:"); at != std::string::npos;
       at = printout.find("JOB:", at + 1)) {
    std::string job = printout.substr(at, printout.find("  ", at + 5) - at);
    const std::size_t price = printout.find_first_not_of(' ', printout.find("Estimate:", at) + 9);
    job += " " + printout.substr(price, printout.find(' ', price) - price);
    jobs.push_back(job);
  }
  return jobs;
}

TEST(DevrptReports, ListEntriesThatNameNoPartBlockAreSkipped) {
  ReportBlockRow rates = ThreeJobRates();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Record 1 is the header; 0, -13, 2.5, NaN, infinity and records past
  // the file name no part; the report goes on with the next entry.
  rates.list = {0, 1, -13, 2.5f, nan, std::numeric_limits<float>::infinity(), 54, 1e9f, 28};
  auto t = MakeSession(ThreeJobs(), rates);
  const auto printouts = Reports(*t, {Answers("1", "1", "0", "N", "A", "R")});
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_EQ(JobsShown(printouts[0]), std::vector<std::string>{"JOB: 1002 $280.00"});
}

TEST(DevrptReports, TheCountIsRoundedAndHeldTo2000) {
  const struct {
    float count;
    std::vector<std::string> shown;
  } cases[] = {
      {2.5f, {"JOB: 1001 $900.00", "JOB: 1001 $580.00"}},  // halves to even: 2
      {2.6f, {"JOB: 1001 $900.00", "JOB: 1001 $580.00", "JOB: 1002 $280.00"}},
      {-4, {}},
      {std::numeric_limits<float>::quiet_NaN(), {}},
      {1e30f, {"JOB: 1001 $900.00", "JOB: 1001 $580.00", "JOB: 1002 $280.00", "JOB: 1003 $410.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    ReportBlockRow rates = ThreeJobRates();
    rates.count = c.count;
    auto t = MakeSession(ThreeJobs(), rates);
    const auto printouts = Reports(*t, {Answers("1", "1", "0", "N", "A", "R")});
    ASSERT_EQ(printouts.size(), 1u);
    EXPECT_EQ(JobsShown(printouts[0]), c.shown);
  }
}

TEST(DevrptReports, GroupingTakesOnlyListedFollowingBlocksOfTheSameJob) {
  const struct {
    const char* name;
    std::vector<float> list;
    float count;
    float secondJobNumber;
    const char* layout;
    std::vector<std::string> shown;
  } cases[] = {
      {"grouped", {2, 15}, 2, 1001, "R", {"JOB: 1001 $1480.00"}},
      // The entry after the last one counted is never looked at.
      {"next entry not counted", {2, 15}, 1, 1001, "R", {"JOB: 1001 $900.00"}},
      {"next entry not the next block",
       {2, 28, 15},
       3,
       1001,
       "R",
       {"JOB: 1001 $900.00", "JOB: 1002 $280.00", "JOB: 1001 $580.00"}},
      // The regular report reads the next block's job number; the wide one
      // does not.
      {"other job number, regular",
       {2, 15},
       2,
       1999,
       "R",
       {"JOB: 1001 $900.00", "JOB: 1999 $580.00"}},
      {"other job number, wide", {2, 15}, 2, 1999, "W", {"JOB: 1001 $1480.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<JobPartRow> jobs = ThreeJobs();
    jobs[1].jobNumber = c.secondJobNumber;
    ReportBlockRow rates = ThreeJobRates();
    rates.list = c.list;
    rates.count = c.count;
    auto t = MakeSession(jobs, rates);
    const auto printouts = Reports(*t, {Answers("1", "1", "0", "Y", "A", c.layout)});
    ASSERT_EQ(printouts.size(), 1u);
    EXPECT_EQ(JobsShown(printouts[0]), c.shown);
  }
}

TEST(DevrptReports, AReportAfterAWideOneIsTheSamePrintoutAndEachHoldsOnlyItsOwnTotals) {
  auto t = MakeSession(ThreeJobs(), ThreeJobRates());
  const auto printouts =
      Reports(*t, {Answers("2", "1", "0", "Y", "A", "W"), Answers("2", "1", "10", "Y", "A", "R"),
                   Answers("2", "1", "10", "Y", "A", "R")});
  ASSERT_EQ(printouts.size(), 3u);
  ExpectGolden("wide_by_centre_dollars_0.prn", printouts[0]);
  ExpectGolden("regular_by_centre_dollars_10.prn", printouts[1]);
  ExpectGolden("regular_by_centre_dollars_10.prn", printouts[2]);
}

}  // namespace
}  // namespace torvane::testing::devrpt
