// The texts ROSTER builds from a customer record: the list line, the
// telephone, the label's city line and the two label forms, and the
// inactive-account test.  Pure functions of the record, so the printouts'
// layout can be checked without a report channel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"
#include "shared/customer_record.h"

namespace torvane::customers {

// 7 characters as ddd-dddd, 10 as ddd-ddd-dddd, any other length as given.
std::string FormatPhone(std::string_view trimmedPhone);

// One customer of the list, as one print item: code, name and street, then
// city, state and zip, telephone and attention at their columns for the
// line width (132 on paper; 80 on the console, where the item spans two
// screen lines).  Built in `line`, whose storage a list reuses.
void CustomerListLine(const shared::CustomerRecord& customer, int width, std::string& line);

// The label's city line: the trimmed city and state, two blanks and the zip
// by its trimmed length (6 as "ddd ddd", 7 as it is, otherwise its first 5,
// and "-" with the last 4 when it has 9).
std::string LabelCityLine(const shared::CustomerRecord& customer);

// The six lines of a label for all or inactive accounts (attention fifth,
// the street with a trailing blank).
// Built in `label`, whose storage the labels' run reuses.
void AccountLabel(const shared::CustomerRecord& customer, std::vector<std::string>& label);
// The six lines of a label for one customer (attention second).
std::vector<std::string> CustomerLabel(const shared::CustomerRecord& customer);

// `cutoff` is YYMMDD, not empty.  Inactive: balance 0 and both activity
// dates (MMDDYY) before the cut-off.  Dates compare as full dates, two-digit
// years 69 to 99 read as 19xx and 00 to 68 as 20xx; a date or cut-off whose
// year is not two digits (a blank date) compares as its text, so a blank
// date is before any cut-off of digits.
bool IsInactiveAccount(const shared::CustomerRecord& customer, std::string_view cutoff);

// MMDDYY (or any 6 characters) rearranged as YYMMDD.
std::string YearFirst(std::string_view mmddyy);

}  // namespace torvane::customers
