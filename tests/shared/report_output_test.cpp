// The report chooser and the page break, driven headless with scripted keys
// over the test session's captured printer and fixture directory.
#include "shared/report_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/error_handler.h"
#include "shared/printer_retry.h"
#include "shared/report_printer.h"
#include "standins/suite_files.h"
#include "support/file_bytes.h"
#include "support/run_error.h"
#include "support/session.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using kit::ExtendedKey;

const kit::Key kF1 = ExtendedKey(kit::scan::kF1);
const kit::Key kDelete = ExtendedKey(kit::scan::kDelete);

const std::string kInit = "\x1b@";
const std::string kCodeB = "\x1b(s0p16.66H";
const std::string kCodeC = "\x1b&l8D";
const std::string kEject = "\x0c";
// What a printer or file receives on opening, before the report's own text: the three strings in
// this order, then a line end.
const std::string kFirstLine = kInit + kCodeB + kCodeC + "\r\n";

// Holds a headless session with the chooser on top of it. Choose() leaves its results in the
// members, where the tests read them.
struct ReportTest : ::testing::Test {
  ReportTest()
      : t([](Settings& s) { s.drives['C'] = fs::temp_directory_path().string(); }),
        kit(t.console()),
        report(t.session(), kit, kRosterReport) {
    // C: is the temporary folder that holds the fixture directory.
    t.block().SetText(slot::kPrinterInit, kInit);
    t.block().SetText(slot::kPrinterCodeB, kCodeB);
    t.block().SetText(slot::kPrinterCodeC, kCodeC);
    t.block().SetText(slot::kPageEject, kEject);
  }
  void Choose() { report.ChooseReportOutput(status, device, width); }

  // Members are built in the order they are declared: the kit needs this session's console and the
  // report needs both, so the session has to stay first.
  testing::TestSession t;
  kit::WindowKit kit;
  ReportOutput report;
  // Starts at a value that is neither 0 (started) nor 2 (ESC), so a chooser that never sets the
  // status is noticed.
  int status = -9;
  std::string device;
  int width = 0;
};

TEST_F(ReportTest, PrinterThenF1OpensLpt1At132WithThePrinterStringsFirst) {
  t.console().AddKeys({kit::CharKey('p'), kF1});
  Choose();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(device, "LPT1:");
  EXPECT_EQ(width, kPrinterWidth);
  report.channel().Print("LINE");
  report.channel().EndLine();
  // The printout is looked at only after the channel is closed, which hands the finished report
  // over.
  report.CloseChannel();
  ASSERT_EQ(t.printouts().size(), 1u);
  EXPECT_EQ(t.printouts()[0], kFirstLine + "LINE\r\n");
  // The chooser's window as the user saw it.
  const std::string screen = t.screen().TextDump();
  EXPECT_NE(screen.find("Output Information"), std::string::npos);
  EXPECT_NE(screen.find("Print to P/F/C ------------->    P"), std::string::npos);
  EXPECT_NE(screen.find(" F1 = Start Report "), std::string::npos);
  EXPECT_NE(screen.find("ESC = Exit - Do Not Print"), std::string::npos);
}

// A report cut short by a run-time error is dropped, never handed over half
// (a spool file holding part of a list); a hand-over with a finished report
// still open hands it over.
TEST(ReportOutputEnds, TheErrorPathDropsTheReportAHandOverDeliversIt) {
  // Both passes run the same steps up to the printed text; the flag only decides whether a
  // run-time error or a chain to the next program ends the report.
  for (const bool failing : {true, false}) {
    testing::TestSession::Options options;
    options.failingPrinter = true;
    testing::TestSession t(options);
    kit::WindowKit kit(t.console());
    ReportOutput report(t.session(), kit, kRosterReport);
    t.console().AddKeys({kit::CharKey('p'), kF1, kit::kEnterKey});
    ErrorHandler handler(t.session(), "ROSTER");
    const auto out = t.Run([&](Session& session) {
      handler.Run([&] {
        int status = 0;
        std::string device;
        int width = 0;
        report.ChooseReportOutput(status, device, width);
        // Neither EndLine nor CloseChannel follows, so the report is still open when the program
        // ends either way.
        report.channel().Print("HALF A LIST");
        if (failing) Raise(err::kIllegalFunctionCall, Location::Here());
        ChainToProgram(session, "RECEIVE");
      });
    });
    // The error path ends at RECEIVE as well, so the outcome's program cannot tell the two passes
    // apart; the number of printouts does.
    EXPECT_EQ(out.program, "RECEIVE");
    EXPECT_EQ(t.printer().printouts().size(), failing ? 0u : 1u) << failing;
    EXPECT_EQ(t.printer().open(), 0);
  }
}

