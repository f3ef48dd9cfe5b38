/*
 * Checks how a failed printer write is put to the user and then repeated or abandoned, with a
 * prompt and abort keys that differ by program. Printing sets up a session, a capturing printer
 * and the policy of one program; its PrintLine() sends a line through WithPrinterRetry, and the
 * test reads screen, printouts and outcome afterwards. A key has to be queued before the write,
 * since the prompt waits for it. An abort discards the printout and then either reaches the caller
 * as PrinterAbort or chains to another program.
 */
#include "shared/printer_retry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "error_handler_rows.h"
#include "platform/printer_capture.h"
#include "platform/record_file.h"
#include "runtime/print_channel.h"
#include "support/run_error.h"
#include "support/session.h"

namespace torvane {
namespace {

using testing::Rows;
using testing::TestSession;

// Programs that must have a prompt variant; the last test looks each of them up by name.
const char* const kWithPrompt[] = {"SKEDRPT", "ACTBIL", "ROSTER", "OLDJOBS",
                                   "DEVRPT1", "JOB",    "QUOTE"};

// A printout on a test printer whose first write fails with error 27, and
// one print statement under a program's policy.
struct Printing {
  TestSession t;
  CapturePrinter printer;
  // Opened from printer, which therefore has to be declared before it.
  std::unique_ptr<PrinterSink> printout = printer.Open();
  std::optional<PrinterRetry> retry;
  int abandoned = 0;
  std::optional<PrinterAbort> abort;

  explicit Printing(std::string_view program) {
    retry.emplace(t.session(), PrinterPromptVariantOf(program));
    // The callback captures this, so a Printing object has to stay where it was built. Discarding
    // the printout keeps the unfinished text out of printouts().
    retry->SetAbandonPrintout([this] {
      ++abandoned;
      printout->Discard();
    });
    // Write 1 fails and the write after it goes through, so one answer at the prompt is enough to
    // finish a retried line.
    printer.FailAtWrite(1, err::kOutOfPaper);
  }

