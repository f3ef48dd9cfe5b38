// The history sort: the keys, the order, and JHSORT.EST's bytes, from
// archives built by the fixture builders.
#include "documents/history_sort.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <set>

#include "documents/programs/oldjobs.h"
#include "oldjobs_test_util.h"
#include "platform/path_resolver.h"
#include "support/run_error.h"

namespace torvane::testing {
namespace {

using documents::HistorySortPlan;
using documents::HistorySortResult;

// The test's own encoding of a JHSORT.EST record: the single, then the text.
ByteFile SortRecord(float number, const std::string& text) {
  return RecordBuilder(19, ' ').Single(0, number).Text(4, text, 15).bytes();
}

struct Expected {
  float record;
  std::string key;  // its first 15 characters are stored
};
ByteFile SortFileOf(const std::vector<Expected>& entries) {
  std::vector<ByteFile> records{SortRecord(static_cast<float>(entries.size() + 1), "")};
  for (const Expected& e : entries) records.push_back(SortRecord(e.record, e.key.substr(0, 15)));
  return Concat(records);
}

std::string Hex(const ByteFile& bytes, std::size_t from, std::size_t count) {
  std::string out;
  char two[4];
  for (std::size_t i = from; i < from + count; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes.at(i));
    if (!out.empty()) out += ' ';
    out += two;
  }
  return out;
}

HistoryPartRow Part(float number, std::string code, std::string date) {
  HistoryPartRow r;
  r.jobNumber = number;
  r.quoteNumber = number;
  r.customerCode = std::move(code);
  r.entryDate = std::move(date);
  return r;
}

// The seven parts: one number on three dates, a negative number, a number
// of eight digits, a fraction, a blank code, a code byte above 127, and
// two parts with equal customer keys.
std::vector<HistoryPartRow> SevenParts() {
  return {Part(1234, "ZENITH", "03-02-24"),
          Part(87, "ACME", "01-15-24"),
          Part(1234, "ACME", "12-30-23"),
          Part(-56, "BAKER", "05-05-24"),
          Part(12345678,
               "\x90"
               "COLE",
               "06-01-24"),
          Part(2.5f, "", "02-10-24"),
          Part(1234, "ZENITH", "01-20-24")};
}

class HistorySort : public OldjobsTest {
 protected:
  HistorySort() : files_(t.session().platform()) {}

  std::optional<HistorySortResult> Sort(const documents::ArchiveKind& archive, int offset,
                                        int length) {
    const int numberAt = &archive == &documents::kQuoteArchive ? 36 : 32;
    return documents::SortHistory(files_, "T:\\" + std::string(archive.fileName), "T:\\",
                                  HistorySortPlan{&archive, offset, length, numberAt});
  }
  std::optional<HistorySortResult> ByNumber() { return Sort(documents::kHistoryFile, 32, 4); }
  std::optional<HistorySortResult> ByCustomer() { return Sort(documents::kHistoryFile, 1, 9); }

  // Nothing but the archive and JHSORT.EST: no work file, no temporary.
  void ExpectNoWorkFiles() {
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "HSTFILE.EST" || name == "QTFILE.EST" || name == "JHSORT.EST") << name;
    }
  }

  PathResolver files_;
};

