// OLDJOBS' menu, disk and customer prompts, hand-overs and the archive's
// share with other workstations.
#include <gtest/gtest.h>

#include "documents/programs/oldjobs.h"
#include "oldjobs_test_util.h"
#include "platform/record_file.h"
#include "shared/program_frame.h"
#include "support/customer_fixtures.h"
#include "support/golden.h"
#include "support/other_workstation.h"

namespace torvane::testing {
namespace {

// An empty entry takes the job path. A single character stays as typed, except that "A" gains a
// colon. Longer entries get a backslash after the drive's colon and one at the end where these are
// missing, so "C:DATA" becomes "C:\DATA\".
TEST(HistoryDiskPrefix, TheEntryBecomesADirectoryPrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "T:\\JOBS\\"},
      {"A", "A:"},
      {"b", "b"},
      {"\\", "\\"},
      {"C:DATA", "C:\\DATA\\"},
      {"C:\\DATA", "C:\\DATA\\"},
      {"C:", "C:\\"},
      {"DATA", "DATA\\"},
      {"C:\\DATA\\", "C:\\DATA\\"},
      {"DATA\\OLD", "DATA\\OLD\\"},
  };
  for (const auto& [entry, prefix] : cases) {
    EXPECT_EQ(documents::HistoryDiskPrefix(entry, "T:\\JOBS\\"), prefix) << entry;
  }
}

// Adds nothing to the fixture but a suite name of its own. The plain TEST cases below need other
// suite names, as gtest does not allow TEST and TEST_F in one suite.
class OldjobsProgram : public OldjobsTest {};

// Each case types its keys into a new run and compares the screen on which the program is left
// waiting.
TEST(OldjobsScreens, MenuAndThePromptsMatchTheirGoldenScreens) {
  struct Case {
    const char* golden;
    std::vector<kit::Key> keys;
  } cases[] = {
      {"menu.screen", {}},
      // 7, 0 and a letter ask again at the same prompt.
      {"menu.screen", {"7", "0", "X"}},
      {"disk_prompt.screen", {"1"}},
      {"no_file_box.screen", {"1", "T", ":", "E", "M", "P", "T", "Y", kEnter}},
      {"invalid_path_box.screen", {"4", "Q", kEnter}},
      {"customer_prompt.screen", {"3", kEnter, "a", "c"}},
      {"customer_lookup_box.screen", {"6", "T", ":", kEnter, kF2}},
  };
  for (const Case& c : cases) {
    OldjobsRun run;
    // A directory that exists but holds no archive, so that "T:EMPTY" reaches the box for a
    // missing file and not the one for an invalid path.
    std::filesystem::create_directory(run.dir() / "EMPTY");
    run.WriteHistory({});
    run.WriteQuotes({});
    WriteCustomerFamily(run.dir(), SampleCustomerFamily());
    for (const kit::Key& k : c.keys) run.keys().AddKey(k);
    ExpectGolden(c.golden, run.ScreenWhenWaiting());
  }
}

// At the disk prompt a single ESC leaves the program altogether and does not return to the menu.
// The third script starts with "9", which is no choice, so "5" is still taken by the menu.
TEST(OldjobsHandOver, EscAtTheMenuAndAtTheDiskPromptHandsOverToBidmenuWithFilesClosed) {
  for (const std::vector<kit::Key>& script :
       {std::vector<kit::Key>{kEsc}, std::vector<kit::Key>{"2", kEsc},
        std::vector<kit::Key>{"9", "5", kEsc}}) {
    OldjobsRun run;
    run.WriteHistory({});
    for (const kit::Key& k : script) run.keys().AddKey(k);
    const auto out = run.RunToHandOver();
    EXPECT_EQ(out.kind, ProgramEnd::Kind::kChain);
    EXPECT_EQ(out.program, "BIDMENU");
    EXPECT_EQ(OpenFileCount(), 0u);
    // No key may be left over, or the program would have ended before the ESC that is meant to end
    // it.
    EXPECT_EQ(run.keys().KeysLeft(), 0u);
    EXPECT_EQ(run.t.block().Text(slot::kPassFileName), "PASSB.EST");
  }
}