TEST_F(ReportTest, EscLeavesWithStatus2AndOpensNothing) {
  // TAB moves from the choice to the file name, so ESC is pressed there and not on the choice
  // line.
  t.console().AddKeys({kit::CharKey('F'), kit::kTabKey, kit::kEscKey});
  Choose();
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(report.channelOpen());
  EXPECT_TRUE(t.printouts().empty());
}

TEST_F(ReportTest, FileNameWithTrailingBlanksGetsTheReport) {
  const fs::path file = t.dir() / "REP.TXT";
  // Turns the host path into a name on drive C:, which the fixture maps to the temporary folder.
  // With /tmp as that folder, /tmp/x/REP.TXT becomes C:/x/REP.TXT.
  const std::string dos = "C:" + file.string().substr(fs::temp_directory_path().string().size());
  t.console().AddKeys({kit::CharKey('F'), kit::kEnterKey});
  for (int i = 0; i < 5; ++i) t.console().AddKey(kDelete);  // clear "LPT1:"
  t.console().Type(dos);
  t.console().AddKey(kF1);
  Choose();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(width, kPrinterWidth);
  report.channel().Print("TOTAL");
  report.channel().EndLine();
  report.CloseChannel();
  // A file gets the same opening strings as the printer, and the printer's width above.
  EXPECT_EQ(testing::ReadFileText(file), kFirstLine + "TOTAL\r\n");
  EXPECT_TRUE(t.printouts().empty());
}

TEST_F(ReportTest, EmptyFileNameGoesToThePrinter) {
  t.console().AddKeys({kit::CharKey('f'), kit::kTabKey});
  // One delete for each character of the preset "LPT1:", which leaves the name empty when F1
  // starts the report.
  for (int i = 0; i < 5; ++i) t.console().AddKey(kDelete);
  t.console().AddKey(kF1);
  Choose();
  EXPECT_EQ(status, 0);
  // The device comes back as the printer although F was chosen, so a caller must go by the device
  // and not by the key typed.
  EXPECT_EQ(device, "LPT1:");
  report.CloseChannel();
  // Nothing was printed, so the printout holds just the opening line.
  EXPECT_EQ(t.printouts(), std::vector<std::string>{kFirstLine});
}

TEST_F(ReportTest, TheJobFileIsRefusedAndLeftAsItWas) {
  const fs::path job = t.dir() / "JBFILE.EST";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // chooser sees the name.
  std::ofstream(job, std::ios::binary) << "JOB RECORDS";
  const std::string dos = "C:" + job.string().substr(fs::temp_directory_path().string().size());
  t.console().AddKeys({kit::CharKey('F'), kit::kEnterKey});
  for (int i = 0; i < 5; ++i) t.console().AddKey(kDelete);
  t.console().Type(dos);
  t.console().AddKey(kF1);
  // The refusal has to come before the file is opened for writing, since opening could already
  // empty it.
  EXPECT_RUN_ERROR(Choose(), err::kPermissionDenied);
  EXPECT_EQ(testing::ReadFileText(job), "JOB RECORDS");
  EXPECT_FALSE(report.channelOpen());
}

