/*
 * Turns a customer record into the list line and the two label forms, and decides whether an
 * account is inactive. Both labels share LabelCityLine and AttentionLine and differ in line order
 * and trimming. The inactive test puts the year of each activity date first and adds the century
 * before comparing, so that dates on either side of 2000 sort correctly.
 */
#include "customers/roster_text.h"

#include "runtime/text.h"

namespace torvane::customers {

namespace {

const std::string kBlankAttention(20, ' ');

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// YYMMDD with the century put in front, when the year is two digits.
bool FullDate(std::string_view yymmdd, std::string& out) {
  if (yymmdd.size() < 2 || !IsDigit(yymmdd[0]) || !IsDigit(yymmdd[1])) return false;
  const int year = (yymmdd[0] - '0') * 10 + (yymmdd[1] - '0');
  // "991231" becomes "19991231" and "050101" becomes "20050101"; without the century the later
  // date would sort first.
  out = (year >= 69 ? "19" : "20") + std::string(yymmdd);
  return true;
}

// Whether an activity date (MMDDYY) lies on or after the cut-off (YYMMDD).
bool ActiveSince(std::string_view activity, std::string_view cutoff) {
  // An activity date of "010105" becomes "050101", then "20050101", which is on or after a cut-off
  // of "991231". If either date lacks a numeric year, both are compared without a century.
  const std::string date = YearFirst(activity);
  std::string fullDate;
  std::string fullCutoff;
  if (FullDate(date, fullDate) && FullDate(cutoff, fullCutoff)) {
    return CompareText(fullDate, fullCutoff) >= 0;
  }
  return CompareText(date, cutoff) >= 0;
}

std::string AttentionLine(const shared::CustomerRecord& customer) {
  // An attention that does not sort after 20 blanks counts as none; the single blank returned
  // keeps the label at six lines.
  if (CompareText(customer.attention, kBlankAttention) > 0) return "ATTN: " + customer.attention;
  return " ";
}

}  // namespace

namespace {

// The telephone as FormatPhone shows it, added to `out`.
void AppendPhone(std::string& out, std::string_view p) {
  // The length alone picks the form, so the caller trims first: "1234567" with three trailing
  // blanks would count as 10 characters and be split as "123-456-7".
  if (p.size() == 7) {
    out.append(p.substr(0, 3)).append("-").append(p.substr(3));
  } else if (p.size() == 10) {
    out.append(p.substr(0, 3)).append("-").append(p.substr(3, 3)).append("-").append(p.substr(6));
  } else {
    out.append(p);
  }
}

}  // namespace

std::string FormatPhone(std::string_view phone) {
  std::string shown;
  AppendPhone(shown, phone);
  return shown;
}

void CustomerListLine(const shared::CustomerRecord& customer, int width, std::string& line) {
  const bool console = width == 80;
  // Only ever adds blanks: text already past the column is kept whole and pushes the rest to the
  // right.
  const auto padTo = [&line](std::size_t column) {
    if (line.size() < column) line.append(column - line.size(), ' ');
  };
  line.clear();
  line.append(customer.customerCode).append(" ").append(customer.customerName).append(" ");
  line.append(customer.street).append(" ");
  if (console) padTo(80);
  line.append(TrimRightView(customer.cityState)).append("  ").append(customer.zipCode);
  // On the console, columns 120 and 138 fall 40 and 58 characters into the second screen line. On
  // paper a 12-character telephone from 98 ends one blank before the attention at 111.
  padTo(console ? 120 : 98);
  AppendPhone(line, TrimRightView(customer.phone));
  padTo(console ? 138 : 111);
  line.append(customer.attention);
}

std::string LabelCityLine(const shared::CustomerRecord& customer) {
  const std::string zip = TrimRight(customer.zipCode);
  std::string shown;
  if (zip.size() == 6) {
    shown = zip.substr(0, 3) + " " + zip.substr(3);
  } else if (zip.size() == 7) {
    shown = zip;
  } else {
    // A zip of 9 such as "123456789" gives "12345-6789"; one of 8 loses its last three characters,
    // and one shorter than 5 is shown whole.
    shown = zip.substr(0, 5);
    if (zip.size() == 9) shown += "-" + zip.substr(5);
  }
  return TrimRight(customer.cityState) + "  " + shown;
}

void AccountLabel(const shared::CustomerRecord& customer, std::vector<std::string>& label) {
  label.resize(6);
  label[0] = customer.customerName;
  label[1].assign(TrimRightView(customer.street)).append(" ");
  label[2] = LabelCityLine(customer);
  label[3] = " ";
  label[4] = AttentionLine(customer);
  label[5] = " ";
}

std::vector<std::string> CustomerLabel(const shared::CustomerRecord& customer) {
  return {TrimRight(customer.customerName),
          AttentionLine(customer),
          TrimRight(customer.street),
          LabelCityLine(customer),
          " ",
          " "};
}

std::string YearFirst(std::string_view mmddyy) {
  const std::string d(mmddyy);
  if (d.size() < 6) return d;
  return d.substr(4, 2) + d.substr(0, 4);
}

bool IsInactiveAccount(const shared::CustomerRecord& customer, std::string_view cutoff) {
  // Any balance other than 0, a credit included, keeps the account active whatever its dates.
  if (customer.balance != 0) return false;
  return !ActiveSince(customer.activityDate1, cutoff) &&
         !ActiveSince(customer.activityDate2, cutoff);
}

}  // namespace torvane::customers