TEST_F(OldjobsProgram, ABoxSendsTheDiskPromptBackToTheJobPath) {
  std::filesystem::create_directory(dir() / "EMPTY");
  WriteHistory({});
  // T:\EMPTY\ has no archive: the box, then the job path as the default,
  // which ENTER takes.
  keys().AddKeys({"1", "T", ":", "E", "M", "P", "T", "Y", kEnter, kEnter});
  ScreenWhenWaiting();
  EXPECT_EQ(Row(12), "Drive:\\Subdirectory\\ TO BE SEARCHED--->     " + std::string(35, '\xFE'));
  EXPECT_EQ(Row(14), "                        <ENTER> = T:\\");
}

TEST_F(OldjobsProgram, TheDiskPathIsKeptBetweenTheChoicesOfOneRun) {
  std::filesystem::create_directory(dir() / "OLD");
  // The header counts 1 although no part follows, so the choice gets as far as the output prompt,
  // where the ESC of the script returns to the menu. With nothing to sort, the menu would take
  // that ESC and the program would end.
  WriteByteFile(dir() / "OLD" / "QTFILE.EST", HistoryArchiveBytes({}, kQuoteBlock, 1));
  // Choice 4 from T:\OLD\, then choice 5 offers T:\OLD\ again.
  keys().AddKeys({"4", "T", ":", "O", "L", "D", kEnter, kEsc, "5"});
  ScreenWhenWaiting();
  EXPECT_EQ(Row(14), "                        <ENTER> = T:\\OLD\\");
  EXPECT_TRUE(std::filesystem::exists(dir() / "JHSORT.EST"));
}

// Choice 2 sorts by customer: A comes out first although its part is second in the file and has
// the higher number.
TEST_F(OldjobsProgram, SortsTheArchiveFromTheMenuShowingItsMessage) {
  WriteHistory({JobPart(2, "B"), JobPart(9, "A")});
  keys().AddKeys({"2", kEnter});
  ScreenWhenWaiting();
  const ByteFile sorted = SortFile();
  // Records of 19 bytes: a header record and one for each of the two parts, 57 bytes.
  ASSERT_EQ(sorted.size(), 3u * 19);
  // The first part's record starts at byte 19 and its key four bytes later, at 23: the code padded
  // to nine characters, then six more. The second key follows 19 bytes on, at 42.
  EXPECT_EQ(std::string(sorted.begin() + 23, sorted.begin() + 38), "A        000000");
  EXPECT_EQ(std::string(sorted.begin() + 42, sorted.begin() + 57), "B        000000");
}

// A count of 0 in the header ends the choice before a sort file is made.
TEST_F(OldjobsProgram, AnEmptyArchiveGoesBackToTheMenu) {
  WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes({}, kHistoryBlock, 0));
  keys().AddKeys({"1", kEnter});
  ExpectGolden("menu.screen", ScreenWhenWaiting());
  EXPECT_FALSE(std::filesystem::exists(dir() / "JHSORT.EST"));
}

TEST_F(OldjobsProgram, AnArchiveAnotherWorkstationWritesShowsTheLockedScreenThenBidmenu) {
  WriteHistory({JobPart(1, "A")});
  OtherWorkstation other(TORVANE_TEST_BIN_DIR, dir() / "HSTFILE.EST",
                         ShareMode::kReadWriteDenyWrite);
  // Waits until the other process reports that it holds the file. Without this the program could
  // open the archive first and meet no lock.
  ASSERT_EQ(other.ReadLine(), "held W");
  // The second ENTER takes the default disk path, the third answers the error's pause.
  keys().AddKeys({"1", kEnter, kEnter});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(OpenFileCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir() / "JHSORT.EST"));
  // The error is written over the disk prompt, where choice 1 wrote its
  // message over the prompt's first line.
  EXPECT_EQ(Row(10), "INSERT HISTORY JOB NOW SORTING JOBS, PLEASE BE PATIENTCE");
  // The D is left from the prompt's "Drive:", as the error text starts in column 2. The line
  // number is not compared, only the text on either side of it.
  EXPECT_EQ(Row(12).substr(0, 19), "DERROR 70  IN LINE ") << Row(12);
  EXPECT_NE(Row(12).find(" OF OLDJOBS"), std::string::npos) << Row(12);
  EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
  EXPECT_EQ(Row(14).substr(0, 26), " Press Any Key to Continue");
}

