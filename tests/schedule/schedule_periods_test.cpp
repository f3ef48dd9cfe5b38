// The periods of a calculated schedule: their days to completion, the day
// count and weekday of the calculated date, and the labels built from it.
#include "schedule/schedule_periods.h"

#include <gtest/gtest.h>

#include "support/run_error.h"

namespace torvane::schedule {
namespace {

// These days are a table of their own, not the length of the label spans: from period 14 to 15
// they step by 7, though the label of period 15 covers 8 days. Periods outside 1..19 raise the
// subscript error.
TEST(SchedulePeriods, DaysToCompletionOfEachPeriod) {
  const int want[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 21, 28, 42, 56, 146};
  for (int p = 1; p <= 19; ++p) EXPECT_EQ(PeriodDays(p), want[p - 1]) << p;
  EXPECT_RUN_ERROR(PeriodDays(0), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(PeriodDays(20), err::kSubscriptOutOfRange);
}

// Day 1 is 1 January 1983, and earlier dates go to zero and below. The weekday must still come out
// as 1..7 there: day -30 is a Wednesday, where C++'s % on a negative number would give a negative
// remainder.
TEST(SchedulePeriods, DayCountAndWeekday) {
  const struct {
    const char* date;
    std::int64_t days;
    int weekday;  // 1 Monday .. 7 Sunday
  } cases[] = {
      {"19830101", 1, 6},     {"19821231", 0, 5},    {"19870105", 1466, 1}, {"20261221", 16061, 1},
      {"20240215", 15021, 4}, {"20000229", 6269, 2}, {"19821201", -30, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const std::int64_t d = DayCount(ParseScheduleDate(c.date));
    EXPECT_EQ(d, c.days);
    EXPECT_EQ(WeekdayOf(d), c.weekday);
  }
}

// Periods 1 to 14 are single days with a weekday; 15 to 19 are spans of 8, 8, 31, 31 and 91 days,
// both ends included. Each span starts the day after the previous one ends.
TEST(SchedulePeriods, LabelsFromTheCalculatedDate) {
  const struct {
    const char* date;
    std::vector<std::string> labels;  // 1..19
  } cases[] = {
      {"19870105",
       {"MONDAY JAN 5", "TUESDAY JAN 6", "WEDNESDAY JAN 7", "THURSDAY JAN 8", "FRIDAY JAN 9",
        "SATURDAY JAN 10", "SUNDAY JAN 11", "MONDAY JAN 12", "TUESDAY JAN 13", "WEDNESDAY JAN 14",
        "THURSDAY JAN 15", "FRIDAY JAN 16", "SATURDAY JAN 17", "SUNDAY JAN 18",
        "JAN 19 THRU JAN 26", "JAN 27 THRU FEB 3", "FEB 4 THRU MAR 6", "MAR 7 THRU APR 6",
        "APR 7 THRU JUL 6"}},
      // Across the new year: label 12 is the first of January.
      {"20261221",
       {"MONDAY DEC 21", "TUESDAY DEC 22", "WEDNESDAY DEC 23", "THURSDAY DEC 24", "FRIDAY DEC 25",
        "SATURDAY DEC 26", "SUNDAY DEC 27", "MONDAY DEC 28", "TUESDAY DEC 29", "WEDNESDAY DEC 30",
        "THURSDAY DEC 31", "FRIDAY JAN 1", "SATURDAY JAN 2", "SUNDAY JAN 3", "JAN 4 THRU JAN 11",
        "JAN 12 THRU JAN 19", "JAN 20 THRU FEB 19", "FEB 20 THRU MAR 22", "MAR 23 THRU JUN 21"}},
      // A leap year: the spans count 29 February.
      {"20240215",
       {"THURSDAY FEB 15", "FRIDAY FEB 16", "SATURDAY FEB 17", "SUNDAY FEB 18", "MONDAY FEB 19",
        "TUESDAY FEB 20", "WEDNESDAY FEB 21", "THURSDAY FEB 22", "FRIDAY FEB 23", "SATURDAY FEB 24",
        "SUNDAY FEB 25", "MONDAY FEB 26", "TUESDAY FEB 27", "WEDNESDAY FEB 28", "FEB 29 THRU MAR 7",
        "MAR 8 THRU MAR 15", "MAR 16 THRU APR 15", "APR 16 THRU MAY 16", "MAY 17 THRU AUG 15"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const PeriodLabels labels = BuildPeriodLabels(c.date);
    // The built labels are indexed by period with element 0 left empty, while the expected list
    // starts at 0, hence the p - 1 below.
    EXPECT_EQ(labels[0], "");
    for (int p = 1; p <= 19; ++p)
      EXPECT_EQ(labels[static_cast<std::size_t>(p)], c.labels[static_cast<std::size_t>(p - 1)])
          << "label " << p;
  }
}

// A month of 13, letters and NUL bytes all end in the subscript error. In the last case the month
// is valid, but the year 9E99 reads as a number with an exponent, too large, and overflows
// instead. The NULs need the counted string constructor, as a literal would end at the first one.
TEST(SchedulePeriods, ADateWithNoMonthStopsWithError9) {
  EXPECT_RUN_ERROR(BuildPeriodLabels("20241301"), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(BuildPeriodLabels("2024XX01"), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(BuildPeriodLabels(std::string(8, '\0')), err::kSubscriptOutOfRange);
  EXPECT_RUN_ERROR(BuildPeriodLabels("9E990101"), err::kOverflow);
}

// The year keeps its four digits here, unlike the two-digit years in the due dates of the job
// parts.
TEST(SchedulePeriods, TheCalculatedDateAsMonthDayYear) {
  EXPECT_EQ(MonthDayYear("20240311"), "03-11-2024");
  EXPECT_EQ(MonthDayYear("19870105"), "01-05-1987");
}

}  // namespace
}  // namespace torvane::schedule
