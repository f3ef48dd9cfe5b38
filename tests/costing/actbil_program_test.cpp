// ACTBIL run headless on a fixture job file: the start question, the job
// prompt, the list of parts sharing a number, the header and the material
// menu, the end of the run with its total, and the hand-overs.

#include <gtest/gtest.h>

#include "actbil_test_util.h"
#include "costing/actbil_extension.h"
#include "platform/printer_capture.h"
#include "support/other_workstation.h"

namespace torvane::costing::actbil::test {
namespace {

// Records of the fixture's parts.
constexpr std::int64_t kCover = 2, kText = 15, kInsert = 28, kOldLetterhead = 41,
                       kVoidLetterhead = 54, kNewLetterhead = 67, kCards = 80, kNoNumber = 93,
                       kReprint = 106;

// A three-part job saved by JOB ("B", "*", "*"); a billed and an unbilled
// part of job 202 before its held one; a scheduled part; a part without a
// job number; a part set outside ("R", not open).
ByteFile FixtureJobFile() {
  // The order of these rows fixes the record constants above. The first part starts at record 2
  // and the next ones follow 13 records apart, so the seventh row, BUSINESS CARDS, is at 2 + 6 x
  // 13 = 80. A row added or moved in the middle shifts the constants of those after it.
  return JobFileBytes({
      JobPartBytes({"B", 101, "ACME01", "ACME PRINTING CO", "BROCHURE COVER"}),
      JobPartBytes({"*", 101, "ACME01", "ACME PRINTING CO", "BROCHURE TEXT"}),
      JobPartBytes({"*", 101.75f, "ACME01", "ACME PRINTING CO", "BROCHURE INSERT"}),
      JobPartBytes({"C", 202, "BAKER", "BAKER & SONS", "LETTERHEAD OLD"}),
      JobPartBytes({"I", 202, "BAKER", "BAKER & SONS", "LETTERHEAD VOID"}),
      JobPartBytes({"H", 202, "BAKER", "BAKER & SONS", "LETTERHEAD NEW"}),
      JobPartBytes({"S", 303, "CHEN", "CHEN IMPORTS", "BUSINESS CARDS"}),
      JobPartBytes({"*", 0, "DOE", "JOHN DOE", "NO NUMBER YET"}),
      JobPartBytes({"R", 404, "EVANS", "EVANS LTD", "REPRINT"}),
  });
}

// The job file is on disk before a test body starts. A test that needs other contents writes over
// the file or removes it before its first run.
class ActbilProgram : public ActbilTest {
 protected:
  ActbilProgram() { WriteJobFile(FixtureJobFile()); }
};

// The job header of a part (rows 4 to 6) as the costing screens show it.
std::vector<std::pair<int, std::string>> HeaderRows(const std::string& jobNumber,
                                                    const std::string& customer,
                                                    const std::string& description) {
  std::string row4 = "JOB NUMBER: " + jobNumber;
  // The resize pads a short text and cuts a long one, so the star stands at offset 39 whatever the
  // number's length.
  row4.resize(39, ' ');
  row4 += "*";
  std::string row5 = "CUSTOMER: " + customer;
  // Two steps on purpose: the first cuts the name to 20 characters after the 10 of "CUSTOMER: ",
  // the second pads to the star at offset 39. The second alone would let a long name run on to 29
  // characters.
  row5.resize(20 + 10, ' ');
  row5.resize(39, ' ');
  // The star and label take 19 characters and the description at most 15, which ends at 39 + 19 +
  // 15 = 73. Padding to 78 then puts the closing star at offset 78, as wide as the 79-character
  // rule below it.
  row5 += "* JOB DESCRIPTION: " + description.substr(0, 15);
  row5.resize(78, ' ');
  row5 += "*";
  return {{1, kTitle}, {2, kRule}, {4, row4}, {5, row5}, {6, std::string(79, '-')}};
}

// The whole screen after a part is chosen. Callers pass the job number with a blank on either
// side, as in " 101 ", because the screen shows it so and the comparison is exact.
std::string MaterialMenu(const std::string& jobNumber, const std::string& customer,
                         const std::string& description) {
  std::vector<std::pair<int, std::string>> rows = HeaderRows(jobNumber, customer, description);
  rows.push_back({10, "1. ENTER ACTUAL MATERIALS"});
  rows.push_back({11, "2. ACCEPT ESTIMATED MATERIALS AS ACTUAL"});
  rows.push_back({20, "         ENTER CHOICE, <ESC>=Exit--->\u2593"});
  return ScreenOf(rows);
}

const std::string kJobPrompt = ScreenOf({{1, kTitle},
                                         {2, kRule},
                                         {10,
                                          "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->"
                                          "\u2593\u2593\u2593\u2593\u2593\u2593\u2593\u2593"}});

// A completed line is brought to 30 characters, 5 for a one-digit number and its blanks and 25 for
// the description, so the marks line up. "BROCHURE COVER" gives 19 characters and 11 blanks before
// the mark. An open line is left unpadded.
std::string ListLine(int k, const std::string& description, bool completed = false) {
  std::string line = " " + std::to_string(k) + "   " + description;
  if (completed) {
    line.resize(30, ' ');
    line += "  JOB COMPLETED";
  }
  return line;
}

const std::string kListPrompt = "ENTER CHOICE, <ESC>=EXIT------------->\u2593";

TEST_F(ActbilProgram, TheStartQuestionThenTheJobPromptAfterTheJobFileIsOpen) {
  // No key is scripted yet, so this run stops at the first question the program asks.
  RunUntilWaiting();
  EXPECT_EQ(Screen(), ScreenOf({{10, "         PRINT-OUT RESULTS OF INPUT? (Y/N)--->\u2593"}}));
  EXPECT_TRUE(calls.empty());  // nothing is opened before the answer

  keys().Type("n");
  RunUntilWaiting();
  EXPECT_EQ(Screen(), kJobPrompt);
  EXPECT_EQ(calls, std::vector<std::string>{"recover (job file open)"});
  EXPECT_EQ(t.block().Text(slot::kScreenTitle), "TORVANE for TEST PRINTING CO");
}

TEST_F(ActbilProgram, ReadingFilesIsShownInSwappedColoursWhileTheFilesAreOpened) {
  keys().Type("n");
  bool seen = false;
  ActbilSteps steps = Steps();
  // The notice can be seen only from inside this step, which runs while the files are being
  // opened; by the time the run stops, the job prompt has replaced it.
  steps.recoverInterruptedClose = [&](ActbilRun& run) {
    EXPECT_EQ(Screen(),
              ScreenOf({{10, std::string(14, ' ') + "  READING FILES -- Please Be Patient"}}));
    const std::string attributes = run.screen().AttributeDump();
    // One row of 80 columns as runs of attribute and length: 14 + 38 + 28 = 80. The swapped run
    // begins after the 14 leading blanks and goes two columns past the 36 characters of the text.
    EXPECT_NE(attributes.find("\n07x14 70x38 07x28\n"), std::string::npos) << attributes;
    seen = true;
  };
  // The script holds just the answer to the start question, so the run ends by exception at the
  // job prompt. The flag checked next proves the step was called; without it, expectations in a
  // lambda that did not run would pass unnoticed.
  EXPECT_THROW(t.Run([&](Session& s) { RunActbil(s, steps); }), kit::ScriptExhausted);
  EXPECT_TRUE(seen);
}

TEST_F(ActbilProgram, AThreePartJobListsItsPartsAndTheChosenOneShowsTheMaterialMenu) {
  keys().Type("n101");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  // 101.75 is job 101 too: the number is cut toward zero.
  EXPECT_EQ(Screen(), ScreenOf({{10, "CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:"},
                                {12, ListLine(1, "BROCHURE COVER")},
                                {13, ListLine(2, "BROCHURE TEXT")},
                                {14, ListLine(3, "BROCHURE INSERT")},
                                {20, kListPrompt}}));

  // Each run below starts the program afresh with its whole script.
  keys().Type("n101");
  keys().AddKey(kEnter);
  // A choice is a single key with no Enter. The 4 is dropped because the list has three parts, and
  // the 2 then answers the same prompt.
  keys().Type("42");  // 4 is out of range: asked again
  RunUntilWaiting();
  EXPECT_EQ(Screen(), MaterialMenu(" 101 ", "ACME PRINTING CO", "BROCHURE TEXT"));

  // The calls of successive runs add up in one list, so it is emptied here to check the next run
  // by itself.
  calls.clear();
  keys().Type("n101");
  keys().AddKey(kEnter);
  keys().Type("3");
  keys().AddKey(kEsc);  // from the list: back to the job prompt
  keys().Type("101");
  keys().AddKey(kEnter);
  // The first 3 picks the third part in the list; the second one is the key that reaches the
  // material menu.
  keys().Type("33");  // neither 1 nor 2: the menu again
  keys().AddKey(kEsc);
  RunUntilWaiting();
  EXPECT_EQ(Screen(), kJobPrompt);
  // The job prompt was reached three times in this run, yet the recovery ran once: it belongs to
  // the start of the program, not to each job. Nothing was priced, as neither menu choice was
  // made.
  EXPECT_EQ(calls, std::vector<std::string>{"recover (job file open)"});
}

TEST_F(ActbilProgram, OnlyTheOpenPartOfANumberIsTakenAndEnterAloneIsJobZero) {
  keys().Type("n202");
  keys().AddKey(kEnter);
  // Of the three parts numbered 202 only the held one is open, and a single open part goes
  // straight to the menu without a list.
  RunUntilWaiting();
  EXPECT_EQ(Screen(), MaterialMenu(" 202 ", "BAKER & SONS", "LETTERHEAD NEW"));

  keys().AddKeys({kit::CharKey('n'), kEnter});
  RunUntilWaiting();
  EXPECT_EQ(Screen(), MaterialMenu(" 0 ", "JOHN DOE", "NO NUMBER YET"));

  calls.clear();
  keys().Type("n404");  // set outside: not open, back to the prompt
  keys().AddKey(kEnter);
  keys().Type("77");  // no such job
  keys().AddKey(kEnter);
  keys().Type("1E400");  // no number at all
  keys().AddKey(kEnter);
  RunUntilWaiting();
  // None of the three refusals leaves anything behind on the screen; the plain prompt is back
  // after each and takes the next number.
  EXPECT_EQ(Screen(), kJobPrompt);
  EXPECT_EQ(calls, std::vector<std::string>{"recover (job file open)"});
}

TEST_F(ActbilProgram, AListOfFourteenPartsDrawsRows12To24AndOffersNine) {
  std::vector<ByteFile> parts;
  for (int i = 1; i <= 14; ++i) {
    // Only three fields are set. The customer in the header checked at the end comes from the
    // row's defaults.
    JobPartRow row;
    row.status = "*";
    row.jobNumber = 500;
    row.partDescription = "PART " + std::to_string(i);
    parts.push_back(JobPartBytes(row));
  }
  WriteJobFile(JobFileBytes(parts));
  keys().Type("n500");
  keys().AddKey(kEnter);
  keys().Type("0");  // below 1: asked again
  RunUntilWaiting();
  std::vector<std::pair<int, std::string>> rows = {
      {10, "CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:"}};
  // Part k is drawn at row 11 + k, so part 13 takes row 24 and part 14 is not drawn.
  for (int k = 1; k <= 13; ++k) rows.push_back({11 + k, ListLine(k, "PART " + std::to_string(k))});
  rows[9].second = kListPrompt;  // the prompt at row 20 stands over line 9
  EXPECT_EQ(Screen(), ScreenOf(rows));

  keys().Type("n500");
  keys().AddKey(kEnter);
  // Part 9 can still be chosen although the prompt covers its line. With one key per choice, parts
  // 10 and up cannot be picked.
  keys().Type("9");
  RunUntilWaiting();
  EXPECT_EQ(Screen(), MaterialMenu(" 500 ", "ACME PRINTING CO", "PART 9"));
}

TEST_F(ActbilProgram, ChoiceOneEntersMaterialsThenPricesChoiceTwoTakesTheEstimate) {
  // Part 80 with estimated and earlier actual amounts in every slot.
  ByteFile file = FixtureJobFile();
  for (int s = 1; s <= 25; ++s) {
    // Slot s lies 8 x (s - 1) bytes into the part's twelfth record, the estimate first and the
    // actual amount 4 bytes on. Slot 12 thus starts at byte 88. Record numbers count from 1, hence
    // kCards - 1.
    const std::size_t at12 = (kCards - 1) * kRec + 11 * kRec + 8 * static_cast<std::size_t>(s - 1);
    RecordBuilder pair(8);
    pair.Single(0, 10.0f * static_cast<float>(s)).Single(4, 1.0f);
    std::copy(pair.bytes().begin(), pair.bytes().end(), file.begin() + static_cast<long>(at12));
  }
  // One outside item of each class (k=7), a multiplier of 1 (k=1 byte 101).
  const std::size_t k7 = (kCards - 1) * kRec + 6 * kRec;
  for (int i = 0; i < 3; ++i) {
    RecordBuilder item(30);
    // The three items get 100, 101 and 102 for O, E and D. These come back as the estimates of
    // slots 26, 27 and 28.
    item.Text(0, std::string(1, "OED"[i]), 1).Single(2, 100.0f + static_cast<float>(i));
    std::copy(item.bytes().begin(), item.bytes().end(),
              file.begin() + static_cast<long>(k7 + 30 * static_cast<std::size_t>(i)));
  }
  file[(kCards - 1) * kRec + 101] = 1;
  WriteJobFile(file);

  keys().Type("n303");
  keys().AddKey(kEnter);
  keys().Type("1");
  // The same part can be costed twice in this run because the pricing step used here leaves its
  // status in the file open.
  keys().Type("303");
  keys().AddKey(kEnter);
  keys().Type("2");
  RunUntilWaiting();
  // Choice 1 goes through the entry step before pricing; choice 2 prices at once.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"recover (job file open)", "enter", "price 80", "price 80"}));
  ASSERT_EQ(priced.size(), 2u);
  // Choice 1: the loaded actual amounts, 26 to 28 at 0.
  EXPECT_EQ(priced[0].actualMaterial[12].value(), 1.0f);
  // Slot 26 has an estimate of 100 in the file, so the 0 shows that choice 1 does not take
  // estimates over for the outside items.
  EXPECT_EQ(priced[0].actualMaterial[26].value(), 0.0f);
  // Choice 2: every slot's estimate as actual.
  for (int s = 1; s <= 28; ++s) {
    const float expected =
        s <= 25 ? 10.0f * static_cast<float>(s) : 100.0f + static_cast<float>(s - 26);
    EXPECT_EQ(priced[1].actualMaterial[static_cast<std::size_t>(s)].value(), expected) << s;
  }
  EXPECT_EQ(Screen(), kJobPrompt);
}

// The pricing closes the part as a save would: k=1 gets "C", then "I".
class ActbilClosingRun : public ActbilProgram {
 protected:
  ActbilClosingRun() {
    // Stands in for the saving of a real close. The record is read whole and only its first byte
    // changed before it is written back, so the part keeps its number and description for the
    // later list.
    onPricing = [this](ActbilRun& run) {
      std::array<std::uint8_t, kRec> rec{};
      run.jobFile.file.Read(static_cast<double>(run.ws.currentPartRecord), rec);
      // The first part priced in the run gets "C" and any later one "I". The count lives in the
      // fixture and is not reset between runs, so a second run in the same test would mark its
      // first part "I".
      rec[0] = closes++ == 0 ? 'C' : 'I';
      run.jobFile.file.Write(static_cast<double>(run.ws.currentPartRecord), rec);
    };
    // These keys come before those a test adds, so both tests start their own script at the job
    // prompt with records 2 and 80 already closed.
    keys().Type("n101");
    keys().AddKey(kEnter);
    keys().Type("12");  // part 1, accepted as estimated: billed
    keys().Type("303");
    keys().AddKey(kEnter);
    keys().Type("2");  // the only part of 303: not billed
  }
  int closes = 0;
};

TEST_F(ActbilClosingRun, APartClosedInThisRunIsShownCompletedInTheListAndRefused) {
  keys().Type("101");
  keys().AddKey(kEnter);
  keys().Type("1");  // completed: asked again
  RunUntilWaiting();
  // The closed cover keeps its line and its number, so the other parts do not move up. Parts that
  // were closed before the run are treated differently: those of job 202 bring up no list at all.
  EXPECT_EQ(Screen(), ScreenOf({{10, "CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:"},
                                {12, ListLine(1, "BROCHURE COVER", true)},
                                {13, ListLine(2, "BROCHURE TEXT")},
                                {14, ListLine(3, "BROCHURE INSERT")},
                                {20, kListPrompt}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"recover (job file open)", "price 2", "price 80"}));
}

TEST_F(ActbilClosingRun, TheOnlyPartOfItsNumberClosedInThisRunShowsItsOneLineAndIsRefused) {
  keys().Type("303");
  keys().AddKey(kEnter);
  keys().Type("1");
  RunUntilWaiting();
  // An open part alone under its number skips the list, but one closed in this run is shown in it.
  // The mark is the same for "I" as for "C".
  EXPECT_EQ(Screen(), ScreenOf({{10, "CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:"},
                                {12, ListLine(1, "BUSINESS CARDS", true)},
                                {20, kListPrompt}}));
  EXPECT_EQ(calls.size(), 3u);  // not priced a second time
}

TEST_F(ActbilProgram, EscWithResultsPrintsTheZeroTotalAndHandsOverToCost) {
  // The eject text comes from the shared block, so it must be set before the run; it is expected
  // after the total with no line end of its own.
  t.block().SetText(slot::kPageEject, "\x0C");
  keys().Type("y");
  keys().AddKey(kEsc);
  EXPECT_EQ(RunToHandOver().program, "COST");
  ASSERT_EQ(t.printouts().size(), 1u);
  EXPECT_EQ(t.printouts()[0], std::string(79, '=') + "\r\n" +
                                  "TOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION =       $0.00\r\n"
                                  "\x0C");
}

// The run's total on a printer that fails: any key but "A" prints the
// failed statement again; "A" leaves the rest of the total unprinted and
// the run ends at COST all the same.
TEST(ActbilRunTotal, APrinterErrorIsRetriedOrTheTotalAbandoned) {
  const std::string total = std::string(79, '=') + "\r\n" +
                            "TOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION =       $0.00\r\n";
  struct Case {
    const char* what;
    std::function<void(CapturePrinter&)> fail;
    char answer;
    std::vector<std::string> printouts;
  } cases[] = {
      {"text fails, retried", [](CapturePrinter& p) { p.FailAtWrite(3, 27); }, ' ', {total}},
      {"open fails, retried", [](CapturePrinter& p) { p.FailAtOpen(68); }, 'x', {total}},
      {"close fails, retried", [](CapturePrinter& p) { p.FailAtClose(25); }, 'x', {total}},
      {"text fails, abandoned", [](CapturePrinter& p) { p.FailAtWrite(3, 24); }, 'a', {}},
  };
  for (const Case& c : cases) {
    // A new session for each case, so that an armed failure, the printouts and the screen do not
    // carry over to the next.
    testing::TestSession::Options options;
    options.failingPrinter = true;
    testing::TestSession s(options);
    c.fail(s.printer());
    // Yes to results, Esc at the job prompt to bring on the total, then the answer to the printer
    // error. The cast keeps a signed char from being widened wrongly.
    s.console().AddKeys(
        {kit::CharKey('Y'), kEsc, kit::CharKey(static_cast<std::uint8_t>(c.answer))});
    EXPECT_EQ(s.Run([](Session& session) { RunActbil(session); }).program, "COST") << c.what;
    // A retried statement must leave one whole total with nothing doubled, an abandoned one no
    // printout at all.
    EXPECT_EQ(s.printouts(), c.printouts) << c.what;
    EXPECT_EQ(s.printer().open(), 0) << c.what;
    EXPECT_EQ(s.screen().RowBytes(10).substr(9, 33), "PRINTER ERROR - CHECK PRINTER OUT") << c.what;
  }
}

TEST_F(ActbilProgram, EscWithoutResultsPrintsNothing) {
  // Enter and Esc at the start question count as no, just like N.
  for (const kit::Key& answer : {kit::CharKey('N'), kEnter, kEsc}) {
    testing::TestSession s;
    s.console().AddKeys({answer, kEsc});
    EXPECT_EQ(s.Run([](Session& session) { RunActbil(session); }).program, "COST");
    EXPECT_TRUE(s.printouts().empty());
  }
}

TEST_F(ActbilProgram, UnusableInventoryTurnsPostingOffForTheProgramsAfter) {
  struct Case {
    const char* what;
    ByteFile keys;
    bool items;
    float factorAfter;
  } cases[] = {
      {"empty key file", ByteFile{}, true, 0},
      {"key file without entries", testing::InventoryKeyFileBytes({}), true, 0},
      {"empty item file", testing::InventoryKeyFileBytes({{"1000", 2}}), false, 0},
      {"usable", testing::InventoryKeyFileBytes({{"1000", 2}}), true, 1000},
  };
  for (const Case& c : cases) {
    testing::TestSession s;
    // The block has to be given the length of the costing extension before the factor in it can be
    // set.
    s.block().Declare(kCostingExtensionLength);
    // Starting from 1000 makes both outcomes visible: 0 means the program turned posting off, 1000
    // that it left the factor alone.
    s.block().SetFloat32(ext::kInventoryFactor, 1000.0f);
    testing::WriteByteFile(s.dir() / "ITEMKEY.INV", c.keys);
    // Two records of 450 bytes, so that record 2, to which the key entry points, exists.
    testing::WriteByteFile(
        s.dir() / "ITEM.INV",
        c.items ? testing::Concat({ByteFile(450, 0), ByteFile(450, 0)}) : ByteFile{});
    s.console().AddKeys({kit::CharKey('N'), kEsc});
    EXPECT_EQ(s.Run([](Session& session) { RunActbil(session); }).program, "COST") << c.what;
    EXPECT_EQ(s.block().Float32(ext::kInventoryFactor), c.factorAfter) << c.what;
    // The usage and product-code files are opened (created) only for
    // usable item files.
    EXPECT_EQ(std::filesystem::exists(s.dir() / "CURRENT.INV"), c.factorAfter > 0) << c.what;
    EXPECT_EQ(std::filesystem::exists(s.dir() / "PCODE.INV"), c.factorAfter > 0) << c.what;
  }
}

TEST_F(ActbilProgram, PostingOffAtStartOpensNoInventoryFile) {
  t.block().SetFloat32(ext::kInventoryFactor, 0.0f);
  keys().AddKeys({kit::CharKey('N'), kEsc});
  EXPECT_EQ(RunToHandOver().program, "COST");
  for (const char* name : {"ITEM.INV", "ITEMKEY.INV", "CURRENT.INV", "PCODE.INV"}) {
    // Opening creates a missing file, as the job file shows, so the absence of all four proves
    // that none was opened.
    EXPECT_FALSE(std::filesystem::exists(t.dir() / name)) << name;
  }
}

TEST_F(ActbilProgram, AMissingJobFileIsCreatedEmptyAndHoldsNoParts) {
  std::filesystem::remove(JobFilePath());
  keys().Type("n101");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  EXPECT_EQ(Screen(), kJobPrompt);
  EXPECT_TRUE(std::filesystem::exists(JobFilePath()));
  // Creating the file writes no header record; an empty file simply has no parts to find.
  EXPECT_EQ(testing::ReadFileBytes(JobFilePath()).size(), 0u);
}

TEST_F(ActbilProgram, AJobFileHeldByAnotherWorkstationShowsTheLockedScreenAndCost) {
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, JobFilePath(),
                                  ShareMode::kReadWriteDenyWrite);
  // The other process reports once it holds the file. Starting the run before that line arrives
  // would make the outcome a matter of timing.
  ASSERT_EQ(other.ReadLine(), "held W");
  // The n answers the start question and the x is the key that leaves the locked screen.
  keys().Type("nx");
  EXPECT_EQ(RunToHandOver().program, "COST");
  const std::string row12 = Row(12);
  // Only the start and the end of the row are compared; the line number between them is left open.
  EXPECT_EQ(row12.substr(0, 19), " ERROR 70  IN LINE ") << row12;
  EXPECT_EQ(row12.substr(row12.size() - 10), " OF ACTBIL") << row12;
  EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
  EXPECT_EQ(Row(14), " Press Any Key to Continue");
  // The recovery step works on an open job file, so it must not have been reached.
  EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(ActbilProgram, TheEntryGuardRunsBeforeAnythingIsAskedOrOpened) {
  // With the fixture's file gone, any opening of the job file would create it again and show up in
  // the check at the end.
  std::filesystem::remove(JobFilePath());
  t.block().SetFloat32(slot::kAccessValue, 0.0f);
  const auto out = RunToHandOver();
  // A refused start ends the program instead of handing over to COST, and does so without a key in
  // the script.
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kEnd);
  EXPECT_EQ(Row(13), "              PROGRAM ACCESS DENIED --- NO AUTHORIZATION");
  EXPECT_FALSE(std::filesystem::exists(JobFilePath()));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace torvane::costing::actbil::test
