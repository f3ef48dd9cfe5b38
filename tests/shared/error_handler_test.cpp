/*
 * Raises run errors inside a program's error handler and checks what the user sees and where
 * control goes next. The handler looks up a variant by program name, which settles the module
 * name, the menu, the prompt and whether the screen is cleared. It shows the error, waits for a
 * key, closes the open files and chains to the menu, which the session hands back as the outcome.
 * Keys have to be queued before the handler runs, because its prompt reads them from the script.
 */
#include "shared/error_handler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "error_handler_rows.h"
#include "platform/journal.h"
#include "platform/record_file.h"
#include "support/session.h"

namespace torvane {
namespace {

using testing::Rows;
using testing::TestSession;

// The "x" does not appear on any expected screen: the name after OF comes from the handler, not
// from the location.
RunError ErrorAt(int number, std::uint32_t line) { return RunError(number, Location{line, "x"}); }

// Runs `program`'s handler over an error raised inside its body.
TestSession::Outcome Fail(TestSession& t, std::string_view program, const RunError& error) {
  ErrorHandler handler(t.session(), program);
  return t.Run([&](Session&) { handler.Run([&] { throw error; }); });
}

// Callers keep the returned file in a local variable until the test ends, so when it is found
// closed, the handler closed it and not its destructor.
RecordFile OpenSomeFile(TestSession& t) {
  return RecordFile::Open(t.dir() / "SOME.DAT", 10, ShareMode::kReadWriteDenyWrite,
                          IfMissing::kCreate);
}

TEST(ErrorHandler, ErrorLineInThePlainNumberForm) {
  EXPECT_EQ(ErrorLine(53, 100, "KAVSTART"), "ERROR 53  IN LINE 100  OF KAVSTART");
  // An empty module name leaves the blank after OF in place. ACTBIL produces this line until it
  // sets its name.
  EXPECT_EQ(ErrorLine(70, 7, ""), "ERROR 70  IN LINE 7  OF ");
}

TEST(ErrorHandler, KavstartFileNotFound) {
  TestSession t;
  // Old text on row 3 shows whether the variant clears the screen: here the row has to be gone
  // from the dump.
  t.screen().Locate(3, 1);
  t.screen().Print("OLD SCREEN");
  t.console().Type("x");
  RecordFile file = OpenSomeFile(t);
  const auto out = Fail(t, "KAVSTART", ErrorAt(53, 100));
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kChain);
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_EQ(t.screen().TextDump(), Rows({{12, " ERROR 53  IN LINE 100  OF KAVSTART"},
                                         {14, " Press Any Key to Continue"}}));
  // The prompt took the one scripted key before the handler chained to the menu.
  EXPECT_EQ(t.console().KeysLeft(), 0u);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(OpenFileCount(), 0u);
}

// Both programs replace the numbered error line with plain words for error 53, but in different
// places: ACTBIL on row 12 from column 2, DEVRPT1 on row 1 from column 1.
TEST(ErrorHandler, FileNotFoundScreensOfActbilAndDevrpt1) {
  {
    TestSession t;
    t.console().Type("x");
    const auto out = Fail(t, "ACTBIL", ErrorAt(53, 100));
    EXPECT_EQ(out.program, "COST");
    EXPECT_EQ(t.screen().TextDump(),
              Rows({{12, " FILE NOT FOUND"}, {14, " Press Any Key to Continue"}}));
  }
  {
    TestSession t;
    t.console().Type("x");
    const auto out = Fail(t, "DEVRPT1", ErrorAt(53, 100));
    EXPECT_EQ(out.program, "COST");
    EXPECT_EQ(t.screen().TextDump(),
              Rows({{1, "FILE NOT FOUND"}, {14, " Press Any Key to Continue"}}));
  }
}

TEST(ErrorHandler, RosterLockedFile) {
  TestSession t;
  t.block().SetFloat32(slot::kForegroundColour, 14);
  t.block().SetFloat32(slot::kBackgroundColour, 1);
  // ROSTER waits for Enter, not for any key. The letters before it do not end the wait but are
  // echoed behind the prompt, which is why row 24 is expected to end in "OK".
  t.console().Type("OK");
  t.console().AddKey(kit::kEnterKey);
  RecordFile file = OpenSomeFile(t);
  const auto out = Fail(t, "ROSTER", ErrorAt(70, 321));
  EXPECT_EQ(out.kind, ProgramEnd::Kind::kChain);
  EXPECT_EQ(out.program, "RECEIVE");
  EXPECT_EQ(t.screen().TextDump(),
            Rows({{11, "    Error attempting to open a LOCKED file."},
                  {12, " ERROR 70  IN LINE 321  OF ROSTER"},
                  {24, std::string(24, ' ') + "Press <Enter> to return to Menu" + "OK"}}));
  // The locked-file line comes after the colours are set again.
  EXPECT_EQ(t.screen().At(11, 5).attribute, 0x1E);
  EXPECT_EQ(t.screen().At(12, 2).attribute, 0x07);
  EXPECT_EQ(t.console().KeysLeft(), 0u);
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(ErrorHandler, CalckavLockedFileWritesOverTheScreenWithoutTheLockedLine) {
  TestSession t;
  t.screen().Locate(3, 1);
  t.screen().Print("PRICE SCREEN");
  t.console().Type("x");
  const auto out = Fail(t, "CALCKAV", ErrorAt(70, 55));
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_EQ(t.screen().TextDump(), Rows({{3, "PRICE SCREEN"},
                                         {12, " ERROR 70  IN LINE 55  OF CALCKAV"},
                                         {14, " Press Any Key to Continue"}}));
}

TEST(ErrorHandler, AJournalThatCannotBeFinishedNamesItsFileAndRecordOnAClearedScreen) {
  TestSession t;
  t.screen().Locate(3, 1);
  t.screen().Print("PRICE SCREEN");
  t.console().Type("x");
  // Thrown as itself, as recovery does (a copy as RunError would lose it).
  ErrorHandler handler(t.session(), "CALCKAV");
  // The number 75 on the expected screen comes with JournalConflict, as the test never states it.
  // CALCKAV otherwise leaves the old screen standing, so the missing row 3 shows that this error
  // clears it first.
  const auto out = t.Run([&](Session&) {
    handler.Run([] {
      throw JournalConflict("CALCKAV.JNL", "C:\\SHOP\\PASSB.EST", 14, Location{61, "x"});
    });
  });
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_EQ(t.screen().TextDump(),
            Rows({{5, " A SAVE CUT OFF BEFORE IT ENDED CANNOT BE FINISHED:"},
                  {6, " ITS RECORD WAS CHANGED SINCE. NOTHING WAS WRITTEN, THE JOURNAL IS KEPT."},
                  {8, " JOURNAL: CALCKAV.JNL"},
                  {9, " FILE:    C:\\SHOP\\PASSB.EST"},
                  {10, " RECORD:  14"},
                  {12, " ERROR 75  IN LINE 61  OF CALCKAV"},
                  {14, " Press Any Key to Continue"}}));
}

TEST(ErrorHandler, EveryProgramsVariant) {
  const std::string anyKey = " Press Any Key to Continue";
  const std::string anyToExit = " Press Any to Exit";
  // The module is the name printed after OF. It differs from the program name for JOB and QUOTE
  // and is empty for ACTBIL. With clears set, the text put on row 3 beforehand has to be gone.
  struct Case {
    const char* program;
    const char* module;
    const char* menu;
    bool clears;
    std::string prompt;  // row 14, or ROSTER's row 24
  } cases[] = {
      {"SKEDRPT", "SKEDRPT", "SCHEDULE", true, anyKey},
      {"ACTBIL", "", "COST", true, anyKey},
      {"KAVSTART", "KAVSTART", "BIDMENU", true, anyKey},
      {"ROSTER", "ROSTER", "RECEIVE", true, ""},
      {"OLDJOBS", "OLDJOBS", "BIDMENU", false, anyKey},
      {"DEVRPT1", "DEVRPT1", "COST", true, anyKey},
      {"CALCKAV", "CALCKAV", "BIDMENU", false, anyKey},
      {"JOB", "JOB1", "BIDMENU", false, anyToExit},
      {"QUOTE", "QUOTE1", "BIDMENU", false, anyToExit},
  };
  for (const Case& c : cases) {
    for (int number : {70, 27}) {  // a printer error here has no statement to retry
      TestSession t;
      t.screen().Locate(3, 1);
      t.screen().Print("BEFORE");
      // Enter serves both kinds of prompt, the ones that take any key and ROSTER's, which takes
      // nothing else.
      t.console().AddKey(kit::kEnterKey);
      const auto out = Fail(t, c.program, ErrorAt(number, 9));
      EXPECT_EQ(out.program, c.menu) << c.program;
      std::map<int, std::string> rows = {
          {12, " " + ErrorLine(number, 9, c.module)},
      };
      if (!c.clears) rows[3] = "BEFORE";
      if (c.prompt.empty()) {
        rows[24] = std::string(24, ' ') + "Press <Enter> to return to Menu";
      } else {
        rows[14] = c.prompt;
      }
      // Error 70 adds a locked-file line in all variants but CALCKAV: on row 11 with a full stop
      // for ROSTER, on row 13 without one for the others. The names are compared as std::string
      // because two char pointers would compare addresses.
      const bool locked = number == 70 && c.program != std::string("CALCKAV");
      if (locked && c.program == std::string("ROSTER")) {
        rows[11] = "    Error attempting to open a LOCKED file.";
      } else if (locked) {
        rows[13] = "    Error attempting to open a LOCKED file";
      }
      // Trailing blanks are not in the dump (ACTBIL's empty module name).
      std::string& line = rows[12];
      // Cuts after the last character that is not a blank, so ACTBIL's line ends in "OF".
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_EQ(t.screen().TextDump(), Rows(rows)) << c.program << " " << number;
    }
  }
}

TEST(ErrorHandler, ActbilNamesItselfOnceItOpensTheJobFile) {
  TestSession t;
  t.console().Type("x");
  ErrorHandler handler(t.session(), "ACTBIL");
  EXPECT_EQ(handler.moduleName(), "");
  handler.SetModuleName("ACTBIL");
  t.Run([&](Session&) { handler.Run([] { Raise(err::kDiskFull, Location{42, ""}); }); });
  // The 36 characters take in four blanks after the name, which shows that nothing else follows
  // it.
  EXPECT_EQ(t.screen().RowBytes(12).substr(0, 36), " ERROR 61  IN LINE 42  OF ACTBIL    ");
}

TEST(ErrorHandler, SkedrptResetsItsScheduleFlagBeforeClosingFiles) {
  TestSession t;
  t.console().Type("x");
  RecordFile file = OpenSomeFile(t);
  std::size_t openAtReset = 0;
  ErrorHandler handler(t.session(), "SKEDRPT");
  // The callback notes how many files are open when it runs. A 1 there and a 0 after the handler
  // prove the order: first the flag, then the files.
  handler.SetScheduleFlagReset([&] { openAtReset = OpenFileCount(); });
  const auto out = t.Run([&](Session&) { handler.Run([] { Raise(err::kDiskFull); }); });
  EXPECT_EQ(out.program, "SCHEDULE");
  EXPECT_EQ(openAtReset, 1u);
  EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(ErrorHandler, FailedCleanUpIsSkippedNotHandledAgain) {
  TestSession t;
  t.console().Type("x");  // one key: a second error screen would run out of keys
  int closerRuns = 0;
  // Both clean-up steps fail here, this closer and the flag reset below. The handler has to drop
  // both errors, run the closer once and still show the error it started with, 63, before it goes
  // to the menu.
  t.session().AddCloser([&] {
    ++closerRuns;
    Raise(err::kDeviceFault);
  });
  ErrorHandler handler(t.session(), "SKEDRPT");
  handler.SetScheduleFlagReset([] { Raise(err::kPermissionDenied); });
  const auto out = t.Run([&](Session&) { handler.Run([] { Raise(err::kBadRecordNumber); }); });
  EXPECT_EQ(out.program, "SCHEDULE");
  EXPECT_EQ(closerRuns, 1);
  EXPECT_EQ(t.screen().RowBytes(12).substr(0, 9), " ERROR 63");
}

TEST(ErrorHandler, MenuProgramThatCannotStartEndsTheProgram) {
  TestSession t;
  // The menu cannot be started, so the failure comes at the very last step, after the error screen
  // and its key.
  t.MakeMissing("BIDMENU");
  t.console().Type("x");
  ErrorHandler handler(t.session(), "QUOTE");
  // RunError is caught first on purpose of the check: ErrorHandlerFailed must not be a kind of
  // RunError, or an enclosing handler would take it for a new error and handle it again.
  try {
    t.Run([&](Session&) { handler.Run([] { Raise(err::kFileNotFound, Location{12, ""}); }); });
    ADD_FAILURE() << "the handler returned";
  } catch (const RunError&) {
    ADD_FAILURE() << "a RunError left the handler";
  } catch (const ErrorHandlerFailed& e) {
    const std::string what = e.what();
    // The message carries the first error as well as the menu that would not start, so the
    // original cause is not lost.
    EXPECT_NE(what.find("ERROR 53  IN LINE 12  OF QUOTE1"), std::string::npos) << what;
    EXPECT_NE(what.find("BIDMENU"), std::string::npos) << what;
  }
  EXPECT_EQ(t.screen().RowBytes(12).substr(0, 32), " ERROR 53  IN LINE 12  OF QUOTE1");
  EXPECT_EQ(t.console().KeysLeft(), 0u);
}

// Other exceptions pass through the handler and through IgnoringRunError unchanged, so a
// programming fault is not shown as a run error. A program without a variant gets
// std::out_of_range, not a default.
TEST(ErrorHandler, OnlyRunErrorsAreHandled) {
  TestSession t;
  ErrorHandler handler(t.session(), "JOB");
  EXPECT_THROW(handler.Run([] { throw std::logic_error("a fault"); }), std::logic_error);
  EXPECT_NO_THROW(IgnoringRunError([] { Raise(err::kFileNotFound); }));
  EXPECT_THROW(IgnoringRunError([] { throw std::logic_error("a fault"); }), std::logic_error);
  EXPECT_THROW(ErrorHandlerVariantOf("HUBMENU"), std::out_of_range);
}

}  // namespace
}  // namespace torvane