// A reader that denies writing would also stop an open for writing, so the sort can succeed here
// only while the program opens the archive just to read.
TEST(OldjobsShare, AWorkstationReadingTheArchiveDoesNotStopTheSort) {
  for (ShareMode mode : {ShareMode::kReadShared, ShareMode::kReadDenyWrite}) {
    OldjobsRun run;
    run.WriteHistory({JobPart(1, "A")});
    OtherWorkstation other(TORVANE_TEST_BIN_DIR, run.dir() / "HSTFILE.EST", mode);
    ASSERT_EQ(other.ReadLine(), "held R");
    run.keys().AddKeys({"1", kEnter});
    run.ScreenWhenWaiting();
    // The header record and the one part.
    EXPECT_EQ(run.SortFile().size(), 2u * 19);
  }
}

// The archive exists but has no bytes, not even a header. This is a different case from a header
// that counts 0, which leads back to the menu.
TEST_F(OldjobsProgram, AnArchiveFoundEmptyAtItsOpenAsksForTheDiskUntilEsc) {
  WriteByteFile(dir() / "HSTFILE.EST", {});
  StartProgram(t.session(), FrameVariantOf("OLDJOBS"));
  documents::Oldjobs oldjobs(t.session());
  // The default path at the disk prompt, ENTER to look again, then ESC.
  keys().AddKeys({kEnter, kEnter, kEsc});
  // Takes the first ENTER and sets the path that OpenHistoryFile uses. The open then uses up the
  // other two keys: ENTER looks again, ESC gives up and returns false.
  oldjobs.PromptHistoryDisk(documents::kHistoryFile);
  EXPECT_FALSE(oldjobs.OpenHistoryFile(documents::kHistoryFile));
  EXPECT_EQ(keys().KeysLeft(), 0u);
  const std::string prompt = "NO RECORDS FOUND, INSERT PROPER DISK, <ENTER>=CONTINUE, <ESC>=Exit";
  EXPECT_EQ(Row(13), prompt);
  // The second look writes its prompt one row below the first, so both are still on the screen.
  EXPECT_EQ(Row(14), prompt + "\xFE");
  EXPECT_EQ(OpenFileCount(), 0u);
  // A file with its header opens at once.
  WriteHistory({JobPart(1, "A")});
  EXPECT_TRUE(oldjobs.OpenHistoryFile(documents::kHistoryFile));
  // A successful open leaves the archive open for the caller, whereas giving up left no file open.
  EXPECT_EQ(OpenFileCount(), 1u);
}

// The customer prompt on its own, after the frame.
class CustomerPrompt : public OldjobsTest {
 protected:
  // The customer files must be in place before a test presses F2, and the frame must be started
  // before the prompt is called by itself.
  CustomerPrompt() {
    WriteCustomerFamily(dir(), SampleCustomerFamily());
    StartProgram(t.session(), FrameVariantOf("OLDJOBS"));
  }
  std::string Prompt(std::vector<kit::Key> script) {
    for (const kit::Key& k : script) keys().AddKey(k);
    // A new object for each call, so a filter from an earlier prompt in the same test cannot pass
    // for the result.
    documents::Oldjobs oldjobs(t.session());
    oldjobs.PromptCustomerCode();
    EXPECT_EQ(keys().KeysLeft(), 0u);
    return oldjobs.customerFilter();
  }
};

// ESC ends the entry just as ENTER does and keeps what was typed: "sm" becomes "SM" and seven
// blanks. ENTER alone gives nine blanks, not an empty filter.
TEST_F(CustomerPrompt, TypedCodesAreUpperCasedAndPaddedToNine) {
  EXPECT_EQ(Prompt({"a", "c", "m", "e", kEnter}), "ACME     ");
  EXPECT_EQ(Prompt({kEnter}), "         ");
  EXPECT_EQ(Prompt({"s", "m", kEsc}), "SM       ");
}

TEST_F(CustomerPrompt, TheLookupsChoiceIsTheCodeOfTheCustomerRecord) {
  // F2, "Name", the last name of the list (ZENITH); nothing chosen (ESC at
  // the choice box) asks again first.
  EXPECT_EQ(Prompt({"x", kF2, kEsc, kF2, kEnter, kit::ExtendedKey(kit::scan::kEnd), kEnter}),
            "ZENITH   ");
  ExpectGolden("customer_chosen.screen", t.screen().Dump());
  EXPECT_EQ(OpenFileCount(), 0u);
}

}  // namespace
}  // namespace torvane::testing
