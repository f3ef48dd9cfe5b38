#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lookup_screens.h"
#include "platform/record_file.h"
#include "runtime/text.h"
#include "shared/customer_files.h"
#include "shared/key_browser.h"
#include "support/customer_fixtures.h"

namespace torvane::shared {
namespace {

using testing::CustomerRow;
using testing::KeyRow;
using testing::kF1;
using testing::kF2;
using testing::kF3;
using testing::ListLines;

// Seventeen customers in name order, customer n in record n + 1.
const std::vector<std::string> kNames = {
    "ADAMS ART SUPPLY", "BAKER & SONS",     "CARTER INSURANCE",    "DELTA DENTAL",
    "EAGLE ROOFING",    "FOX VALLEY BANK",  "GRANT HIGH SCHOOL",   "HARBOR MARINE",
    "IRIS FLORIST",     "JONES LAW OFFICE", "KING LUMBER",         "LAKE CHURCH",
    "MAPLE CLINIC",     "SMALL PRESS CLUB", "SMITH OFFICE SUPPLY", "TOWER HOTEL",
    "VALLEY FARMS"};

std::string Code(std::size_t i) { return "C" + std::to_string(101 + i); }
std::string Zip(std::size_t i) { return std::to_string(62701 + i); }

// The line of customer i: code, a blank, name, two blanks, zip.
std::string LineOf(std::size_t i) {
  std::string code = Code(i), name = kNames[i];
  code.resize(9, ' ');
  name.resize(25, ' ');
  return code + " " + name + "  " + Zip(i);
}
std::vector<std::string> LinesOf(std::size_t from, std::size_t to) {
  std::vector<std::string> out;
  for (std::size_t i = from; i <= to; ++i) out.push_back(LineOf(i));
  return out;
}

class Browser : public testing::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    std::vector<CustomerRow> customers;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      CustomerRow r;
      r.code = Code(i);
      r.name = kNames[i];
      r.zip = Zip(i);
      customers.push_back(r);
    }
    testing::WriteByteFile(dir_ / "CUSTOMER.REC", testing::CustomerFileBytes(customers));
    // A leading blank entry (pointing at a real customer: it must still not
    // be listed), the seventeen names, then entries whose record numbers are
    // 0 and not whole: record 2 blank, 3 to 19 the names, 20 and 21 the bad
    // ones; the count is 21.
    std::vector<KeyRow> keys = {{"", 2}};
    for (std::size_t i = 0; i < kNames.size(); ++i) keys.push_back({kNames[i], double(i + 2)});
    keys.push_back({"ZZZ", 0});
    keys.push_back({"ZZZZ", 2.5});
    testing::WriteByteFile(dir_ / "CUSTAKEY.REC", testing::KeyFileBytes(29, 25, keys));
  }

  // Browses CUSTAKEY.REC as the customer lookup does by name.
  void Browse(std::string_view filter = "") {
    const RecordFile master = OpenCustomerFile(files_, "C:\\", ShareMode::kReadShared);
    BrowseKeyFile(kit_, files_, "C:\\CustAKey.REC", 29, recordNumber_, found_, {0, 9}, {9, 25},
                  {84, 9}, master, "Customer Name", 25, filter);
  }
  std::vector<std::string> Screen(std::size_t wait) const {
    return ListLines(console_.texts.at(wait));
  }

  float recordNumber_ = -1;
  int found_ = -1;
};

