/*
 * Runs the salesman, tax district, table and general file pick lists against files in a temporary
 * drive C and checks the returned values as well as the screens. The first three open straight on
 * their entries, preselect the incoming number and report through number and found. The general
 * lists first ask for an order, by number or by description, and hand back a description and a
 * number, with 0 after Esc. Keys are queued before the call, and snapshots pile up over the calls
 * of a test unless cleared, so back() stands for the latest call.
 */
#include "shared/pick_lists.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lookup_screens.h"
#include "platform/record_file.h"
#include "support/customer_fixtures.h"
#include "support/run_error.h"

namespace torvane::shared {
namespace {

using testing::ByteFile;
using testing::DumpLines;
using testing::kDown;
using testing::kF1;
using testing::kF3;
using testing::kRight;
using testing::ListLines;

using PickLists = testing::ListFixture;

// resize() cuts as well as fills, so the result is exactly width bytes and the fields after it in
// a record keep their offsets. SAM LEE padded to 30 is 7 letters and 23 blanks.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class PickSalesmen : public testing::ListFixture {
 protected:
  // number_ goes in as the preselection and comes back as the choice. The starting values of
  // found_ and name_ are ones a completed pick does not leave, so a test can tell whether they
  // were written.
  void Pick() { PickSalesman(kit_, files_, "C:\\", number_, found_, name_); }
  float number_ = 0;
  int found_ = -1;
  std::string name_ = "unchanged";
};

TEST_F(PickSalesmen, IncomingNumberIsPreselectedAndEnterTakesIt) {
  testing::WriteByteFile(dir_ / "SALES.REC",
                         testing::SalesmanFileBytes({"JOHN DOE", "MARY ROE", "SAM LEE"}));
  // Salesmen are numbered by their place in the file, so 3 is SAM LEE and Enter alone must return
  // him. The name comes back at its full 30 bytes, trailing blanks included.
  number_ = 3;
  console_.AddKey(kit::kEnterKey);
  Pick();
  EXPECT_EQ(number_, 3);
  EXPECT_EQ(found_, 1);
  EXPECT_EQ(name_, Padded("SAM LEE", 30));
  ASSERT_EQ(console_.texts.size(), 1u);
  // Rows count from 0 here: screen[0] is the frame's top line with the title, and screen[3] is the
  // first row of names.
  const std::vector<std::string> screen = DumpLines(console_.texts[0]);
  EXPECT_EQ(screen[0],
            " ┌────────────────────────────── View Salesmen ───────────────────────────────┐");
  EXPECT_EQ(screen[3],
            " │JOHN DOE         MARY ROE         SAM LEE                                   │");
  EXPECT_EQ(screen[18],
            " │                       ENTER=Select,  <ESC>=Exit                            │");
  EXPECT_EQ(screen[20], " │" + std::string(76, ' ') + "│");  // no second help line
  // Salesman 3 carries the selection colour.
  EXPECT_EQ(DumpLines(console_.attributes[0])[3],
            "07x1 17x1 31x15 17x2 31x15 17x2 40x15 17x2 31x15 17x11 07x1");
}

TEST_F(PickSalesmen, EscGivesZeroAndAMissingFileKeepsWhatWasPassed) {
  testing::WriteByteFile(dir_ / "SALES.REC", testing::SalesmanFileBytes({"JOHN DOE"}));
  number_ = 1;
  // Salesman 1 was passed in, yet Esc returns 0 and not the incoming number.
  console_.AddKeys({kRight, kit::kEscKey});
  Pick();
  EXPECT_EQ(number_, 0);
  EXPECT_EQ(found_, 0);

  std::filesystem::remove(dir_ / "SALES.REC");
  // With no file the call leaves its three results alone, so 7, 5 and "unchanged" must all
  // survive. This differs from Esc and from a file of blank names, which both give 0.
  number_ = 7;
  found_ = 5;
  console_.AddKey(kit::kEscKey);
  Pick();
  EXPECT_EQ(number_, 7);
  EXPECT_EQ(found_, 5);
  EXPECT_EQ(name_, "unchanged");
  EXPECT_EQ(console_.KeysLeft(), 1u);  // no list was shown
  EXPECT_FALSE(std::filesystem::exists(dir_ / "SALES.REC"));
}

TEST_F(PickSalesmen, AllBlankNamesGiveZeroWithoutAList) {
  testing::WriteByteFile(dir_ / "SALES.REC", testing::SalesmanFileBytes({}));
  number_ = 2;
  // The Esc is queued only to be found again: it is still there afterwards because no list waited
  // for it.
  console_.AddKey(kit::kEscKey);
  Pick();
  EXPECT_EQ(number_, 0);
  EXPECT_EQ(found_, 0);
  EXPECT_EQ(console_.KeysLeft(), 1u);
}

TEST_F(PickSalesmen, OpensSalesFileForReadingSharedWithAll) {
  // Another workstation holds SALES.REC for writing, denying other writers:
  // the list, which only reads, still opens.
  testing::WriteByteFile(dir_ / "SALES.REC", testing::SalesmanFileBytes({"JOHN DOE"}));
  // Two pipes keep the processes in step: the child reports on ready once it holds the file, and
  // the parent closes done once the list has been read. The file is thus held during the whole of
  // Pick().
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has to leave through _exit on every path. Returning would let it run the rest of the
  // tests a second time, and _exit also skips the exit handlers and buffers it inherited from the
  // parent.
  if (child == 0) {
    ::close(ready[0]);
    ::close(done[1]);
    // held has to live until _exit, since its destruction would end the hold on the file before
    // the parent has tried to open it.
    const RecordFile held =
        RecordFile::Open(dir_ / "SALES.REC", 30, ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    char c = 'x';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    // Blocks until the parent closes its end of done and read() returns 0. This works because the
    // child closed its own copy of done[1]; with that copy open the end of file would never
    // arrive.
    while (::read(done[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(done[0]);
  char c = 0;
  // The parent closed its copy of ready[1], so a child that dies early makes this read return 0
  // and the assertion fail instead of hanging.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  console_.AddKey(kit::kEnterKey);
  Pick();
  ::close(done[1]);
  ::close(ready[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(found_, 1);
  EXPECT_EQ(name_, Padded("JOHN DOE", 30));
}

TEST_F(PickLists, TaxDistrictsOfEachKind) {
  testing::WriteCustomerFamily(dir_, testing::SampleCustomerFamily());
  float number = 2;
  int found = -1;
  console_.AddKey(kit::kEnterKey);
  // The last argument picks the kind of district: 1 gives the local list, 7 the state list and 2
  // the other list, as the titles below show.
  PickTaxDistrict(kit_, files_, "C:\\", number, found, 1);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(found, 1);
  std::vector<std::string> screen = DumpLines(console_.texts.back());
  EXPECT_NE(screen[0].find(" View LOCAL TAX DISTRICTS "), std::string::npos);
  // The first 4 bytes are a blank and the three-byte frame character; the 23 after them reach from
  // CITY to the end of COUNTY, which starts 17 columns after CITY.
  EXPECT_EQ(screen[3].substr(0, 4 + 23), " │CITY             COUNTY");
  // This module shows the second help line here.
  EXPECT_NE(screen[21].find("HOME=Top of Screen"), std::string::npos);

  number = 0;
  // With 0 passed in the bar starts on entry 1, so one kRight makes the result 2.
  console_.AddKeys({kRight, kit::kEnterKey});
  PickTaxDistrict(kit_, files_, "C:\\", number, found, 7);
  EXPECT_EQ(number, 2);
  screen = DumpLines(console_.texts.back());
  EXPECT_NE(screen[0].find(" View STATE TAX DISTRICTS "), std::string::npos);
  EXPECT_NE(screen[3].find("INDIANA"), std::string::npos);

  // number still holds 2 from the call before, so the 0 expected below is written by Esc.
  console_.AddKey(kit::kEscKey);
  PickTaxDistrict(kit_, files_, "C:\\", number, found, 2);
  EXPECT_NE(DumpLines(console_.texts.back())[0].find(" View OTHER TAX DISTRICTS "),
            std::string::npos);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(found, 0);
}

TEST_F(PickLists, TableEntriesWithNumberZeroAreNotFound) {
  // 40-byte records: record 1 not read, entries 1 to 20 in records 2 to 21.
  ByteFile bytes(40, 0);
  for (int entry = 1; entry <= 20; ++entry) {
    ByteFile rec(40, ' ');
    // Entry numbers are ten times the position, apart from entry 2, which is stored as 0. The
    // number is written low byte first: entry 20 holds 200, so its bytes are 0xC8 and 0x00.
    const std::int16_t n = entry == 2 ? 0 : static_cast<std::int16_t>(entry * 10);
    rec[0] = static_cast<std::uint8_t>(n & 0xFF);
    rec[1] = static_cast<std::uint8_t>(n >> 8);
    const std::string name = "ENTRY " + std::to_string(entry);
    std::copy(name.begin(), name.end(), rec.begin() + 2);
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  testing::WriteByteFile(dir_ / "PAPERS.TBL", bytes);
  // The incoming value is matched against the stored numbers and not against positions: 30 finds
  // entry 3.
  float number = 30;  // entry 3 preselected
  int found = -1;
  console_.AddKey(kit::kEnterKey);
  PickTableEntry(kit_, files_, "C:\\PAPERS.TBL", number, found, 40, "PAPER GRADES");
  EXPECT_EQ(number, 30);
  EXPECT_EQ(found, 1);
  const std::vector<std::string> screen = DumpLines(console_.texts.back());
  EXPECT_NE(screen[0].find(" View PAPER GRADES "), std::string::npos);
  // Entries run across in two columns, so entries 1 and 2 share screen[3], and entries 3 and 4
  // stand in screen[4].
  EXPECT_EQ(screen[4].substr(0, 4 + 41), " │ENTRY 3                           ENTRY 4");

  // An incoming 0 selects nothing, although entry 2 stores 0: the bar starts on entry 1 and kRight
  // reaches entry 2. Had it started on entry 2, the result would be 30. The choice is made with
  // Enter, but its number 0 still makes found 0.
  console_.AddKeys({kRight, kit::kEnterKey});  // entry 2, number 0
  number = 0;
  PickTableEntry(kit_, files_, "C:\\PAPERS.TBL", number, found, 40, "PAPER GRADES");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(found, 0);
}

// --- General lists ------------------------------------------------------------

// Records of 26 bytes: a 6-byte number text and a 20-byte description.
ByteFile TextNumberFile(const std::vector<std::pair<std::string, std::string>>& rows) {
  // Record 1 stays blank, so the first row given is record 2.
  ByteFile out(26, ' ');
  for (const auto& [number, description] : rows) {
    const std::string rec = Padded(number, 6) + Padded(description, 20);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}
// In order: record length 26, number at offset 0 with 6 bytes, description at offset 6 with 20
// bytes. Offsets count from 0, and 6 + 20 just fills the record.
const GeneralFileFields kTextFields{26, 0, 6, 6, 20};

class TextNumberList : public testing::ListFixture {
 protected:
  void Pick(std::string_view file = "C:\\STOCK.DAT") {
    PickFromFileByTextNumber(kit_, files_, cache_, description_, number_, file, kTextFields,
                             "STOCK");
  }
  // The cache belongs to the fixture, so the calls within one test share it while another test
  // starts with an empty one.
  PickTableCache cache_;
  std::string description_ = "unchanged";
  float number_ = -1;
};

TEST_F(TextNumberList, DescriptionOrderKeepsEqualOnesInFileOrder) {
  testing::WriteByteFile(
      dir_ / "STOCK.DAT",
      TextNumberFile({{"3", "WIDGET"}, {"1", "GADGET"}, {"2", "WIDGET"}, {"-4", "NEGATIVE"}}));
  // kRight and Enter choose the order by description. Two kDown then lead to the third row, which
  // is number 2 only if the two WIDGET records stay as the file has them, 3 before 2.
  console_.AddKeys({kRight, kit::kEnterKey, kDown, kDown, kit::kEnterKey});
  Pick();
  EXPECT_EQ(description_, Padded("WIDGET", 20));
  EXPECT_EQ(number_, 2);
  // A number not above 0 is not listed.
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{" 1  GADGET", " 3  WIDGET", " 2  WIDGET"}));
  EXPECT_NE(DumpLines(console_.texts.back())[0].find(" View  STOCK "), std::string::npos);

  // By number, then a search for the description field's prefix.
  console_.texts.clear();
  // The first button orders by number: the file has 3, 1, 2 and the list must show 1, 2, 3. Esc
  // then empties the description and sets the number to 0, replacing the WIDGET and 2 of the first
  // call.
  console_.AddKeys({kit::kEnterKey, kit::kEscKey});
  Pick();
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{" 1  GADGET", " 2  WIDGET", " 3  WIDGET"}));
  EXPECT_EQ(description_, "");
  EXPECT_EQ(number_, 0);
}

TEST_F(TextNumberList, SecondCallUsesTheTableOfTheSameFileOnly) {
  testing::WriteByteFile(dir_ / "STOCK.DAT", TextNumberFile({{"1", "GADGET"}, {"2", "WIDGET"}}));
  testing::WriteByteFile(dir_ / "OTHER.DAT", TextNumberFile({{"9", "SPROCKET"}}));
  console_.AddKeys({kit::kEnterKey, kit::kEscKey});
  Pick();
  // The file changes; the same file in another spelling still lists the
  // table read first.
  testing::WriteByteFile(dir_ / "STOCK.DAT", TextNumberFile({{"5", "CHANGED"}}));
  console_.AddKeys({kit::kEnterKey, kit::kEscKey});
  Pick("C:\\stock.dat");
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{" 1  GADGET", " 2  WIDGET"}));
  // The count stays at 1 after two calls, because the lower-case path is taken as the same file.
  EXPECT_EQ(cache_.FileReads(), 1);
  // Another file has a table of its own.
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  Pick("C:\\OTHER.DAT");
  EXPECT_EQ(cache_.FileReads(), 2);
  EXPECT_EQ(description_, Padded("SPROCKET", 20));
  EXPECT_EQ(number_, 9);
}

TEST_F(TextNumberList, SearchByDescription) {
  testing::WriteByteFile(
      dir_ / "STOCK.DAT",
      TextNumberFile({{"1", "ALPHA"}, {"2", "BRAVO"}, {"3", "CHARLIE"}, {"4", "DELTA"}}));
  console_.AddKeys({kRight, kit::kEnterKey, kF3});
  // Typed in small letters but found as CHARLIE. The list then starts at the match and runs on to
  // DELTA.
  console_.Type("cha");
  // The Enter that ends the search is the seventh key wait, after kRight, Enter, kF3 and three
  // letters. That is why texts[6] shows the prompt with all of cha typed.
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  Pick();
  EXPECT_EQ(ListLines(console_.texts.back()),
            (std::vector<std::string>{" 3  CHARLIE", " 4  DELTA"}));
  EXPECT_EQ(number_, 3);
  // The prompt and the 28-character field.
  EXPECT_EQ(DumpLines(console_.texts[6])[20].substr(0, 4 + 34),
            " │ Enter Part or All for Search: cha");
}

TEST_F(TextNumberList, FileLargerThanTheTableListsItsFirstThousand) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int n = 1; n <= 1005; ++n) rows.push_back({std::to_string(n), "ITEM " + std::to_string(n)});
  testing::WriteByteFile(dir_ / "STOCK.DAT", TextNumberFile(rows));
  console_.AddKey(kit::kEnterKey);
  // The list pages by fifteen rows: 66 full pages end at number 990, so the 67th holds 991 to
  // 1000, the ten lines expected below. Numbers 1001 to 1005 do not appear.
  for (int k = 0; k < 67; ++k) console_.AddKey(kF1);
  Pick();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  const std::vector<std::string> last = ListLines(console_.texts.back());
  ASSERT_EQ(last.size(), 10u);
  EXPECT_EQ(last.back(), " 1000  ITEM 1000");
}

// The first `n` lines of a list.
std::vector<std::string> Listed(const std::string& textDump, std::size_t n) {
  std::vector<std::string> lines = ListLines(textDump);
  // The min() keeps a short list short; resize() to a larger n would add empty lines.
  lines.resize(std::min(lines.size(), n));
  return lines;
}

// Records of 22 bytes: a 2-byte number and a 20-byte description.
ByteFile IntNumberFile(const std::vector<std::pair<std::int16_t, std::string>>& rows) {
  ByteFile out(22, ' ');
  for (const auto& [number, description] : rows) {
    // Low byte first, cut out by masks: 30 becomes 0x1E, 0x00.
    out.push_back(static_cast<std::uint8_t>(number & 0xFF));
    out.push_back(static_cast<std::uint8_t>((number >> 8) & 0xFF));
    const std::string d = Padded(description, 20);
    out.insert(out.end(), d.begin(), d.end());
  }
  return out;
}

TEST_F(PickLists, IntNumberListSearchesNumbersAsNumbers) {
  testing::WriteByteFile(dir_ / "DEPTS.DAT",
                         IntNumberFile({{10, "PRESS"}, {20, "BINDERY"}, {30, "ART"}}));
  const GeneralFileFields fields{22, 0, 2, 2, 20};
  std::string description;
  float number = -1;
  console_.AddKeys({kit::kEnterKey, kF3});
  // The text 20 is compared by value with the stored two-byte number and so finds BINDERY.
  console_.Type("20");
  console_.AddKeys({kit::kEnterKey, kit::kEnterKey});
  PickFromFileByIntNumber(kit_, files_, description, number, "C:\\DEPTS.DAT", fields, "DEPTS");
  EXPECT_EQ(number, 20);
  EXPECT_EQ(description, Padded("BINDERY", 20));
  // The number order is the file's; the help lines.
  // (This list's help line stands on its sixteenth row, so the list
  // covers all but its tail; only the listed lines are compared.)
  EXPECT_EQ(Listed(console_.texts[1], 3),
            (std::vector<std::string>{" 10  PRESS", " 20  BINDERY", " 30  ART"}));
  EXPECT_NE(DumpLines(console_.texts[1])[21].find("HOME=Top of Screen"), std::string::npos);

  // By description the table is sorted.
  console_.AddKeys({kRight, kit::kEnterKey, kit::kEscKey});
  PickFromFileByIntNumber(kit_, files_, description, number, "C:\\DEPTS.DAT", fields, "DEPTS");
  EXPECT_EQ(Listed(console_.texts.back(), 3),
            (std::vector<std::string>{" 30  ART", " 20  BINDERY", " 10  PRESS"}));
  EXPECT_EQ(number, 0);
}

TEST_F(PickLists, IntNumberListTakesItsFirstHundredRecords) {
  std::vector<std::pair<std::int16_t, std::string>> rows;
  for (int n = 1; n <= 105; ++n) rows.push_back({static_cast<std::int16_t>(n), "D"});
  testing::WriteByteFile(dir_ / "DEPTS.DAT", IntNumberFile(rows));
  std::string description;
  float number = 0;
  console_.AddKey(kit::kEnterKey);
  // At fifteen rows to a page, six full pages end at 90 and the seventh holds 91 to 100.
  for (int k = 0; k < 7; ++k) console_.AddKey(kF1);
  PickFromFileByIntNumber(kit_, files_, description, number, "C:\\DEPTS.DAT", {22, 0, 2, 2, 20},
                          "DEPTS");
  EXPECT_EQ(console_.KeysLeft(), 0u);
  const std::vector<std::string> last = Listed(console_.texts.back(), 11);
  EXPECT_EQ(last[9], " 100  D");
  // ListLines drops empty rows, so the entry after number 100 is what shows of the help line.
  // Finding no " D" in it means that record 101 is not listed.
  EXPECT_EQ(last[10].find(" D"), std::string::npos);
}

TEST_F(PickLists, FieldsOutsideTheRecordAreRefused) {
  std::string description;
  float number = 0;
  // The description would run from offset 10 to 30 in a record of 22 bytes. DEPTS.DAT is not
  // written in this test, so the refusal does not depend on what a file holds.
  EXPECT_RUN_ERROR(PickFromFileByIntNumber(kit_, files_, description, number, "C:\\DEPTS.DAT",
                                           {22, 0, 2, 10, 20}, "DEPTS"),
                   err::kIllegalFunctionCall);
}

}  // namespace
}  // namespace torvane::shared
