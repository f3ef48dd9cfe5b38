/*
 * Runs the built tvdump as a child process and compares its exit status and both output streams
 * with expected text. Each test writes a small binary file into a scratch folder, passes its path
 * to RunDump and examines the DumpRun that comes back. The files are made by fixtures or byte by
 * byte, so every offset and value in the expected text can be worked out by hand. Refused
 * arguments and a missing file are covered as well as normal dumps.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/customer_fixtures.h"

namespace {

namespace fs = std::filesystem;

struct DumpRun {
  // Stays -1 when the pipes cannot be made, and is also -1 when the child does not exit normally.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the real tvdump with `args`, capturing both output streams.
DumpRun RunDump(const std::vector<std::string>& args) {
  const std::string exe = std::string(TORVANE_BIN_DIR) + "/tvdump";
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    // The pointers refer to the strings in `exe` and `args`, which outlive the execv call. The
    // list must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from the
    // test process, which could otherwise print its output twice, and 127 differs from the
    // statuses the tests expect.
    _exit(127);
  }
  // The parent has to give up its write ends, or read would never report end of file and the drain
  // loops would hang.
  close(out[1]);
  close(err[1]);
  DumpRun r;
  auto drain = [](int fd, std::string& into) {
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) into.append(buf, static_cast<size_t>(n));
    close(fd);
  };
  drain(out[0], r.out);
  drain(err[0], r.err);
  int status = 0;
  // Waiting comes after draining, because a child blocked on a full pipe could not exit.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TvDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the folder is cleared
    // first in case an earlier process with the same id left one behind.
    dir_ = fs::temp_directory_path() / ("tvdump-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(TvDump, PrintsAnIndexFieldByFieldWithUnsafeBytesEscaped) {
  // Records are a four-byte number and a nine-byte key, 13 in all. The second key is seven bytes
  // with an escape character, a quote, a backslash and 0x82, which the dump must show as the UTF-8
  // letter C3 A9; two blanks pad it to nine.
  auto file = torvane::testing::KeyFileBytes(
      13, 9, {{"ACME", 5}, {std::string("\x1B[2J\"\x82\\", 7), 2.5}});
  // Of the six bytes, four form the float 0x41414141, printed as 12.078431, and two begin the key
  // as "AA"; the seven bytes still lacking are shown as zeros.
  file.resize(file.size() + 6, 0x41);  // a partial last record
  const fs::path path = dir_ / "CUSTKEY.REC";
  torvane::testing::WriteByteFile(path, file);

  const DumpRun r = RunDump({"custkey.rec", path.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, path.string() +
                       ": 3 records of 13 bytes, layout CUSTKEY.REC\n"
                       "(the file ends inside record 4: 6 bytes, shown with zeros)\n"
                       "record 1\n"
                       "  0    recordNumber       3\n"
                       "  4    key                \"         \"\n"
                       "record 2\n"
                       "  0    recordNumber       5\n"
                       "  4    key                \"ACME     \"\n"
                       "record 3\n"
                       "  0    recordNumber       2.5\n"
                       "  4    key                \"\\x1B[2J\\\"\xC3\xA9\\\\  \"\n"
                       "record 4\n"
                       "  0    recordNumber       12.078431\n"
                       "  4    key                \"AA\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"\n");

  // The two numbers are the first and last record to print, both included.
  const DumpRun one = RunDump({"CUSTKEY.REC", path.string(), "2", "2"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out.find("record 1\n"), std::string::npos);
  EXPECT_NE(one.out.find("record 2\n"), std::string::npos);
  EXPECT_EQ(one.out.find("record 3\n"), std::string::npos);
}

TEST_F(TvDump, PrintsRawBytesAndRepeatedBytesShortly) {
  const fs::path path = dir_ / "SALES.REC";
  // 258 is 0x0102, so reading its bytes in the wrong order would show 513. Name and number take 12
  // of the 30 bytes, leaving 18 blanks (0x20) that print as one short line.
  torvane::testing::WriteByteFile(path, torvane::testing::TaxFileBytes({{"CITY", 258}}));
  const DumpRun r = RunDump({"LCLTAX.REC", path.string(), "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, path.string() +
                       ": 2 records of 30 bytes, layout LCLTAX.REC\n"
                       "record 2\n"
                       "  0    districtName       \"CITY      \"\n"
                       "  10   districtNumber     258\n"
                       "  12   notRead            18 bytes of 20\n");
}

// Stored hundredths and offset thousandths are shown as the values they
// stand for, beside what is stored.
TEST_F(TvDump, AppliesUnits) {
  std::vector<std::uint8_t> part(220, 0);
  // Low byte first, 0x04D2 is 1234, shown as 12.34.
  part[93] = 0xD2;  // finished width 1234 hundredths
  part[94] = 0x04;
  // 0x81F4 is -32268 as a signed 16-bit number; adding 32768 gives 500 thousandths, shown as
  // 0.500.
  part[111] = 0xF4;  // stock width -32268: 500 thousandths
  part[112] = 0x81;
  const fs::path path = dir_ / "PASSB.EST";
  torvane::testing::WriteByteFile(path, part);
  const DumpRun r = RunDump({"PASSB.EST/1", path.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  93   finishedWidth      12.34 (stored 1234, hundredths)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  111  stockWidth         0.500 (stored -32268, thousandths-32768)\n"),
            std::string::npos)
      << r.out;
}

// An archive shows record 1 as its header and every other record by its
// place in a block: record k of the block by the part block's record kind k.
TEST_F(TvDump, ShowsAJobFileHeaderAndItsBlocksBySlotName) {
  // Fifteen records make one header, a full block of 13 and the first record of block 2.
  std::vector<std::uint8_t> file(15 * 220, 0);
  file[2] = 0x60;  // lastRecordInUse 14.0 (41 60 00 00)
  file[3] = 0x41;
  file[220] = 'B';  // record 2: the part header of block 1
  for (std::size_t i = 0; i < 9; ++i) file[221 + i] = static_cast<std::uint8_t>("ACME     "[i]);
  file[14 * 220] = '*';  // record 15: the part header of block 2
  const fs::path path = dir_ / "JBFILE.EST";
  torvane::testing::WriteByteFile(path, file);

  const DumpRun r = RunDump({"jbfile.est", path.string(), "1", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the text before customerName is compared, so the many later fields of the part header
  // need not be spelled out.
  EXPECT_EQ(r.out.substr(0, r.out.find("  10   customerName")),
            path.string() +
                ": 15 records of 220 bytes, layout JBFILE.EST\n"
                "record 1 (header)\n"
                "  0    lastRecordInUse    14\n"
                "  4    headerValues[1]    0\n"
                "  8    headerValues[2]    0\n"
                "  12   headerValues[3]    0\n"
                "  16   headerValues[4]    0\n"
                "  20   headerValues[5]    0\n"
                "  24   headerValue6       0\n"
                "  28   rest               192 bytes of 00\n"
                "record 2 (block 1, record 1: PASSB.EST/1)\n"
                "  0    status             \"B\"\n"
                "  1    customerCode       \"ACME     \"\n");
  const DumpRun tail = RunDump({"JBFILE.EST", path.string(), "14", "15"});
  // With the header as record 1, record 14 is (14 - 2) / 13 = 0 remainder 12, hence block 1,
  // record 13. Record 15 starts block 2.
  EXPECT_NE(tail.out.find("record 14 (block 1, record 13: PASSB.EST/13)\n"), std::string::npos);
  EXPECT_NE(tail.out.find(
                "record 15 (block 2, record 1: PASSB.EST/1)\n  0    status             \"*\"\n"),
            std::string::npos)
      << tail.out;
  // The quote archive's blocks are ten records long.
  const DumpRun quote = RunDump({"QTFILE.EST", path.string(), "12", "12"});
  // The same bytes read under the quote layout divide by ten instead: (12 - 2) / 10 = 1 remainder
  // 0, hence block 2, record 1.
  EXPECT_NE(quote.out.find("record 12 (block 2, record 1: PASSB.EST/1)\n"), std::string::npos);
}

TEST_F(TvDump, ListsTheLayoutsAndRefusesWhatItCannotDo) {
  const DumpRun list = RunDump({"--list"});
  EXPECT_EQ(list.status, 0);
  // 87 is the length of the two expected lines, 43 and 44 characters with their newlines.
  EXPECT_EQ(list.out.substr(0, 87),
            "CUSTOMER.REC/header    356 bytes, 3 fields\n"
            "CUSTOMER.REC           356 bytes, 23 fields\n");
  EXPECT_NE(list.out.find("SALES.REC              30 bytes, 1 field\n"), std::string::npos);
  EXPECT_NE(list.out.find("\nPASSB.EST/1            220 bytes,"), std::string::npos);

  const DumpRun noLayout = RunDump({"NOSUCH.REC", (dir_ / "X").string()});
  // Status 2 marks a bad argument, while 1 marks a file that cannot be read.
  EXPECT_EQ(noLayout.status, 2);
  EXPECT_EQ(noLayout.err, "tvdump: no layout NOSUCH.REC (tvdump --list names them)\n");

  const DumpRun missing = RunDump({"CUSTKEY.REC", (dir_ / "MISSING.REC").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "tvdump: " + (dir_ / "MISSING.REC").string() + ": error 53\n");
  // A failed dump must not create the file it was asked to read.
  EXPECT_FALSE(fs::exists(dir_ / "MISSING.REC"));

  // X does not exist, so status 2 rather than 1 shows that the record numbers are checked before
  // the file is opened.
  EXPECT_EQ(RunDump({"CUSTKEY.REC", (dir_ / "X").string(), "0"}).status, 2);
  EXPECT_EQ(RunDump({"CUSTKEY.REC", (dir_ / "X").string(), "1", "x"}).status, 2);
}

}  // namespace
