// The demo shop generator: a sound directory, the same bytes for the same
// date, the mix of customers the lists and labels are shown with, and the
// checker catching damage.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/record_layout.h"
#include "shared/customer_record.h"
#include "standins/demo_data.h"
#include "support/file_bytes.h"

namespace torvane::standins::demo {
namespace {

namespace fs = std::filesystem;

// Files are keyed by their path relative to `root`, so two shops written to different folders
// compare equal when names and bytes agree. Directories get no entry, which is why SPOOL is looked
// up on disk instead.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file())
      out[fs::relative(e.path(), root).string()] = testing::ReadFileText(e.path());
  }
  return out;
}

class MakeDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "makedemo-XXXXXX").string();
    // mkdtemp fills in the trailing X's inside `templ` itself, so the real folder name exists only
    // after this call and tmp_ must be set from it afterwards.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    tmp_ = templ;
  }
  void TearDown() override { fs::remove_all(tmp_); }
  fs::path tmp_;
};

// Expected values below hang on this date, among them the `today` line in torvane.conf and the
// activity years 22 to 24.
constexpr Date kDate{2024, 3, 15};

TEST_F(MakeDemo, WritesASoundShopAndTheSameBytesForTheSameDate) {
  WriteDemoShop(tmp_ / "a", kDate);
  WriteDemoShop(tmp_ / "b", kDate);
  // An empty list means no problems. Without this check the damage tests could pass with a checker
  // that complains about every shop.
  EXPECT_EQ(VerifyDemoShop(tmp_ / "a"), std::vector<std::string>{});
  const auto a = Tree(tmp_ / "a");
  EXPECT_EQ(a, Tree(tmp_ / "b"));
  for (const char* name :
       {"torvane.conf",      "README.TXT",        "DATA/CUSTOMER.REC", "DATA/CUSTKEY.REC",
        "DATA/CUSTAKEY.REC", "DATA/CUSTZIP.REC",  "DATA/CUSTSM.REC",   "DATA/SALES.REC",
        "DATA/LCLTAX.REC",   "DATA/STATAX.REC",   "DATA/OTHTAX.REC",   "DATA/BINDERY.EST",
        "DATA/TYPE.EST",     "DATA/CAMERA.EST",   "DATA/PLATES.EST",   "DATA/MASKMAT.EST",
        "DATA/SAR.EST",      "DATA/COVERAGE.EST", "DATA/INK.EST",      "DATA/PAPER.EST",
        "DATA/PRESS.EST",    "DATA/OUT.EST",      "DATA/ITEM.INV",     "DATA/ITEMKEY.INV",
        "DATA/PCODE.INV",    "DATA/PASSB.EST",    "DATA/JOBCOUNT.DAT", "DATA/QTCOUNT.DAT",
        "DATA/JBFILE.EST",   "DATA/COSTRATE.TXT"}) {
    EXPECT_TRUE(a.count(name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(tmp_ / "a" / "SPOOL"));
  EXPECT_NE(a.at("torvane.conf").find("today = 2024-03-15\n"), std::string::npos);
  EXPECT_EQ(a.at("DATA/PASSB.EST").size(), 39u * 220u);
  // The explicit length is needed because the first byte is NUL and would end a plain C string.
  // The bytes are a little-endian float: 0x46BC4800 is about 1.470947 x 2^14, which is 24100.
  EXPECT_EQ(a.at("DATA/JOBCOUNT.DAT"), std::string("\x00\x48\xBC\x46", 4));  // 24100
  EXPECT_EQ(a.at("DATA/QTCOUNT.DAT"), std::string("\x00\x00\x7A\x44", 4));   // 1000
  // The quote's letterhead and options are settings.
  for (const char* line :
       {"letterhead_address = 114 WHARF STREET\n", "letterhead_city = \"HARBORVIEW, ME 04110\"\n",
        "letterhead_phone = 207-555-0142\n", "letterhead_fax = 207-555-0143\n",
        "quote_footer = PRICES HOLD FOR 30 DAYS\n", "quote_top_margin = 0\n",
        "quote_whole_units = no\n", "quote_letterhead_footer = yes\n"}) {
    EXPECT_NE(a.at("torvane.conf").find(line), std::string::npos) << line;
  }

  // Another date moves the activity dates and the fixed date, nothing else.
  WriteDemoShop(tmp_ / "c", Date{2025, 1, 2});
  const auto c = Tree(tmp_ / "c");
  // CUSTOMER.REC stands for the files that follow the date and PRESS.EST for those that do not.
  // The remaining files of the two shops are not compared with each other here.
  EXPECT_NE(c.at("DATA/CUSTOMER.REC"), a.at("DATA/CUSTOMER.REC"));
  EXPECT_EQ(c.at("DATA/PRESS.EST"), a.at("DATA/PRESS.EST"));
  EXPECT_EQ(VerifyDemoShop(tmp_ / "c"), std::vector<std::string>{});
}

TEST_F(MakeDemo, CustomersCoverTheCasesTheListsAndLabelsShow) {
  WriteDemoShop(tmp_ / "a", kDate);
  const std::string file = testing::ReadFileText(tmp_ / "a/DATA/CUSTOMER.REC");
  // `bytes` points into the buffer of `file`, so `file` must stay alive and unchanged while
  // records are decoded.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  namespace cf = shared::customer_fields;
  std::set<std::size_t> zipForms, phoneForms;
  std::set<std::string> years;
  int blankSlots = 0, zeroBalances = 0, owing = 0, attention = 0;
  std::set<int> salesmen;
  const std::size_t records = file.size() / shared::kCustomerRecordLength;
  // Index 0 is the header, so the customers start one record length into the file.
  for (std::size_t r = 1; r < records; ++r) {
    const layout::ConstBytes rec(bytes + r * shared::kCustomerRecordLength,
                                 shared::kCustomerRecordLength);
    const shared::CustomerRecord c = shared::DecodeCustomerRecord(rec);
    // Blank slots leave the loop before the tallies, otherwise their empty fields would count as
    // zip and phone forms, salesmen and years.
    if (shared::IsEmptyCustomerSlot(c.customerCode)) {
      ++blankSlots;
      continue;
    }
    // This is the length without trailing blanks: a zip of "04110" padded with blanks has its last
    // digit at index 4 and gives 5. An all-blank field gives npos, and npos + 1 wraps to 0, which
    // is how a customer without a phone becomes the 0 expected in phoneForms.
    zipForms.insert(c.zipCode.find_last_not_of(' ') + 1);
    phoneForms.insert(c.phone.find_last_not_of(' ') + 1);
    (c.balance == 0 ? zeroBalances : owing)++;
    if (c.attention.find_first_not_of(' ') != std::string::npos) ++attention;
    salesmen.insert(c.salesmanNumber);
    // The two-digit year starts at index 4, so "031524" gives "24".
    years.insert(c.activityDate1.substr(4, 2));
  }
  EXPECT_EQ(records - 1 - static_cast<std::size_t>(blankSlots) >= 30, true);
  EXPECT_EQ(blankSlots, 1);
  // The sets are compared whole, so a form that is missing and one that is unexpected both fail.
  EXPECT_EQ(zipForms, (std::set<std::size_t>{5, 6, 7, 9}));
  EXPECT_EQ(phoneForms, (std::set<std::size_t>{0, 7, 10}));
  EXPECT_GT(zeroBalances, 0);
  EXPECT_GT(owing, 0);
  EXPECT_GT(attention, 0);
  EXPECT_EQ(salesmen, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(years, (std::set<std::string>{"22", "23", "24"}));
  // The header counts the last record in use, the blank slot included.
  EXPECT_EQ(layout::LoadFloat32(layout::ConstBytes(bytes, 4), 0), static_cast<float>(records));
}

TEST_F(MakeDemo, NeverWritesIntoAFolderThatExists) {
  fs::create_directory(tmp_ / "mine");
  // The temporary stream closes at the end of this statement, so "keep" is on disk before the
  // generator runs.
  std::ofstream(tmp_ / "mine" / "notes.txt") << "keep";
  EXPECT_THROW(WriteDemoShop(tmp_ / "mine", kDate), DemoError);
  // The throw alone would not show that nothing was written first, so the folder must still hold
  // its single file with the old text.
  EXPECT_EQ(Tree(tmp_ / "mine").size(), 1u);
  EXPECT_EQ(testing::ReadFileText(tmp_ / "mine" / "notes.txt"), "keep");
  // Nothing was left beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp_), fs::directory_iterator()), 1);
}

// Patches `length` bytes at `offset` of a data file.
void Patch(const fs::path& file, std::size_t offset, const std::string& bytes) {
  // Opening with both `in` and `out` keeps the existing contents; `out` alone would empty the file
  // and leave only the patch.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(MakeDemo, VerifyFindsDamage) {
  struct Case {
    const char* file;
    std::size_t offset;
    // Several patches contain NUL bytes, so they are built with an explicit length.
    std::string bytes;
    const char* expected;
  };
  // Offsets are record length times zero-based record index, plus the place inside the record. 29
  // + 4 is the key of entry 2, behind its four-byte number; 11 * 220 + 36 lies in record 12,
  // because one header and a ten-record block come before the second quote. The counts are
  // little-endian floats: 0x42100000 is 36 and 0x44430000 is 780.
  const Case cases[] = {
      // Entry 2's key made to sort after entry 3's.
      {"CUSTAKEY.REC", 29 + 4, "ZZZ", "CUSTAKEY.REC entry 3: out of order"},
      // The customer header claiming one record more than the file holds.
      {"CUSTOMER.REC", 0, std::string("\x00\x00\x10\x42", 4), "CUSTOMER.REC: header count"},
      // Salesman 1's name blanked.
      {"SALES.REC", 30, std::string(30, ' '), "salesman 1 is not in SALES.REC"},
      // The inside part's stock item no longer in the key file.
      {"ITEMKEY.INV", 16 * 5 + 4, "2041", "INVENTORY ENTRY FOR"},
      // The history's header one record short of its last part.
      {"HSTFILE.EST", 0, std::string("\x00\x00\x43\x44", 4),
       "HSTFILE.EST: the header does not end the last whole part"},
      // The second saved quote's number zeroed.
      {"QTFILE.EST", 11 * 220 + 36, std::string(4, '\0'),
       "QTFILE.EST: record 12 is not the start of a stored part"},
      // The job counter holding 1.5.
      {"JOBCOUNT.DAT", 0, std::string("\x00\x00\xC0\x3F", 4), "JOBCOUNT.DAT holds no job number"},
      // The quote counter holding -1.
      {"QTCOUNT.DAT", 0, std::string("\x00\x00\x80\xBF", 4), "QTCOUNT.DAT holds no quote number"},
  };
  for (const Case& c : cases) {
    // The generator refuses a folder that exists, so each case needs its own. Naming it after the
    // damaged file works while no file appears twice in the table.
    const fs::path dir = tmp_ / c.file;
    WriteDemoShop(dir, kDate);
    Patch(dir / "DATA" / c.file, c.offset, c.bytes);
    const auto problems = VerifyDemoShop(dir);
    std::string all;
    // One patch may raise several problems, so the expected text is searched for in the joined
    // list, and the list is printed on failure.
    for (const auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << c.file << ":\n" << all;
  }
}

TEST_F(MakeDemo, VerifyFindsAMissingLetterhead) {
  const fs::path dir = tmp_ / "letterhead";
  WriteDemoShop(dir, kDate);
  std::string conf = testing::ReadFileText(dir / "torvane.conf");
  const std::size_t at = conf.find("letterhead_city = ");
  ASSERT_NE(at, std::string::npos);
  // The count runs from the start of the setting through its newline, so the whole line goes and
  // the neighbouring settings stay intact.
  conf.erase(at, conf.find('\n', at) + 1 - at);
  std::ofstream(dir / "torvane.conf", std::ios::binary | std::ios::trunc) << conf;
  std::string all;
  for (const auto& p : VerifyDemoShop(dir)) all += p + "\n";
  EXPECT_NE(all.find("torvane.conf: letterhead_city is not set"), std::string::npos) << all;
}

TEST_F(MakeDemo, TheToolWritesAndVerifies) {
  const std::string bin = TORVANE_BIN_DIR "/makedemo";
  const std::string dir = (tmp_ / "shop").string();
  EXPECT_EQ(std::system((bin + " --date 2024-03-15 " + dir + " >/dev/null").c_str()), 0);
  EXPECT_EQ(std::system((bin + " --verify " + dir + " >/dev/null").c_str()), 0);
  // The same command succeeded above; now it must fail because the folder exists.
  EXPECT_NE(std::system((bin + " --date 2024-03-15 " + dir + " 2>/dev/null").c_str()), 0);
  // The folder with "2" appended does not exist yet, so only the impossible date can cause this
  // failure, and the next check shows that the folder was not created.
  EXPECT_NE(std::system((bin + " --date 2024-02-30 " + dir + "2 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir + "2"));
}

}  // namespace
}  // namespace torvane::standins::demo
