#include "schedule/schedule_periods.h"

#include <algorithm>

#include "runtime/number_from_text.h"
#include "runtime/plain_number.h"

namespace torvane::schedule {

namespace {

constexpr std::array<int, kPeriods> kPeriodDays = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                   11, 12, 13, 14, 21, 28, 42, 56, 146};
constexpr std::string_view kMonthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "MONDAY ", "TUESDAY ", "WEDNESDAY ", "THURSDAY ", "FRIDAY ", "SATURDAY ", "SUNDAY "};
// Days added to a span's first day to give its last (labels 15 to 19).
constexpr std::array<int, 5> kSpanDays = {7, 7, 30, 30, 90};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[static_cast<std::size_t>(month - 1)];
}

// Days from 1 March of year 0 (proleptic Gregorian) to year/month/1.
std::int64_t DaysToFirstOfMonth(std::int64_t year, int month) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

// The day number of a label: a leading blank (or "-"), no trailing blank.
std::string DayText(int day) { return SingleText(Single(static_cast<double>(day))); }

std::string MonthName(int month) {
  return std::string(kMonthNames.substr(static_cast<std::size_t>(3 * month - 3), 3));
}

// Takes whole month lengths off a day beyond its month, advancing the
// month (and after December the year), until the day fits.
void Normalise(CalendarDate& d) {
  while (d.day > MonthLength(d.year, d.month)) {
    d.day -= MonthLength(d.year, d.month);
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
}

std::string MonthAndDay(CalendarDate d) {
  Normalise(d);
  return MonthName(d.month) + DayText(d.day);
}

int PartNumber(std::string_view text, std::size_t from, std::size_t width, Location where) {
  const double value = NumberFromText(text.substr(std::min(from, text.size()), width), where);
  // Four characters can still spell "9E99": a part no date can have stops
  // here rather than counting days past any calendar.
  if (!(value > -10000 && value < 10000)) Raise(err::kOverflow, where, "date part");
  return static_cast<int>(value);
}

}  // namespace

int PeriodDays(int period, Location where) {
  return kPeriodDays[static_cast<std::size_t>(CheckedIndex(period, 1, kPeriods, where) - 1)];
}

CalendarDate ParseScheduleDate(std::string_view yyyymmdd, Location where) {
  CalendarDate d;
  d.year = PartNumber(yyyymmdd, 0, 4, where);
  d.month = CheckedIndex(PartNumber(yyyymmdd, 4, 2, where), 1, 12, where);
  d.day = PartNumber(yyyymmdd, 6, 2, where);
  return d;
}

std::int64_t DayCount(const CalendarDate& date) {
  return DaysToFirstOfMonth(date.year, date.month) + date.day - 1 -
         (DaysToFirstOfMonth(1982, 12) + 30);
}

int WeekdayOf(std::int64_t dayCount) {
  // w = D - 7 INT(D / 7) + 1 picks a digit of "5671234": day 1 (1 January
  // 1983) was a Saturday.
  constexpr std::string_view kDigits = "5671234";
  std::int64_t w = dayCount % 7;
  if (w < 0) w += 7;
  return kDigits[static_cast<std::size_t>(w)] - '0';
}

PeriodLabels BuildPeriodLabels(std::string_view calculatedDate, Location where) {
  PeriodLabels labels;
  CalendarDate d = ParseScheduleDate(calculatedDate, where);
  int weekday = WeekdayOf(DayCount(d));
  for (int p = 1; p <= 14; ++p) {
    Normalise(d);
    labels[static_cast<std::size_t>(p)] =
        std::string(kWeekdayNames[static_cast<std::size_t>(weekday - 1)]) + MonthAndDay(d);
    ++d.day;
    weekday = weekday % 7 + 1;
  }
  for (int p = 15; p <= kPeriods; ++p) {
    Normalise(d);
    CalendarDate last = d;
    last.day += kSpanDays[static_cast<std::size_t>(p - 15)];
    Normalise(last);
    labels[static_cast<std::size_t>(p)] = MonthAndDay(d) + " THRU " + MonthAndDay(last);
    d = last;
    ++d.day;
  }
  return labels;
}

std::string MonthDayYear(std::string_view yyyymmdd) {
  const std::string s(yyyymmdd);
  auto part = [&s](std::size_t from, std::size_t width) {
    return from < s.size() ? s.substr(from, width) : std::string();
  };
  return part(4, 2) + "-" + part(6, 2) + "-" + part(0, 4);
}

}  // namespace torvane::schedule