TEST(HistoryNumberText, WholeNumbersToNineDigitsFractionsAndLargerAsTheirPlainForm) {
  const std::pair<float, const char*> cases[] = {
      {1234, "000001234"},      {-1234, "000001234"},    {0, "000000000"},
      {9999999, "009999999"},   {12345678, "012345678"}, {123456792, "123456792"},
      {-12345678, "012345678"}, {2.5f, "0000002.5"},     {0.5f, "0000000.5"},
      {1e9f, "00001E+09"},      {1.5e10f, "001.5E+10"},  {1e-8f, "00001E-08"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(documents::HistoryNumberText(number), text) << number;
  }
  EXPECT_RUN_ERROR(documents::HistoryNumberText(std::numeric_limits<float>::quiet_NaN()),
                   err::kOverflow);
}

TEST(HistorySortKey, NumberOrderAddsTheEntryDateYearFirstCustomerOrderPutsTheCodeFirst) {
  HistoryPartRow row = Part(1234, "ACME", "12-30-23");
  row.quoteNumber = 77;
  const ByteFile header = HistoryPartBytes(row);
  EXPECT_EQ(documents::HistorySortKey(header, {&documents::kHistoryFile, 32, 4, 32}),
            "000001234231230");
  EXPECT_EQ(documents::HistorySortKey(header, {&documents::kQuoteArchive, 36, 4, 36}),
            "000000077231230");
  EXPECT_EQ(documents::HistorySortKey(header, {&documents::kHistoryFile, 1, 9, 32}),
            "ACME     000001234");
  EXPECT_EQ(documents::HistorySortKey(header, {&documents::kQuoteArchive, 1, 9, 36}),
            "ACME     000000077");
}

TEST_F(HistorySort, SevenPartsInNumberOrderAndInCustomerOrder) {
  WriteHistory(SevenParts());
  ASSERT_TRUE(ByNumber());
  const ByteFile byNumber = SortFile();
  EXPECT_EQ(byNumber, SortFileOf({{41, "000000056240505"},
                                  {15, "000000087240115"},
                                  {67, "0000002.5240210"},
                                  {28, "000001234231230"},
                                  {80, "000001234240120"},
                                  {2, "000001234240302"},
                                  {54, "012345678240601"}}));
  // Written out by hand: the count 8 and blanks, the first entry.
  EXPECT_EQ(Hex(byNumber, 0, 38),
            "00 00 00 41 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
            "00 00 24 42 30 30 30 30 30 30 30 35 36 32 34 30 35 30 35");

  ASSERT_TRUE(ByCustomer());
  // A blank code first, a code byte above 127 after "ZENITH"; ZENITH's two
  // equal keys in archive order.
  EXPECT_EQ(SortFile(), SortFileOf({{67, "         0000002.5"},
                                    {15, "ACME     000000087"},
                                    {28, "ACME     000001234"},
                                    {41, "BAKER    000000056"},
                                    {2, "ZENITH   000001234"},
                                    {80, "ZENITH   000001234"},
                                    {54,
                                     "\x90"
                                     "COLE    012345678"}}));
  ExpectNoWorkFiles();
}

TEST_F(HistorySort, TheResultInMemoryHoldsTheWholeKeysInFileOrder) {
  WriteHistory(SevenParts());
  const auto sorted = ByCustomer();
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->count(), 8.0f);
  ASSERT_EQ(sorted->entries.size(), 7u);
  EXPECT_EQ(sorted->entries.front().key, "         0000002.5");
  EXPECT_EQ(sorted->entries.front().recordNumber, 67);
  EXPECT_EQ(sorted->entries.back().key,
            "\x90"
            "COLE    012345678");
}

TEST_F(HistorySort, QuotesSortByTheirQuoteNumberInBlocksOfTen) {
  std::vector<HistoryPartRow> parts = SevenParts();
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i].jobNumber = static_cast<float>(5000 - i);  // not the key
  WriteQuotes(parts);
  ASSERT_TRUE(Sort(documents::kQuoteArchive, 36, 4));
  EXPECT_EQ(SortFile(), SortFileOf({{32, "000000056240505"},
                                    {12, "000000087240115"},
                                    {52, "0000002.5240210"},
                                    {22, "000001234231230"},
                                    {62, "000001234240120"},
                                    {2, "000001234240302"},
                                    {42, "012345678240601"}}));
}

TEST_F(HistorySort, FiveHundredAndFiveHundredAndOneParts) {
  for (int n : {500, 501}) {
    std::vector<HistoryPartRow> parts;
    for (int i = 0; i < n; ++i) parts.push_back(Part(static_cast<float>(n - i), "C", "01-01-24"));
    WriteHistory(parts);
    ASSERT_TRUE(ByNumber());
    std::vector<Expected> expected;
    char key[16];
    for (int i = n - 1; i >= 0; --i) {
      std::snprintf(key, sizeof key, "%09d240101", n - i);
      expected.push_back({static_cast<float>(2 + 13 * i), key});
    }
    EXPECT_EQ(SortFile(), SortFileOf(expected)) << n;
  }
  ExpectNoWorkFiles();
}

// Run files that keep 15 characters would tie CUST's 1234 and 1239 and
// put the later run first; the whole key keeps them in number order.
TEST_F(HistorySort, OneCustomersNumbersSharingSixDigitsStayInOrderAcrossFiveHundredParts) {
  std::vector<HistoryPartRow> parts;
  for (int i = 0; i < 600; ++i) parts.push_back(Part(static_cast<float>(i), "OTHER", "01-01-24"));
  parts[10] = Part(1234, "CUST", "01-01-24");
  parts[550] = Part(1239, "CUST", "01-01-24");
  WriteHistory(parts);
  const auto sorted = ByCustomer();
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->entries[0].recordNumber, 2 + 13 * 10);
  EXPECT_EQ(sorted->entries[1].recordNumber, 2 + 13 * 550);
  const ByteFile file = SortFile();
  EXPECT_EQ(ByteFile(file.begin() + 19, file.begin() + 57),
            Concat({SortRecord(132, "CUST     000001"), SortRecord(7152, "CUST     000001")}));
}

