// The texts of the list and labels and the inactive-account test.
#include "customers/roster_text.h"

#include <gtest/gtest.h>

namespace torvane::customers {
namespace {

// Builds a record the way the file holds it, with the city blank-filled and the zip code padded to
// 9, so the functions under test have to cope with trailing blanks. Both dates are given as
// MMDDYY.
shared::CustomerRecord Record(std::string zip, double balance, std::string date1,
                              std::string date2) {
  shared::CustomerRecord r;
  r.cityState = "AUSTIN, TX                ";
  r.zipCode = PadTo(std::move(zip), 9);
  r.balance = balance;
  r.activityDate1 = std::move(date1);
  r.activityDate2 = std::move(date2);
  return r;
}

TEST(RosterText, PhonesAndZipCodesByLength) {
  EXPECT_EQ(FormatPhone("5550199"), "555-0199");
  EXPECT_EQ(FormatPhone("2175550100"), "217-555-0100");
  EXPECT_EQ(FormatPhone("55512"), "55512");
  EXPECT_EQ(FormatPhone(""), "");
  // Nine characters split 5-4 and six split 3-3. Eight keep only the first five, while five and
  // seven stay as they are. An empty zip code still leaves the two blanks after the state.
  const std::pair<const char*, const char*> zips[] = {{"787011234", "AUSTIN, TX  78701-1234"},
                                                      {"K1A0B1", "AUSTIN, TX  K1A 0B1"},
                                                      {"SW1A1AA", "AUSTIN, TX  SW1A1AA"},
                                                      {"78701", "AUSTIN, TX  78701"},
                                                      {"7870112", "AUSTIN, TX  7870112"},
                                                      {"78701123", "AUSTIN, TX  78701"},
                                                      {"", "AUSTIN, TX  "}};
  for (const auto& [zip, line] : zips) {
    EXPECT_EQ(LabelCityLine(Record(zip, 0, "", "")), line) << zip;
  }
}

TEST(RosterText, InactiveAccountsAgainstACutOffAsFullDates) {
  // An account is inactive only with a zero balance and both dates strictly before the cut-off; a
  // blank date counts as before it. The years need their century: 010100 turned round is 000101,
  // which as plain text would sort before 950101 although 2000 comes after 1995.
  struct Case {
    double balance;
    const char* date1;
    const char* date2;
    const char* cutoff;  // YYMMDD
    bool inactive;
  } cases[] = {
      {0, "123194", "060194", "950101", true},   // both before
      {0, "010195", "060194", "950101", false},  // on the cut-off
      {0, "123194", "020295", "950101", false},  // after
      {0.01, "123194", "060194", "950101", false},
      {0, "      ", "      ", "950101", true},   // blank dates
      {0, "123199", "060198", "250101", true},   // 1999 before 2025
      {0, "010100", "060194", "950101", false},  // 2000 after 1995
      {0, "030125", "060194", "250101", false},  // March 2025 after January 2025
      {0, "123124", "060194", "250101", true},   // December 2024 before January 2025
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInactiveAccount(Record("", c.balance, c.date1, c.date2), c.cutoff), c.inactive)
        << c.date1 << " " << c.date2 << " " << c.cutoff;
  }
  // Month, day, year becomes year, month, day: 12 31 25 gives 25 12 31, still without a century.
  EXPECT_EQ(YearFirst("123125"), "251231");
}

}  // namespace
}  // namespace torvane::customers