  // Prints one line, then ends the printout unless it was abandoned.
  TestSession::Outcome PrintLine(std::string_view line) {
    // Close() is reached only when the write has succeeded, so an abort cannot hand over the
    // printout. PrinterAbort is caught inside the run and kept for the test; a chain to another
    // program is not caught here and shows in the Outcome instead.
    return t.Run([&](Session&) {
      try {
        WithPrinterRetry(*retry, [&] { printout->Write(line); });
        printout->Close();
      } catch (const PrinterAbort& a) {
        abort = a;
      }
    });
  }
};

TEST(PrinterRetry, PromptScreensOfEachProgram) {
  // Nine blanks, so that the text after them starts in column 10.
  const std::string col10(9, ' ');
  struct Case {
    const char* program;
    std::map<int, std::string> rows;
  } cases[] = {
      {"SKEDRPT",
       {{10, col10 + "PRINTER ERROR - CHECK PRINTER OUT"},
        {12, "PRESS ANY KEY WHEN READY TO CONTINUE, <A>bort-->"}}},
      {"ACTBIL",
       {{10, col10 + "PRINTER ERROR - CHECK PRINTER OUT"},
        {12, "PRESS ANY KEY WHEN READY TO CONTINUE, <A>=Abort-->"}}},
      {"ROSTER",
       {{12, " PRINTER ERROR -- CHECK PRINTER OUT"},
        {13, "PRESS <RETURN> WHEN READY TO CONTINUE, <A>=ABORT-->"}}},
      {"OLDJOBS", {{10, col10 + "PRINTER ERROR. CORRECT, Press Any Key to Continue, <A>=Abort"}}},
      {"DEVRPT1", {{11, " PRINTER ERROR. CORRECT THEN <ENTER>=CONTINUE, <A>=ABORT"}}},
      {"JOB", {{10, col10 + "PRINTER ERROR. CORRECT, Press Any Key to Continue, <E>XIT Job"}}},
      {"QUOTE", {{10, col10 + "PRINTER ERROR. <ENTER> = CONTINUE, <ESC> = EXIT QUOTE"}}},
  };
  for (const Case& c : cases) {
    Printing p(c.program);
    // This text is on the screen before the error, but the expected rows leave it out: the prompt
    // has to clear the screen first.
    p.t.screen().Locate(3, 1);
    p.t.screen().Print("REPORT SCREEN");
    // Enter continues in all seven programs, whatever key the prompt names.
    p.t.console().AddKey(kit::kEnterKey);
    const auto out = p.PrintLine("LINE 1\r\n");
    EXPECT_TRUE(out.returned) << c.program;
    EXPECT_EQ(p.t.screen().TextDump(), Rows(c.rows)) << c.program;
    // Retried: the line is printed exactly once.
    ASSERT_EQ(p.printer.printouts().size(), 1u) << c.program;
    EXPECT_EQ(p.printer.printouts()[0], "LINE 1\r\n") << c.program;
    EXPECT_EQ(p.t.console().KeysLeft(), 0u) << c.program;
  }
}

TEST(PrinterRetry, AbortKeysOfEachProgram) {
  const kit::Key esc = kit::kEscKey;
  struct Case {
    const char* program;
    kit::Key key;
    // Capitals matter by program: ACTBIL and OLDJOBS also abort on the small letter, while
    // SKEDRPT, ROSTER, DEVRPT1 and JOB want the capital. QUOTE aborts on Esc, a key that makes
    // SKEDRPT retry.
    bool aborts;
  } cases[] = {
      {"SKEDRPT", "A", true},  {"SKEDRPT", "a", false},
      {"SKEDRPT", "x", false}, {"ACTBIL", "A", true},
      {"ACTBIL", "a", true},   {"ACTBIL", "E", false},
      {"ROSTER", "A", true},   {"ROSTER", "a", false},
      {"OLDJOBS", "A", true},  {"OLDJOBS", "a", true},
      {"DEVRPT1", "A", true},  {"DEVRPT1", "a", false},
      {"JOB", "E", true},      {"JOB", "e", false},
      {"JOB", "A", false},     {"QUOTE", esc, true},
      {"QUOTE", "A", false},   {"QUOTE", "x", false},
      {"SKEDRPT", esc, false}, {"ACTBIL", kit::ExtendedKey(kit::scan::kF1), false},
  };
  for (const Case& c : cases) {
    Printing p(c.program);
    p.t.console().AddKey(c.key);
    const auto out = p.PrintLine("LINE\r\n");
    // Judged by the callback and not by abort, which stays empty for JOB and QUOTE because they
    // chain to another program.
    const bool aborted = p.abandoned == 1;
    EXPECT_EQ(aborted, c.aborts) << c.program << " " << kit::KeyCode(c.key);
    if (c.aborts) {
      EXPECT_TRUE(p.printer.printouts().empty()) << c.program;
      // The abandoned printout must not be left open either.
      EXPECT_EQ(p.printer.open(), 0) << c.program;
    } else {
      EXPECT_TRUE(out.returned) << c.program;
      EXPECT_FALSE(p.abort.has_value()) << c.program;
      ASSERT_EQ(p.printer.printouts().size(), 1u) << c.program;
      EXPECT_EQ(p.printer.printouts()[0], "LINE\r\n") << c.program;
    }
  }
}

TEST(PrinterRetry, QuoteAnswersThroughItsFieldEditor) {
  for (const kit::Key& key :
       {kit::CharKey('x'), kit::ExtendedKey(kit::scan::kF1), kit::ExtendedKey(kit::scan::kF5)}) {
    // Any one of these keys ends the field by itself, with no Enter after it, and the line is
    // printed again.
    Printing p("QUOTE");
    p.t.console().AddKey(key);
    const auto out = p.PrintLine("Q\r\n");
    EXPECT_TRUE(out.returned);
    ASSERT_EQ(p.printer.printouts().size(), 1u);
    EXPECT_EQ(p.printer.printouts()[0], "Q\r\n");
  }
  // F2 and F9 are not QUOTE's keys: the field waits on.
  Printing p("QUOTE");
  // F2 neither answers nor leaves a mark: the y typed after it stands first in the field on row 11
  // and ends the wait.
  p.t.console().AddKeys({kit::ExtendedKey(kit::scan::kF2), kit::CharKey('y')});
  p.PrintLine("Q\r\n");
  EXPECT_EQ(p.t.screen().RowBytes(11).substr(0, 2), "y ");
  EXPECT_EQ(p.printer.printouts().size(), 1u);
}

TEST(PrinterRetry, AbortRoads) {
  struct Case {
    const char* program;
    kit::Key key;
    bool filesClosed;
    const char* started;  // nullptr: the program goes on at its own step
  } cases[] = {
      {"SKEDRPT", "A", false, nullptr},         {"ACTBIL", "a", false, nullptr},
      {"ROSTER", "A", false, nullptr},          {"OLDJOBS", "a", true, nullptr},
      {"DEVRPT1", "A", false, nullptr},         {"JOB", "E", true, "BIDMENU"},
      {"QUOTE", kit::kEscKey, true, "BIDMENU"},
  };
  for (const Case& c : cases) {
    Printing p(c.program);
    // Held open across the abort to see whether the program's way out closes files; the count is 0
    // only if it does.
    RecordFile file = RecordFile::Open(p.t.dir() / "HELD.DAT", 4, ShareMode::kReadWriteDenyWrite,
                                       IfMissing::kCreate);
    p.t.console().AddKey(c.key);
    const auto out = p.PrintLine("LINE\r\n");
    EXPECT_EQ(p.abandoned, 1) << c.program;
    // Compares two truth values, so it also fails when a program closes files it should leave
    // open. OLDJOBS closes them and still goes on at its own step.
    EXPECT_EQ(OpenFileCount() == 0, c.filesClosed) << c.program;
    if (c.started != nullptr) {
      EXPECT_EQ(out.kind, ProgramEnd::Kind::kChain) << c.program;
      EXPECT_EQ(out.program, c.started) << c.program;
      EXPECT_FALSE(p.abort.has_value());
    } else {
      ASSERT_TRUE(p.abort.has_value()) << c.program;
      EXPECT_EQ(p.abort->program, c.program);
      EXPECT_EQ(p.abort->errorNumber, err::kOutOfPaper);
    }
    EXPECT_TRUE(p.printer.printouts().empty()) << c.program;
    // Closes the file where the abort left it open, so that the next case starts counting from 0.
    file.Close();
  }
}

TEST(PrinterRetry, Devrpt1ShowsItsBandInTheNormalColours) {
  Printing p("DEVRPT1");
  p.t.block().SetFloat32(slot::kForegroundColour, 14);
  p.t.block().SetFloat32(slot::kBackgroundColour, 1);
  p.t.console().AddKey(kit::kEnterKey);
  p.PrintLine("X");
  // An attribute is the background digit followed by the foreground digit: foreground 14 on
  // background 1 is 1E, and exchanged it is E1. Rows 10 to 12, the band around the prompt on row
  // 11, carry 1E, and the other rows carry E1 over all 80 columns.
  const std::string exchanged = "E1x80\n";
  std::string want;
  for (int row = 1; row <= kit::kRows; ++row) {
    want += (row >= 10 && row <= 12) ? "1Ex80\n" : exchanged;
  }
  EXPECT_EQ(p.t.screen().AttributeDump(), want);
}

TEST(PrinterRetry, ChannelOverARetryingSinkPrintsEachItemOnce) {
  TestSession t;
  CapturePrinter printer;
  auto printout = printer.Open();
  WriterSink<PrinterSink> raw(*printout);
  PrinterRetry retry(t.session(), PrinterPromptVariantOf("ROSTER"));
  // The retry sits below the channel, so a repeat sends the failed write again and not the whole
  // print statement.
  RetryingPrintSink sink(raw, retry);
  PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
  printer.FailAtWrite(2, err::kDeviceTimeout);
  t.console().AddKey(kit::kEnterKey);
  t.Run([&](Session&) {
    channel.Print("AB");
    // AB ends in column 2, so seven blanks are needed before CD can start in column 10.
    channel.Column(10);
    channel.Print("CD");
    channel.EndLine();
  });
  printout->Close();
  ASSERT_EQ(printer.printouts().size(), 1u);
  EXPECT_EQ(printer.printouts()[0], "AB       CD\r\n");
  EXPECT_EQ(t.console().KeysLeft(), 0u);
}

TEST(PrinterRetry, FailedHandOverIsRetriedAndOtherErrorsPassThrough) {
  TestSession t;
  CapturePrinter printer;
  auto printout = printer.Open();
  PrinterRetry retry(t.session(), PrinterPromptVariantOf("OLDJOBS"));
  printout->Write("PAGE\f");
  printer.FailAtClose(err::kDeviceFault);
  t.console().Type("x");
  // The text was written without trouble and the error comes from Close(). After the x the same
  // Close() runs again and hands over one printout, not two.
  t.Run([&](Session&) { WithPrinterRetry(retry, [&] { printout->Close(); }); });
  ASSERT_EQ(printer.printouts().size(), 1u);
  EXPECT_EQ(printer.printouts()[0], "PAGE\f");

  int runs = 0;
  // A missing file is no printer error, so it leaves WithPrinterRetry at once: the action runs a
  // single time and no prompt appears.
  EXPECT_RUN_ERROR(WithPrinterRetry(retry,
                                    [&] {
                                      ++runs;
                                      Raise(err::kFileNotFound);
                                    }),
                   err::kFileNotFound);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(t.console().KeysLeft(), 0u);

  for (int number : {24, 25, 27, 68}) EXPECT_TRUE(IsPrinterError(number));
  for (int number : {53, 57, 61, 70}) EXPECT_FALSE(IsPrinterError(number));
  // The search by name gives nullptr for a program without a prompt, so its result has to be
  // tested before use.
  EXPECT_EQ(FindPrinterPromptVariant("KAVSTART"), nullptr);
  EXPECT_EQ(FindPrinterPromptVariant("CALCKAV"), nullptr);
  for (const char* program : kWithPrompt) {
    EXPECT_NE(FindPrinterPromptVariant(program), nullptr) << program;
  }
}

}  // namespace
}  // namespace torvane