TEST_F(Browser, FirstScreenWindowAndHelpLines) {
  console_.AddKey(kit::kEscKey);
  Browse();
  ASSERT_EQ(console_.texts.size(), 1u);
  const std::string golden =
      " ┌────────────────────────── View by Customer Name ───────────────────────────┐\n"
      " │                                                                            │\n"
      " │                                                                            │\n"
      " │C101      ADAMS ART SUPPLY           62701                                  │\n"
      " │C102      BAKER & SONS               62702                                  │\n"
      " │C103      CARTER INSURANCE           62703                                  │\n"
      " │C104      DELTA DENTAL               62704                                  │\n"
      " │C105      EAGLE ROOFING              62705                                  │\n"
      " │C106      FOX VALLEY BANK            62706                                  │\n"
      " │C107      GRANT HIGH SCHOOL          62707                                  │\n"
      " │C108      HARBOR MARINE              62708                                  │\n"
      " │C109      IRIS FLORIST               62709                                  │\n"
      " │C110      JONES LAW OFFICE           62710                                  │\n"
      " │C111      KING LUMBER                62711                                  │\n"
      " │C112      LAKE CHURCH                62712                                  │\n"
      " │C113      MAPLE CLINIC               62713                                  │\n"
      " │C114      SMALL PRESS CLUB           62714                                  │\n"
      " │C115      SMITH OFFICE SUPPLY        62715                                  │\n"
      " │C116      TOWER HOTEL                62716                                  │\n"
      " │   ENTER=Select, F1=Next Screen, F2=Prior Screen, F3=Search, <ESC>=Exit     │\n"
      " │                                                                            │\n"
      " │         HOME=Top of Screen, END=Bottom of Screen, ↑ or ↓ to Scroll         │\n"
      " │                                                                            │\n"
      " │                                                                            │\n"
      " └────────────────────────────────────────────────────────────────────────────┘\n";
  EXPECT_EQ(console_.texts[0], golden);
  EXPECT_EQ(recordNumber_, 0);
  EXPECT_EQ(found_, 0);
  // The list's first line is chosen; the window is gone again.
  EXPECT_EQ(testing::DumpLines(console_.attributes[0])[3], "07x1 17x1 40x67 17x10 07x1");
  EXPECT_EQ(kit_.CloseTopWindow(), kit::kiterr::kNoWindowOpen);
}

TEST_F(Browser, PagesForwardAndBackBySixteenLineScreens) {
  // F1 to the second screen (its first line is the sixteenth name; the
  // entries pointing at record 0 and 2.5 are not listed), F2 back, F2 on
  // the first screen stays there, F1, F1 past the end: nothing chosen.
  console_.AddKeys({kF1, kF2, kF2, kF1, kF1});
  Browse();
  ASSERT_EQ(console_.texts.size(), 5u);
  EXPECT_EQ(Screen(0), LinesOf(0, 15));
  EXPECT_EQ(Screen(1), LinesOf(15, 16));
  EXPECT_EQ(Screen(2), LinesOf(0, 15));
  EXPECT_EQ(Screen(3), LinesOf(0, 15));
  EXPECT_EQ(Screen(4), LinesOf(15, 16));
  EXPECT_EQ(recordNumber_, 0);
  EXPECT_EQ(found_, 0);
}

TEST_F(Browser, EnterTakesTheLinesRecord) {
  console_.AddKeys({kF1, testing::kDown, kit::kEnterKey});
  Browse();
  EXPECT_EQ(recordNumber_, 18);  // VALLEY FARMS, customer 17 in record 18
  EXPECT_EQ(found_, 1);
}

TEST_F(Browser, SearchJumpsToTheFirstKeyBeginningWithTheText) {
  struct Case {
    std::string typed;
    std::size_t firstShown;  // the customer the new screen begins with
  };
  const std::vector<Case> cases = {
      {"sm", 13},     // small letters are taken as capitals: SMALL PRESS CLUB
      {"SMITH", 14},  // SMITH OFFICE SUPPLY
      {"SN", 14},     // no match: next to where it would stand
      {"B", 1},       // before the screen's end, a single letter
      {"A", 0},       // the first entry
  };
  for (const Case& c : cases) {
    console_.texts.clear();
    console_.AddKey(kF3);
    console_.Type(c.typed);
    console_.AddKeys({kit::kEnterKey, kit::kEscKey});
    Browse();
    ASSERT_GE(console_.texts.size(), 2u) << c.typed;
    EXPECT_EQ(Screen(console_.texts.size() - 1),
              LinesOf(c.firstShown, std::min<std::size_t>(c.firstShown + 15, 16)))
        << c.typed;
  }
}

