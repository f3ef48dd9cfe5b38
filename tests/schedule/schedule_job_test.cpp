// A job part as the schedule reads it from the job file, the search of
// DCDKEY.EST, and the hours and minutes the reports show.
#include "schedule/schedule_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "schedule_fixture.h"
#include "support/run_error.h"
#include "support/session.h"

namespace torvane::schedule {
namespace {

using testing::schedule::HoursRow;
using testing::schedule::KeyRow;
using testing::schedule::PartRow;

// GoogleTest constructs the fixture anew for each test, so each test has its own session and
// directory. A test writes its file before calling Open, and the length passed must match the
// records written: 14 for the keys, 220 for the job file.
class ScheduleJobTest : public ::testing::Test {
 protected:
  RecordFile Open(const std::string& name, std::size_t length) {
    return RecordFile::Open(t.dir() / name, length, ShareMode::kReadDenyWrite, IfMissing::kFail);
  }
  testing::TestSession t;
};

// The count includes record 1, so counts 0 and 1 both mean no keys and 60 means 59. Going through
// each size tests the search on odd and even lengths and at both ends. Every key points at a
// record of its own, 13 * r, so a hit on a neighbouring key shows as a wrong value; these are not
// real part starts.
TEST_F(ScheduleJobTest, FindJobRecordFindsEveryKeyOfEveryCountAndNothingElse) {
  for (int count = 0; count <= 60; ++count) {
    SCOPED_TRACE(count);
    std::vector<KeyRow> keys;
    for (int r = 2; r <= count; ++r) {
      // Key i+1 of job 1000 + i (part 1): 10010, 10020, ...; some keys
      // carry leading blanks, as they compare by value.
      const int job = 10000 + 10 * (r - 1);
      keys.push_back({static_cast<float>(13 * r), (r % 3 == 0 ? "  " : "") + std::to_string(job)});
    }
    // The count is passed explicitly because the default could not produce the header of 0 in the
    // first round.
    testing::WriteByteFile(t.dir() / "DCDKEY.EST",
                           testing::schedule::KeyFileBytes(keys, static_cast<float>(count)));
    const JobKeyIndex index = JobKeyIndex::Read(Open("DCDKEY.EST", 14), count);
    for (int r = 2; r <= count; ++r) {
      const float job = static_cast<float>(10000 + 10 * (r - 1));
      const std::optional<float> found = index.FindJobRecord(job);
      ASSERT_TRUE(found.has_value()) << job;
      EXPECT_EQ(*found, static_cast<float>(13 * r));
      // Keys are 10 apart, so 5 to either side of a key falls in a gap: 10005 and 10015 around
      // 10010.
      EXPECT_FALSE(index.FindJobRecord(job + 5).has_value()) << job + 5;
      EXPECT_FALSE(index.FindJobRecord(job - 5).has_value()) << job - 5;
    }
    // Below the first key, above the last (10590 at most), and a NaN, which compares neither less
    // than, equal to nor greater than any key.
    EXPECT_FALSE(index.FindJobRecord(10000).has_value());
    EXPECT_FALSE(index.FindJobRecord(99999).has_value());
    EXPECT_FALSE(index.FindJobRecord(std::numeric_limits<float>::quiet_NaN()).has_value());
  }
}

TEST_F(ScheduleJobTest, KeysCompareAsSingles) {
  // 16777217 is no single: as one it is 16777216, and so is the key's value.
  testing::WriteByteFile(t.dir() / "DCDKEY.EST",
                         testing::schedule::KeyFileBytes({{2, "16777217"}, {15, "16777219"}}));
  // The count of 3 is two keys and the header. Above 16777216 singles are 2 apart, so 16777219
  // lies halfway between two of them and rounds to the even one, 16777220.
  const JobKeyIndex index = JobKeyIndex::Read(Open("DCDKEY.EST", 14), 3);
  EXPECT_EQ(index.FindJobRecord(16777216.0f), 2.0f);
  EXPECT_EQ(index.FindJobRecord(16777220.0f), 15.0f);
}

// Starts are 2 + 13 * n. With 105 as the last record, the eighth part starts at 93 and ends
// exactly at 105. Both 106 and -11 fit the step of 13 but lie outside the file, so a check of the
// step alone would let them through.
TEST(ScheduleJobParts, OnlyThePartsFirstRecordsWithinTheHeaderAreParts) {
  EXPECT_TRUE(IsStoredPartStart(2, 105));
  EXPECT_TRUE(IsStoredPartStart(15, 105));
  EXPECT_TRUE(IsStoredPartStart(93, 105));
  EXPECT_FALSE(IsStoredPartStart(106, 105));
  EXPECT_FALSE(IsStoredPartStart(3, 105));
  EXPECT_FALSE(IsStoredPartStart(105, 105));
  EXPECT_FALSE(IsStoredPartStart(1, 105));
  EXPECT_FALSE(IsStoredPartStart(-11, 105));
  EXPECT_FALSE(IsStoredPartStart(2.5, 105));
  EXPECT_FALSE(IsStoredPartStart(std::nan(""), 105));
  EXPECT_FALSE(IsStoredPartStart(2, 1));  // a header alone
}

// Remaining time is estimate less actual, never below zero, with straight time and overtime worked
// out separately. The cases fix which centre each slot goes to and whether the cut to zero comes
// before or after slots are added.
TEST_F(ScheduleJobTest, RemainingHoursOfEachCentre) {
  struct Case {
    const char* name;
    PartRow part;
    // centre -> remaining straight time, overtime; every other centre 0
    std::map<int, std::pair<Hundredths, Hundredths>> remaining;
  };
  std::vector<Case> cases;
  {
    Case c{"negative estimate", {}, {}};
    c.part.hours[1] = {-100, 0, 0, 0};
    // Subtraction alone would give -50 + 200 = 150 here. The expected zero shows that a negative
    // estimate counts as nothing whatever the actual hours are.
    c.part.hours[2] = {-50, -10, -200, -300};
    c.part.hours[4] = {120, 30, 20, 0};
    c.remaining = {{4, {100, 30}}};
    cases.push_back(c);
  }
  {
    Case c{"actual above estimate", {}, {}};
    c.part.hours[3] = {100, 50, 300, 80};
    c.part.hours[10] = {100, 50, 100, 49};
    c.remaining = {{10, {0, 1}}};
    cases.push_back(c);
  }
  {
    Case c{"press 3 with 5.00 and 2.00", {}, {}};
    c.part.press1 = 3;
    c.part.hours[12] = {500, 0, 200, 0};
    c.remaining = {{14, {300, 0}}};
    cases.push_back(c);
  }
  {
    Case c{"both runs on one press add", {}, {}};
    c.part.press1 = 2;
    c.part.press2 = 2;
    // Each run is cut to zero before the two are added: 500 - 600 counts as 0, so 250 remains.
    // Adding first would give 750 - 600 = 150. Overtime is 100 + 50.
    c.part.hours[12] = {500, 100, 600, 0};  // straight time over: nothing
    c.part.hours[13] = {250, 50, 0, 0};
    c.remaining = {{13, {250, 150}}};
    cases.push_back(c);
  }
  {
    Case c{"extra hours go with the plates", {}, {}};
    c.part.hours[11] = {100, 20, 30, 0};
    // Unlike the press runs, these are added to slot 11 before subtracting. Straight time is 150 -
    // 50 = 100, and overtime is 30 against 40, hence 0; cutting each slot separately would leave
    // 20.
    c.part.extraHours = {50, 10, 20, 40};
    c.remaining = {{11, {100, 0}}};
    cases.push_back(c);
  }
  {
    Case c{"a repeated operation adds both slots", {}, {}};
    // Bindery slot s has its hours in hours slot 13 + s, so slots 1 and 9 use 14 and 22. Operation
    // 2 is centre 23, which gets 150 + 100 straight.
    c.part.binderyOperation = {{1, 2}, {9, 2}};  // slot 9 lies in the second record
    c.part.hours[14] = {200, 0, 50, 0};
    c.part.hours[22] = {100, 25, 0, 0};
    c.remaining = {{23, {250, 25}}};
    cases.push_back(c);
  }
  {
    Case c{"press 0 and 11 add nothing", {}, {}};
    c.part.press1 = 0;
    // Press 11 would come out as centre 22, which belongs to the first bindery operation, so its
    // hours must not be added there.
    c.part.press2 = 11;
    c.part.hours[12] = {500, 0, 0, 0};
    c.part.hours[13] = {300, 0, 0, 0};
    cases.push_back(c);
  }
  {
    Case c{"operation 25 and an empty slot add nothing", {}, {}};
    // Operation 24 is the last that fits, at centre 21 + 24 = 45; 25 would be 46, past the end of
    // the array.
    c.part.binderyOperation = {{2, 25}, {3, -1}, {12, 24}};
    c.part.hours[14] = {100, 0, 0, 0};  // slot 1: no operation
    c.part.hours[15] = {100, 0, 0, 0};
    c.part.hours[16] = {100, 0, 0, 0};
    c.part.hours[25] = {75, 0, 0, 0};  // slot 12: operation 24, centre 45
    c.remaining = {{45, {75, 0}}};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The part stands second in the file, so its records are found from
    // its own first record.
    PartRow other;
    other.hours[1] = {999, 999, 0, 0};
    other.press1 = 3;
    other.hours[12] = {999, 0, 0, 0};
    testing::WriteByteFile(t.dir() / "JBFILE.EST",
                           testing::schedule::JobFileBytes({other, c.part}));
    const ScheduleJob job = ReadScheduleJob(Open("JBFILE.EST", 220), 15);
    // Checks every element, 0 included, so hours added to a wrong centre fail as well as hours
    // that are missing.
    for (int k = 0; k <= 45; ++k) {
      const auto it = c.remaining.find(k);
      const std::pair<Hundredths, Hundredths> want =
          it == c.remaining.end() ? std::pair<Hundredths, Hundredths>{0, 0} : it->second;
      EXPECT_EQ(job.remainingStraight[static_cast<std::size_t>(k)], want.first) << "centre " << k;
      EXPECT_EQ(job.remainingOvertime[static_cast<std::size_t>(k)], want.second) << "centre " << k;
    }
  }
}

// Text comes back at its full field width with trailing blanks kept: 9 for the code, 20 for the
// name, 25 for title and description. Comparisons with these values have to allow for the padding.
TEST_F(ScheduleJobTest, TheHeaderValuesAsStored) {
  PartRow p;
  p.customerCode = "ACME";
  p.customerName = "ACME PRINT BUYERS";
  p.dueDate = "04-05-24";
  p.jobTitle = "SPRING CATALOGUE";
  p.partDescription = "COVER";
  p.jobClass = 7;
  testing::WriteByteFile(t.dir() / "JBFILE.EST", testing::schedule::JobFileBytes({p}));
  const ScheduleJob job = ReadScheduleJob(Open("JBFILE.EST", 220), 2);
  EXPECT_EQ(job.customerCode, "ACME     ");
  EXPECT_EQ(job.customerName, "ACME PRINT BUYERS   ");
  EXPECT_EQ(job.dueDate, "04-05-24");
  EXPECT_EQ(job.jobTitle, "SPRING CATALOGUE         ");
  EXPECT_EQ(job.partDescription, "COVER                    ");
  EXPECT_EQ(job.jobClass, 7);
}

// Hours round down, also below zero, and minutes are the rest times 60 / 100 with the fraction
// dropped. So 199 gives 59.4, shown as 59, and -275 is -3 hours and 25 hundredths, shown as -3 and
// 15.
TEST(ScheduleHours, WholeHoursAndMinutesOfTheStoredHundredths) {
  const struct {
    Hundredths h;
    std::int64_t hours, minutes;
  } cases[] = {{35, 0, 21},  {275, 2, 45}, {375, 3, 45}, {0, 0, 0},      {100, 1, 0},
               {199, 1, 59}, {1, 0, 0},    {2, 0, 1},    {-275, -3, 15}, {123456, 1234, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    const HoursMinutes hm = ShownHours(c.h);
    EXPECT_EQ(hm.hours, c.hours);
    EXPECT_EQ(hm.minutes, c.minutes);
  }
  // A schedule entry's single: 0.35 is 0.349999994 as a single, still 35
  // hundredths and 21 minutes; halves go to even.
  EXPECT_EQ(ToHundredths(0.35f), 35);
  EXPECT_EQ(ToHundredths(2.75f), 275);
  // 12.5 and 37.5 are exact in binary, so these are true ties, and the even neighbour is below in
  // one and above in the other.
  EXPECT_EQ(ToHundredths(0.125f), 12);
  EXPECT_EQ(ToHundredths(0.375f), 38);
  EXPECT_EQ(ToHundredths(-1.5f), -150);
  // Neither a NaN nor 1e30 hours has a count of hundredths that fits an integer, so both must stop
  // with an overflow error instead of being converted.
  EXPECT_RUN_ERROR(ToHundredths(std::numeric_limits<float>::quiet_NaN()), err::kOverflow);
  EXPECT_RUN_ERROR(ToHundredths(1e30f), err::kOverflow);
}

// The division keeps the last digit as a decimal: 12341 is shown as 1234.1, while 10010 becomes a
// whole 1001. An infinite value raises the overflow error.
TEST(ScheduleHours, JobNumbersAreShownDividedByTen) {
  EXPECT_EQ(ShownJobNumber(12341).value(), 1234.1f);
  EXPECT_EQ(ShownJobNumber(10010).value(), 1001.0f);
  EXPECT_RUN_ERROR(ShownJobNumber(std::numeric_limits<float>::infinity()), err::kOverflow);
}

}  // namespace
}  // namespace torvane::schedule