// Beyond the data files: the lookups' payables files, the counter files,
// a journal, the settings file in use and the session's own files are no
// report target either; each is refused and left byte for byte.
TEST_F(ReportTest, TheSuitesOtherFilesAndTheSettingsInUseAreRefused) {
  const fs::path settings = t.dir() / "shop.conf";
  // Given the settings path so that shop.conf, whose name is the user's own choice, is covered
  // too.
  ProtectedFiles files = standins::SuiteProtectedFiles(settings);
  // Adds a directory, not a file: session/block below is refused because it lies under this path.
  files.paths.push_back(t.dir() / "session");
  t.session().SetProtectedFiles(files);
  // Without the directory the stream for session/block could not create its file, and there would
  // be nothing to compare.
  fs::create_directory(t.dir() / "session");
  for (const char* name :
       {"BILLS.PAY", "stdlist.pbl", "JOBCOUNT.DAT", "JOBSAVE.JNL", "shop.conf", "session/block"}) {
    const fs::path target = t.dir() / name;
    std::ofstream(target, std::ios::binary) << "KEEP ME";
    const std::string dos =
        "C:" + target.string().substr(fs::temp_directory_path().string().size());
    t.console().AddKeys({kit::CharKey('F'), kit::kEnterKey});
    // Each pass relies on the name field starting at "LPT1:" again; a name left from the pass
    // before would not be cleared by five deletes.
    for (int i = 0; i < 5; ++i) t.console().AddKey(kDelete);
    t.console().Type(dos);
    t.console().AddKey(kF1);
    SCOPED_TRACE(name);
    EXPECT_RUN_ERROR(Choose(), err::kPermissionDenied);
    EXPECT_EQ(testing::ReadFileText(target), "KEEP ME") << name;
    EXPECT_FALSE(report.channelOpen());
  }
}

TEST_F(ReportTest, ConsolePageBreakPromptsAndEscStops) {
  t.console().AddKeys({kit::CharKey('C'), kF1});
  Choose();
  EXPECT_EQ(device, "CONS:");
  EXPECT_EQ(width, kConsoleWidth);
  // The printer strings show as glyphs on the console, never as raw bytes.
  std::string cells;
  // The rows are joined so the search does not depend on which row the strings were written to.
  for (int row = 1; row <= 25; ++row) cells += t.screen().RowBytes(row);
  EXPECT_NE(cells.find(kInit + kCodeB + kCodeC), std::string::npos);

  int lines = 20;
  int pageFlag = 1;
  // 20 lines are still below the console's limit: both values stay as they are and no key is
  // waited for. The break comes from 21.
  report.CheckPageBreak(lines, pageFlag, device);
  EXPECT_EQ(lines, 20);
  EXPECT_EQ(pageFlag, 1);

  // With no key scripted the wait gives up, showing the prompt as it stands.
  lines = 21;
  EXPECT_THROW(report.CheckPageBreak(lines, pageFlag, device), kit::ScriptExhausted);
  // The prompt's 37 characters stand in columns 18 to 54 of the bottom row; 17 + 37 + 26 makes the
  // full 80.
  EXPECT_EQ(t.screen().RowBytes(25),
            std::string(17, ' ') + "Press Any Key to Continue, <ESC>=Exit" + std::string(26, ' '));

  // Both values are set afresh, so the check does not rest on what the abandoned wait left in
  // them.
  lines = 21;
  pageFlag = 1;
  t.console().AddKey(kit::CharKey(' '));
  report.CheckPageBreak(lines, pageFlag, device);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(pageFlag, 0);
  // Going on clears the whole screen, prompt included, so the next page starts on an empty one.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.screen().RowBytes(row), std::string(80, ' '));

  lines = 22;
  t.console().AddKey(kit::kEscKey);
  report.CheckPageBreak(lines, pageFlag, device);
  // -1 tells the caller to stop the report, where 0 means a new page has begun. 22 lines also show
  // that the limit need not be hit exactly.
  EXPECT_EQ(lines, -1);
}