TEST_F(Browser, PriorScreenAfterASearchNearTheEndIsAWholeScreen) {
  // The search for the last name starts the screen at its entry, three
  // records before the count.  F2 from there goes back fifteen records and
  // shows a full screen, not only the three records up to where the
  // search's screen would have ended had it been cut at the count.
  console_.AddKey(kF3);
  console_.Type("VALLEY");
  console_.AddKeys({kit::kEnterKey, kF2, kit::kEscKey});
  Browse();
  const std::size_t waits = console_.texts.size();
  ASSERT_GE(waits, 2u);
  EXPECT_EQ(Screen(waits - 2), LinesOf(16, 16));
  EXPECT_EQ(Screen(waits - 1), LinesOf(1, 16));
  EXPECT_EQ(found_, 0);
}

TEST_F(Browser, SearchFromALaterScreenMovesBeforeIt) {
  console_.AddKey(kF1);
  console_.AddKey(kF3);
  console_.Type("CARTER");
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  Browse();
  EXPECT_EQ(Screen(console_.texts.size() - 1), LinesOf(2, 16));
  EXPECT_EQ(recordNumber_, 4);  // the search's first line is chosen
  EXPECT_EQ(found_, 1);
}

TEST_F(Browser, SearchPromptAndField) {
  console_.AddKey(kF3);
  console_.Type("SM");
  console_.AddKeys({kit::kEnterKey, kit::kEscKey});
  Browse();
  // The wait for the third key: "SM" typed into the field at column 55.
  const std::string row21 = testing::DumpLines(console_.texts.at(3))[20];
  EXPECT_EQ(row21,
            " │ Enter Part of All of Customer Name for Search:       SM                    "
            "│");
}

TEST_F(Browser, SearchPastTheLastKeyOrEmptyText) {
  // Past the last key the screen holds only unlisted entries: nothing is
  // chosen and nothing is read past the count.
  console_.AddKey(kF3);
  console_.Type("ZZZZZ");
  console_.AddKey(kit::kEnterKey);
  Browse();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(found_, 0);
  EXPECT_EQ(recordNumber_, 0);

  // An empty search text leaves the screen where it was.
  console_.texts.clear();
  console_.AddKeys({kF1, kF3, kit::kEnterKey, kit::kEscKey});
  Browse();
  EXPECT_EQ(Screen(console_.texts.size() - 1), LinesOf(15, 16));
}

TEST_F(Browser, FilterListsOnlyMatchingFirstFields) {
  console_.AddKey(kit::kEnterKey);
  Browse("C115     ");
  EXPECT_EQ(Screen(0), LinesOf(14, 14));
  EXPECT_EQ(recordNumber_, 16);
  EXPECT_EQ(found_, 1);

  // A filter that matches nothing shows no list at all.
  console_.texts.clear();
  console_.AddKey(kit::kEscKey);
  Browse("NOSUCH   ");
  EXPECT_TRUE(console_.texts.empty());
  EXPECT_EQ(console_.KeysLeft(), 1u);
  EXPECT_EQ(found_, 0);
}

TEST_F(Browser, EmptyOrMissingIndexesChooseNothing) {
  const std::vector<std::pair<std::string, testing::ByteFile>> indexes = {
      {"missing", {}},
      {"count 1", testing::KeyFileBytes(29, 25, {})},
      {"all blank", testing::KeyFileBytes(29, 25, {{"", 2}, {"", 3}})},
  };
  for (const auto& [what, bytes] : indexes) {
    std::filesystem::remove(dir_ / "CUSTAKEY.REC");
    if (what != "missing") testing::WriteByteFile(dir_ / "CUSTAKEY.REC", bytes);
    console_.AddKey(kit::kEscKey);
    Browse();
    EXPECT_TRUE(console_.texts.empty()) << what;
    EXPECT_EQ(found_, 0) << what;
    EXPECT_EQ(recordNumber_, 0) << what;
    if (what == "missing") {
      EXPECT_FALSE(std::filesystem::exists(dir_ / "CUSTAKEY.REC"));
    }
  }
  EXPECT_EQ(console_.KeysLeft(), 3u);  // no list ever waited for a key
}

