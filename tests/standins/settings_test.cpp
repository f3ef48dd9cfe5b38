/*
 * Checks how settings text is parsed, formatted and refused, and how the launcher reports paths
 * that do not exist. The first two tests call ParseSettings on text in memory, with a file name
 * that serves only for messages; one compares the resulting fields and sends them through
 * FormatSettings and back, the other expects a SettingsError with an exact message. The last test
 * writes real configuration files in a temporary directory and runs the launcher as a separate
 * process, judging it by its output and exit status.
 */
#include "shared/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace torvane {
namespace {

// Keys that have no expectation of their own below must still be accepted, since an uncaught
// SettingsError would fail the test.
TEST(Settings, EveryKeyIsReadWithEscapesAndCodePage437) {
  const Settings s = ParseSettings(
      "# shop settings\n"
      "  \n"
      "program_path = /opt/torvane/bin/\n"
      "data_path = C:\\\\DATA\\\\\n"
      "job_path=/srv/jobs/\n"
      "job_disk_flag = Y\n"
      "company_name = \"  M\xC3\xBCLLER #2  \"\n"
      "screen_title = TORVANE\n"
      "access_value = 4711\n"
      "foreground = 14\n"
      "background = 1.5\n"
      "printer_code_a = \\x1b(s12H\n"
      "printer_code_b = \\033E\\0\n"
      "printer_code_c = \\r\\n\\t\\\"\n"
      "printer_code_d = \\x0\n"
      "printer_init = \\x1b@\n"
      "page_eject = \\f\n"
      "printer = command:lp -d shop -o raw\n"
      "today = 2024-02-29\n"
      "pause_scale = 0\n"
      "monochrome = yes\n"
      "letterhead_address = 12 HARBOR WAY\n"
      "letterhead_city = \"PORT ELLEN, ME 04101\"\n"
      "letterhead_phone = 207-555-0100\n"
      "letterhead_fax = \n"
      "quote_footer = PRICES HOLD FOR 30 DAYS\n"
      "quote_top_margin = 3\n"
      "quote_whole_units = yes\n"
      "quote_letterhead_footer = no\n"
      "drive.c = /srv/shop\n",
      "t.conf");
  EXPECT_EQ(s.programPath, "/opt/torvane/bin/");
  EXPECT_EQ(s.dataPath, "C:\\DATA\\");
  EXPECT_EQ(s.jobPath, "/srv/jobs/");
  // The quotes keep the blanks at both ends and stop # from mattering, and the two UTF-8 bytes C3
  // BC become one byte.
  EXPECT_EQ(s.companyName, "  M\x81LLER #2  ");  // u-umlaut is 81h in code page 437
  EXPECT_EQ(s.accessValue, 4711.0);
  EXPECT_EQ(s.background, 1.5);
  EXPECT_EQ(s.printerCodeA, "\x1b(s12H");
  // The length 3 is given because a string built from a plain pointer would stop at the zero byte.
  // The literal is split because E is a hex digit and would otherwise be taken into the \x1b
  // escape.
  EXPECT_EQ(s.printerCodeB, std::string("\x1b"
                                        "E\0",
                                        3));
  EXPECT_EQ(s.printerCodeC, "\r\n\t\"");
  // A hex escape may have a single digit, and the zero byte it yields is kept as a value of length
  // 1.
  EXPECT_EQ(s.printerCodeD, std::string(1, '\0'));
  EXPECT_EQ(s.pageEject, "\f");
  EXPECT_EQ(s.printer, "command:lp -d shop -o raw");
  EXPECT_EQ(s.today, "2024-02-29");
  EXPECT_EQ(s.pauseScale, 0);
  EXPECT_TRUE(s.monochrome);
  // The key was written drive.c; the letter is stored in upper case.
  EXPECT_EQ(s.drives.at('C'), "/srv/shop");
  EXPECT_EQ(s.letterheadAddress, "12 HARBOR WAY");
  EXPECT_EQ(s.letterheadCity, "PORT ELLEN, ME 04101");
  EXPECT_EQ(s.letterheadPhone, "207-555-0100");
  EXPECT_EQ(s.letterheadFax, "");
  EXPECT_EQ(s.quoteFooter, "PRICES HOLD FOR 30 DAYS");
  EXPECT_EQ(s.quoteTopMargin, 3);
  EXPECT_TRUE(s.quoteWholeUnits);
  EXPECT_FALSE(s.quoteLetterheadFooter);
  // Absent, the quote's options are no margin, cents, and the footer.
  const Settings none = ParseSettings("data_path = /d\n", "t.conf");
  EXPECT_EQ(none.quoteTopMargin, 0);
  EXPECT_FALSE(none.quoteWholeUnits);
  EXPECT_TRUE(none.quoteLetterheadFooter);

  // The form handed on to every program reads back the same.
  const Settings back = ParseSettings(FormatSettings(s), "session");
  // Comparing the two texts covers whatever FormatSettings writes. The two fields after it are
  // compared directly because a zero byte, outer blanks and a character beyond ASCII are easily
  // lost on the way.
  EXPECT_EQ(FormatSettings(back), FormatSettings(s));
  EXPECT_EQ(back.printerCodeB, s.printerCodeB);
  EXPECT_EQ(back.companyName, s.companyName);
}

TEST(Settings, ABadLineIsAnErrorNamingItsLine) {
  // Messages are compared whole, so any change of wording in the parser must be made here too.
  // Note the line drawn between kinds of error: inf is not a number, while 1e300 is one and fails
  // on its range.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"colour = 7", "t.conf:2: unknown key 'colour'"},
      {"just text", "t.conf:2: expected 'key = value'"},
      {"access_value = 12abc", "t.conf:2: '12abc' is not a number"},
      {"access_value = inf", "t.conf:2: 'inf' is not a number"},
      {"access_value = 0", "t.conf:2: access_value must not be 0"},
      {"today = 2023-02-29", "t.conf:2: '2023-02-29' is not a date YYYY-MM-DD"},
      {"printer = lpt1", "t.conf:2: printer must be spool:DIR, device:PATH or command:COMMAND"},
      {"page_eject = \\q", "t.conf:2: unknown escape '\\q'"},
      {"page_eject = \\", "t.conf:2: the value ends in a lone '\\'"},
      {"company_name = \"OPEN", "t.conf:2: a quoted value must end with '\"'"},
      {"monochrome = maybe", "t.conf:2: 'maybe' is not yes or no"},
      {"data_path = /x", "t.conf:2: key 'data_path' is given twice"},
      {"pause_scale = -1", "t.conf:2: pause_scale must lie from 0 to 100"},
      {"pause_scale = 1e7", "t.conf:2: pause_scale must lie from 0 to 100"},
      {"pause_scale = 1e300", "t.conf:2: pause_scale must lie from 0 to 100"},
      {"printer = command:lp -d 'shop", "t.conf:2: unclosed ' in command in 'command:lp -d 'shop'"},
      {"drive.1 = /x", "t.conf:2: unknown key 'drive.1'"},
      {"quote_top_margin = 2.5",
       "t.conf:2: quote_top_margin must be a whole number of lines from 0 to 32767"},
      {"quote_top_margin = -1",
       "t.conf:2: quote_top_margin must be a whole number of lines from 0 to 32767"},
      {"quote_whole_units = Y", "t.conf:2: 'Y' is not yes or no"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("data_path = /d\n") + c.line + "\n";
    try {
      ParseSettings(text, "t.conf");
      // Reached only when nothing was thrown; the text names the line that was wrongly accepted.
      ADD_FAILURE() << c.line;
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The launcher checks what the settings name on disk before any program
// runs, each failure with the file, the line and the value.
TEST(Launcher, RefusesPathsThatDoNotExistNamingTheLine) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the XXXXXX in place with a unique ending, so the template must be a writable
  // string, and the directory's name is known only after the call.
  std::string templ = (fs::temp_directory_path() / "launch-XXXXXX").string();
  ASSERT_NE(::mkdtemp(templ.data()), nullptr);
  const fs::path dir = templ;
  // DATA has to exist so that the job_path case fails on its last component, X, alone.
  fs::create_directory(dir / "DATA");
  fs::create_directory(dir / "run");
  // Mode 0700 is what the XDG base directory specification asks of a runtime directory.
  fs::permissions(dir / "run", fs::perms::owner_all);
  struct Case {
    const char* lines;
    std::string message;
  } cases[] = {
      {"data_path = C:\\\\NODATA\\\\\n", "t.conf:3: data_path 'C:\\NODATA\\' is the directory " +
                                             (dir / "NODATA").string() + ", which does not exist"},
      {"job_path = C:\\\\DATA\\\\X\\\\\n", "t.conf:3: job_path 'C:\\DATA\\X\\' is the directory " +
                                               (dir / "DATA" / "X").string() +
                                               ", which does not exist"},
      {"printer = spool:/nonexistent-spool\n",
       "t.conf:3: printer 'spool:/nonexistent-spool' needs an existing directory this user can "
       "write to"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "t.conf") << "access_value = 1\ndrive.C = " << dir.string() << "\n"
                                  << c.lines;
    // Changing directory first lets the file be named plainly as t.conf, as the messages expect.
    // popen captures standard output only, so standard error is merged into it.
    const std::string command = "cd " + dir.string() +
                                " && XDG_RUNTIME_DIR=" + (dir / "run").string() + " " +
                                TORVANE_BIN_DIR + "/torvane --config t.conf 2>&1";
    std::FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    // pclose waits for the shell and returns its status; zero would mean the launcher had
    // succeeded.
    EXPECT_NE(::pclose(p), 0) << c.lines;
    // Equality, not a search, also shows that nothing else was printed.
    EXPECT_EQ(out, "torvane: " + c.message + "\n");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace torvane