TEST_F(ReportTest, FilePageBreakAtSixtyLinesEjects) {
  const fs::path file = t.dir() / "LIST.TXT";
  const std::string dos = "C:" + file.string().substr(fs::temp_directory_path().string().size());
  t.console().AddKeys({kit::CharKey('F'), kit::kEnterKey});
  for (int i = 0; i < 5; ++i) t.console().AddKey(kDelete);
  t.console().Type(dos);
  t.console().AddKey(kF1);
  Choose();
  // A file breaks at 60 lines, not at the console's 21, and no key is scripted because nobody is
  // asked.
  int lines = 59;
  int pageFlag = 1;
  report.CheckPageBreak(lines, pageFlag, device);
  EXPECT_EQ(lines, 59);
  lines = 60;
  report.CheckPageBreak(lines, pageFlag, device);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(pageFlag, 0);
  report.CloseChannel();
  // The call at 59 lines wrote nothing; the one at 60 added the eject string and a line end after
  // the opening line.
  EXPECT_EQ(testing::ReadFileText(file), kFirstLine + kEject + "\r\n");
}

TEST(ReportPageBreak, ARetriedLineEndAfterTheEjectEjectsOnce) {
  testing::TestSession::Options options;
  options.failingPrinter = true;
  testing::TestSession t(options);
  // Only the eject string is set. The other printer strings stay unset, which is why the expected
  // printout opens with a bare line end.
  t.block().SetText(slot::kPageEject, kEject);
  kit::WindowKit kit(t.console());
  ReportOutput report(t.session(), kit, kRosterReport);
  PrinterRetry retry(t.session(), PrinterPromptVariantOf("ROSTER"));
  report.SetPrinterRetry(&retry);
  ReportPrinter out(report, retry);
  // F1 with no choice typed starts the report on the printer.
  t.console().AddKey(kF1);
  int status = 0;
  int width = 0;
  std::string device;
  report.ChooseReportOutput(status, device, width);
  // The eject goes through, its line end fails; any key but "A" retries.
  t.printer().FailAtWrite(2, err::kOutOfPaper);
  t.console().AddKey(kit::kEnterKey);
  int lines = 60;
  out.PageBreak(lines, device);
  EXPECT_EQ(lines, 0);
  report.CloseChannel();
  ASSERT_EQ(t.printouts().size(), 1u);
  // Only the failed line end is written again. Had the retry repeated the whole page break, the
  // eject would stand here twice and feed an empty page.
  EXPECT_EQ(t.printouts()[0], "\r\n" + kEject + "\r\n");
  // The retry prompt took the ENTER, which shows that the failure did happen and was answered.
  EXPECT_EQ(t.console().KeysLeft(), 0u);
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

TEST(ReportTarget, DeviceNamesMapAsDosMapsThem) {
  // Case, directory and extension do not matter for a device, so C:\TMP\PRN.TXT is the printer.
  // The name itself must match whole: CONSOLE.TXT and LPT10 are plain files.
  const std::pair<const char*, ReportTargetKind> cases[] = {
      {"LPT1:", ReportTargetKind::kPrinter},
      {"prn", ReportTargetKind::kPrinter},
      {"C:\\TMP\\PRN.TXT", ReportTargetKind::kPrinter},
      {"CONS:", ReportTargetKind::kConsole},
      {"SCRN:", ReportTargetKind::kConsole},
      {"con", ReportTargetKind::kConsole},
      {"NUL", ReportTargetKind::kNothing},
      {"C:\\REP.TXT", ReportTargetKind::kFile},
      {"CONSOLE.TXT", ReportTargetKind::kFile},
      {"LPT10", ReportTargetKind::kFile},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(DeviceKindOf(name), kind) << name;
  for (const char* own : {"JBFILE.EST", "item.inv", "CUSTOMER.REC", "QZKEY12.TMP", "QZTEMP"}) {
    EXPECT_TRUE(IsSuiteFileName(own)) << own;
  }
  // Near misses: QZKEY needs digits after it, and EST counts as an extension only, not as a bare
  // name.
  for (const char* other : {"REP.TXT", "QZKEYX.TMP", "EST", "LIST.PRN"}) {
    EXPECT_FALSE(IsSuiteFileName(other)) << other;
  }
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

// One row of the chooser's window (outer columns 2 to 78): the frame's
// double bars either side of `inside`, padded to the 75 interior columns.
std::string WindowRow(const std::string& inside) {
  // 1 blank, a bar, 75 columns, a bar and 2 blanks make 80. Text over 75 characters would wrap the
  // unsigned subtraction and make std::string throw.
  return " \xBA" + inside + std::string(75 - inside.size(), ' ') + "\xBA  ";
}
std::string Centred(const std::string& text) {
  // The division rounds down, so an odd blank goes to the right: 19 characters leave 56, 28 either
  // side, while 40 leave 35, 17 before and 18 after.
  const std::size_t left = (75 - text.size()) / 2;
  return std::string(left, ' ') + text;
}

TEST_F(ReportTest, ChooserWindowRowsColumnsAndColoursWhileTheFileNameIsEdited) {
  t.console().AddKeys({kit::CharKey('f'), kit::kEnterKey});
  // The script runs out while the file name waits for a key, which leaves the window standing for
  // the checks below.
  EXPECT_THROW(Choose(), kit::ScriptExhausted);
  const kit::Screen& s = t.screen();
  // Window rows count from screen row 3 and columns from screen column 3.
  EXPECT_EQ(s.RowBytes(6), WindowRow("Print to P/F/C ------------->    F"));
  EXPECT_EQ(s.RowBytes(7), WindowRow(std::string(33, ' ') + "LPT1:"));
  EXPECT_EQ(s.RowBytes(19), WindowRow(Centred(" Enter Name of File to Print Report to. ")));
  EXPECT_EQ(s.RowBytes(20),
            WindowRow(Centred(" NOTE: Be sure to Include Drive and/or Subdirectory in name ")));
  EXPECT_EQ(s.RowBytes(22), WindowRow(Centred(" F1 = Start Report ")));
  // The last key line sits in the bottom border.
  EXPECT_EQ(s.RowBytes(23).substr(27, 25), "ESC = Exit - Do Not Print");
  // Window 17h, key lines 47h, help lines 30h, the field being edited 07h.
  std::string attributes = "07x80\n";
  // Each row is written as runs of attribute x count that add up to 80 columns; rows without text
  // of their own colour take the default case.
  for (int row = 2; row <= 23; ++row) {
    switch (row) {
      case 7:
        // The first 35 columns are margin, bar and 33 blanks; the 40-column name field runs from
        // 36 to 75, then 3 window columns and the margin.
        attributes += "07x1 17x34 07x40 17x3 07x2\n";
        break;
      case 19:
        attributes += "07x1 17x18 30x40 17x19 07x2\n";
        break;
      case 20:
        attributes += "07x1 17x8 30x60 17x9 07x2\n";
        break;
      case 22:
        attributes += "07x1 17x29 47x19 17x29 07x2\n";
        break;
      case 23:
        attributes += "07x1 17x26 47x25 17x26 07x2\n";
        break;
      default:
        attributes += "07x1 17x77 07x2\n";
    }
  }
  attributes += "07x80\n07x80";
  // Only the leading part is compared, so whatever the dump holds after the 25 rows does not
  // matter.
  EXPECT_EQ(s.AttributeDump().substr(0, attributes.size()), attributes);
  EXPECT_EQ(s.CursorRow(), 7);
  // Window column 3 plus the 33 blanks: the cursor is on the first character of the preset name.
  EXPECT_EQ(s.CursorColumn(), 36);
}

TEST_F(ReportTest, ChoiceLineShowsTheChooserHelpAndTheUpperCaseChoice) {
  t.console().AddKeys({kit::CharKey('c'), kit::kEnterKey});
  EXPECT_THROW(Choose(), kit::ScriptExhausted);
  const kit::Screen& s = t.screen();
  // ENTER on "C" goes back to the choice: its help line is shown again.
  EXPECT_EQ(s.RowBytes(6), WindowRow("Print to P/F/C ------------->    C"));
  EXPECT_EQ(s.RowBytes(19), WindowRow(Centred(" Print Report to <P>rinter, <C>onsole or <F>ile ")));
  EXPECT_EQ(s.RowBytes(20), WindowRow(""));
  // The file name line belongs to choice F; with C its row stays empty.
  EXPECT_EQ(s.RowBytes(7), WindowRow(""));
}

}  // namespace
}  // namespace torvane
