// The 19 periods of a calculated schedule: the first 14 days one by one,
// then five longer spans.  Each has a date in the capacity file (the day it
// starts), a number of days (the customer schedule's days to completion)
// and a label for the headings and the period chooser.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "schedule/schedule_files.h"

namespace torvane::schedule {

// periodDays(p), p = 1..19 (else error 9): 1 to 14, then 21, 28, 42, 56, 146.
int PeriodDays(int period, Location where = Location::Here());

// A YYYYMMDD text read as the numbers of its characters 1-4, 5-6 and 7-8
// (each part's leading number, 0 when it has none).  A month outside 1..12
// is error 9: it indexes the month tables.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
CalendarDate ParseScheduleDate(std::string_view yyyymmdd, Location where = Location::Here());

// Days from 31 December 1982 to the date (1 January 1983 is day 1) by the
// Gregorian calendar; a day beyond its month's length counts on into the
// next months.
std::int64_t DayCount(const CalendarDate& date);
// The weekday of a day count: 1 Monday to 7 Sunday.
int WeekdayOf(std::int64_t dayCount);

// Labels 1..19 (element 0 empty) from the calculated date: "MONDAY JAN 5"
// for periods 1-14, "JAN 19 THRU JAN 26" for 15-19.
using PeriodLabels = std::array<std::string, kPeriods + 1>;
PeriodLabels BuildPeriodLabels(std::string_view calculatedDate, Location where = Location::Here());

// A YYYYMMDD text as "MM-DD-YYYY".
std::string MonthDayYear(std::string_view yyyymmdd);

}  // namespace torvane::schedule