TEST_F(HistorySort, HeadersOfOneBelowOneNotANumberAndBeyondTheFile) {
  // 1: no parts, a JHSORT.EST of its count alone.
  WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes({}, kHistoryBlock, 1.0f));
  auto sorted = ByNumber();
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->count(), 1.0f);
  EXPECT_EQ(SortFile(), SortRecord(1, ""));

  // Below 1, not a number, infinite, an empty or a missing file: nothing
  // to sort, JHSORT.EST as it was.
  for (float header : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
    WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes(SevenParts(), kHistoryBlock, header));
    EXPECT_FALSE(ByNumber()) << header;
  }
  WriteByteFile(dir() / "HSTFILE.EST", {});
  EXPECT_FALSE(ByNumber());
  std::filesystem::remove(dir() / "HSTFILE.EST");
  EXPECT_FALSE(ByNumber());
  EXPECT_FALSE(std::filesystem::exists(dir() / "HSTFILE.EST"));
  EXPECT_EQ(SortFile(), SortRecord(1, ""));

  // Beyond the file: the parts the file holds, as a sound header lists them.
  WriteHistory(SevenParts());
  ASSERT_TRUE(ByNumber());
  const ByteFile sound = SortFile();
  WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes(SevenParts(), kHistoryBlock, 1e6f));
  ASSERT_TRUE(ByNumber());
  EXPECT_EQ(SortFile(), sound);
  // A header short of a whole block leaves that part out, as INT(L / B)
  // counts.
  WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes(SevenParts(), kHistoryBlock, 90.0f));
  sorted = ByNumber();
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->entries.size(), 6u);
}

TEST_F(HistorySort, AStaleLongerSortFileIsReplacedWhole) {
  WriteByteFile(dir() / "JHSORT.EST", ByteFile(19 * 40, 0xEE));
  WriteHistory({Part(3, "A", "01-01-24"), Part(1, "B", "01-01-24")});
  ASSERT_TRUE(ByNumber());
  EXPECT_EQ(SortFile(), SortFileOf({{15, "000000001240101"}, {2, "000000003240101"}}));
  ExpectNoWorkFiles();
}

TEST_F(HistorySort, AFailureBeforeTheRenameLeavesTheOldFileAsItWas) {
  const ByteFile old(19 * 3, 0x5A);
  WriteByteFile(dir() / "JHSORT.EST", old);
  std::vector<HistoryPartRow> parts(200, Part(7, "X", "01-01-24"));
  WriteHistory(parts);
  // Files may grow to 1000 bytes: the new JHSORT.EST (201 x 19) cannot be
  // written whole.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = RunErrorNumber([&] { ByNumber(); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, err::kDiskFull);
  EXPECT_EQ(SortFile(), old);
  ExpectNoWorkFiles();
}

// The order of a literal model of the run sort (Shell sort with gaps
// INT(gap / 3) + 1), over keys the test builds itself.  The model is not
// stable, so only the keys' order is compared, and record numbers where a
// key is unique.
std::vector<Expected> ShellSortModel(std::vector<Expected> run) {
  const int n = static_cast<int>(run.size());
  if (n <= 1) return run;
  auto at = [&](int i) -> Expected& { return run[static_cast<std::size_t>(i - 1)]; };
  int gap = n;
  do {
    gap = gap / 3 + 1;
    for (int i = 1; i <= n - gap; ++i) {
      if (!(at(i + gap).key > at(i).key)) {
        const Expected held = at(i + gap);
        int j = i;
        do {
          at(j + gap) = at(j);
          j -= gap;
        } while (j > 0 && at(j).key > held.key);
        at(j + gap) = held;
      }
    }
  } while (gap > 1);
  return run;
}

TEST_F(HistorySort, UpToFiveHundredPartsInTheOrderOfTheRunSort) {
  std::mt19937 random(20240315);
  for (int n : {1, 2, 3, 17, 250, 499, 500}) {
    std::vector<HistoryPartRow> parts;
    std::vector<Expected> model;
    for (int i = 0; i < n; ++i) {
      const int number = static_cast<int>(random() % 400);
      const int month = static_cast<int>(random() % 12) + 1;
      char date[9], key[16];
      std::snprintf(date, sizeof date, "%02d-15-%02d", month, static_cast<int>(random() % 3) + 22);
      std::snprintf(key, sizeof key, "%09d%c%c%c%c15", number, date[6], date[7], date[0], date[1]);
      parts.push_back(Part(static_cast<float>(number), "C", date));
      model.push_back({static_cast<float>(2 + 13 * i), key});
    }
    WriteHistory(parts);
    const auto sorted = ByNumber();
    ASSERT_TRUE(sorted);
    model = ShellSortModel(model);
    std::multiset<std::string> keys;
    for (const Expected& e : model) keys.insert(e.key);
    ASSERT_EQ(sorted->entries.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
      EXPECT_EQ(sorted->entries[i].key, model[i].key) << n << " at " << i;
      if (keys.count(model[i].key) == 1) {
        EXPECT_EQ(sorted->entries[i].recordNumber, static_cast<std::int64_t>(model[i].record));
      }
    }
  }
}

}  // namespace
}  // namespace torvane::testing