TEST_F(Browser, CountAboveTheFileIsHeldToIt) {
  // Record 1 claims 500 entries; the file holds 4 records.
  std::vector<std::uint8_t> bytes =
      testing::KeyFileBytes(29, 25, {{"", 2}, {"ADAMS ART SUPPLY", 2}, {"BAKER & SONS", 3}});
  const float claimed = 500;
  std::memcpy(bytes.data(), &claimed, 4);
  testing::WriteByteFile(dir_ / "CUSTAKEY.REC", bytes);
  console_.AddKeys({kF1});
  Browse();
  EXPECT_EQ(Screen(0), LinesOf(0, 1));
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

// Sorted keys in memory, records 2 to count; every key read is checked to
// lie inside the entries.
class MemoryEntries : public BrowseEntries {
 public:
  explicit MemoryEntries(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(keys_.size()) + 1; }
  std::optional<BrowseLine> Line(std::int32_t record) override {
    return BrowseLine{keys_.at(static_cast<std::size_t>(record - 2)), double(record)};
  }
  int CompareKey(std::int32_t record, std::string_view text) override {
    EXPECT_GE(record, 2);
    EXPECT_LE(record, Count());
    ++reads;
    const std::string& key = keys_.at(static_cast<std::size_t>(record - 2));
    return CompareText(std::string_view(key).substr(0, text.size()), text);
  }
  int reads = 0;

 private:
  std::vector<std::string> keys_;
};

TEST(SearchEntries, FindsTheFirstOfEqualKeysFromAnyScreenWithinTheEntries) {
  // Runs of equal prefixes of every length, searched from every screen.
  for (int n = 1; n <= 40; ++n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(std::string(1, char('B' + i / 7)) + char('A' + i));
    MemoryEntries entries(keys);
    const std::int32_t count = entries.Count();
    for (std::int32_t first = 2; first <= count; ++first) {
      for (char letter = 'A'; letter <= char('B' + (n - 1) / 7 + 1); ++letter) {
        const std::string text(1, letter);
        const std::int32_t at = SearchEntries(entries, first, first + 15, text);
        ASSERT_GE(at, 2);
        ASSERT_LE(at, count);
        const auto firstEqual = std::find_if(keys.begin(), keys.end(),
                                             [&](const std::string& k) { return k[0] == letter; });
        if (firstEqual != keys.end()) {
          EXPECT_EQ(at, 2 + (firstEqual - keys.begin())) << n << " " << first << " " << text;
        } else if (letter > keys.back()[0]) {
          EXPECT_EQ(at, count) << n << " " << first << " " << text;  // the last entry
        }
      }
    }
  }
}

TEST(SearchEntries, ReadsAboutALogarithmOfTheEntries) {
  std::vector<std::string> keys;
  for (int i = 0; i < 100000; ++i) keys.push_back("K" + std::to_string(100000 + i));
  MemoryEntries entries(keys);
  EXPECT_EQ(SearchEntries(entries, 2, 17, "K1712"), 2 + 71200);
  EXPECT_LE(entries.reads, 2 + 17 + 2 * 7);  // bounds, the probe, a run of 100 equal prefixes
}

// The list's search as it stood before it read a logarithm of the entries:
// bounds at the screen, a bisection probing record mid + 1, then one
// record at a time back to the first equal key.  The search must land on
// the same record on every sorted index.
std::int32_t BisectingSearch(BrowseEntries& entries, std::int32_t first, std::int32_t last,
                             std::string_view text) {
  const std::int32_t count = entries.Count();
  const auto key = [&](std::int32_t record) { return entries.CompareKey(record, text); };
  const auto half = [](std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(std::floor((double(high) - low) / 2.0));
  };
  std::int32_t low = first - 1, high = last;
  if (low > 1 && key(low) >= 0) high = low, low = 1;
  if (low <= 1) low = 1;
  if (high <= count && key(high) < 0) low = high, high = count - 1;
  if (high > count) high = count - 1;
  std::int32_t mid = half(low, high);
  while (mid >= 1 && mid <= high && mid + 1 <= count) {
    const int c = key(mid + 1);
    if (c == 0) {
      while (mid >= 2 && key(mid) == 0) --mid;
      break;
    }
    if (c < 0) {
      if (mid == high) break;
      if (high - low == 1) {
        mid = low = high;
      } else {
        low = mid, mid = half(low, high);
      }
    } else {
      if (mid == low) break;
      if (mid - low == 1) {
        mid = high = low;
      } else {
        high = mid, mid = half(low, high);
      }
    }
  }
  return mid + 1;
}

TEST(SearchEntries, LandsWhereTheBisectionDidOnRandomIndexes) {
  // Short keys over a few letters give long runs of equal prefixes and
  // texts that match nothing, fall between keys, or lie beyond every key.
  std::mt19937 random(38);
  for (int round = 0; round < 1000; ++round) {
    const int n = 1 + static_cast<int>(random() % (round < 700 ? 40 : 1500));
    const int letters = 1 + static_cast<int>(random() % 4);
    const int longest = 1 + static_cast<int>(random() % 4);
    const auto randomText = [&](int length, char from, int span) {
      std::string text;
      for (int j = 0; j < length; ++j) text += char(from + random() % span);
      return text;
    };
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
      keys.push_back(randomText(1 + static_cast<int>(random() % longest), 'A', letters));
      if (random() % 5 == 0) keys.back() += ' ';
    }
    std::sort(keys.begin(), keys.end());
    MemoryEntries entries(keys);
    const std::int32_t count = entries.Count();
    const int limit = static_cast<int>(std::ceil(std::log2(double(n) + 1)));
    for (int q = 0; q < 20; ++q) {
      const std::string text =
          randomText(1 + static_cast<int>(random() % (longest + 1)), '@', letters + 2);
      const std::int32_t first = 2 + static_cast<std::int32_t>(random() % (count - 1));
      const std::int32_t expected = BisectingSearch(entries, first, first + 15, text);
      entries.reads = 0;
      ASSERT_EQ(SearchEntries(entries, first, first + 15, text), expected)
          << n << " " << first << " " << text;
      ASSERT_LE(entries.reads, limit) << n << " " << text;
    }
  }
}

TEST(SearchText, UpperCaseWithoutTrailingBlanksOrControls) {
  EXPECT_EQ(SearchText("sm  "), "SM");
  EXPECT_EQ(SearchText(std::string("a b\0\t ", 6)), "A B");
  EXPECT_EQ(SearchText("   "), "");
  EXPECT_EQ(SearchText("\x84z"), "\x84Z");  // only a-z change
}

TEST_F(Browser, IndexIsClosedOnEveryReturn) {
  for (const kit::Key& key : {kit::kEscKey, kit::kEnterKey}) {
    console_.AddKey(key);
    const RecordFile master = OpenCustomerFile(files_, "C:\\", ShareMode::kReadShared);
    const std::size_t before = OpenFileCount();
    BrowseKeyFile(kit_, files_, "C:\\CustAKey.REC", 29, recordNumber_, found_, {0, 9}, {9, 25},
                  {84, 9}, master, "Customer Name", 25, "");
    EXPECT_EQ(OpenFileCount(), before);
  }
}

}  // namespace
}  // namespace torvane::shared
