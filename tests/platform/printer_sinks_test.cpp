// The "LPT1:" sinks against real descriptors: a spool directory, spool
// commands run through /bin/sh, FIFOs, a pseudo-terminal and /dev/full.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/printer.h"
#include "support/file_bytes.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A printout with everything a program may send: printer control strings
// (ESC sequences, NUL, form feed) among ordinary CP437 text and CR LF.
const std::string kPrintout = std::string("\x1b@\x1b(s16.66H") + '\0' + "ACME PRINTING\r\n" +
                              "\xb3 Total \xb3    1,234.50\r\n\x0c";

struct TempDir {
  TempDir() {
    std::string t = (fs::temp_directory_path() / "prn-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<PrinterPort> Port(const std::string& setting, PrinterOptions options = {}) {
  if (!options.localTime) {
    options.localTime = [] {
      std::tm t{};
      t.tm_year = 2024 - 1900;
      t.tm_mon = 0;
      t.tm_mday = 31;
      t.tm_hour = 14;
      t.tm_min = 23;
      t.tm_sec = 5;
      return t;
    };
  }
  return MakePrinterPort(ParsePrinterSetting(setting), std::move(options));
}

// Runs f, which must raise a RunError, and returns it.
template <typename F>
RunError Caught(F f) {
  try {
    f();
  } catch (const RunError& e) {
    return e;
  }
  ADD_FAILURE() << "no RunError";
  return RunError(0, Location{});
}

// Whether this process has a child left, reaped or not.
bool NoChildrenLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(PrinterSetting, ParsesTheThreeFormsAndRefusesOthers) {
  const auto d = ParsePrinterSetting("device:/dev/usb/lp0");
  EXPECT_EQ(d.kind, PrinterSetting::Kind::kDevice);
  EXPECT_EQ(d.path, "/dev/usb/lp0");
  const auto s = ParsePrinterSetting("spool:/var/spool/torvane");
  EXPECT_EQ(s.kind, PrinterSetting::Kind::kSpool);
  EXPECT_EQ(s.path, "/var/spool/torvane");
  const auto c = ParsePrinterSetting("command:lp -d shop -o raw");
  EXPECT_EQ(c.kind, PrinterSetting::Kind::kCommand);
  EXPECT_EQ(c.argv, (std::vector<std::string>{"lp", "-d", "shop", "-o", "raw"}));

  for (const char* bad : {"", "lp", "printer:/dev/lp0", "device:", "spool:", "command:",
                          "command:   ", "command:lp 'shop", "command:lp \"shop"}) {
    EXPECT_THROW(ParsePrinterSetting(bad), std::invalid_argument) << bad;
  }
}

TEST(PrinterSetting, SplitsCommandLinesWithSimpleQuoting) {
  using V = std::vector<std::string>;
  const std::pair<const char*, V> cases[] = {
      {"lp  -d\tshop ", V{"lp", "-d", "shop"}},
      {"lp -t 'Job ticket'", V{"lp", "-t", "Job ticket"}},
      {"lp -t \"Bob's \\\"rush\\\" job\"", V{"lp", "-t", "Bob's \"rush\" job"}},
      {"a\\ b c''d \"\"", V{"a b", "cd", ""}},
      {"sh -c 'cat > out; echo $HOME'", V{"sh", "-c", "cat > out; echo $HOME"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(SplitCommandLine(line), words) << line;
  EXPECT_THROW(SplitCommandLine("lp \\"), std::invalid_argument);
  EXPECT_THROW(SplitCommandLine(std::string("lp\0x", 4)), std::invalid_argument);
}

TEST(SpoolPrinter, EachPrintoutIsOneFileNamedByProgramAndTimeNeverOverwritten) {
  TempDir dir;
  PrinterOptions options;
  options.programName = "ROSTER";
  auto port = Port("spool:" + dir.path.string(), options);

  for (int i = 0; i < 3; ++i) {
    auto sink = port->Open();
    sink->Write(kPrintout.substr(0, 5));
    sink->Write(kPrintout.substr(5) + std::to_string(i));
    sink->Close();
  }
  // A printout abandoned after a printer error leaves nothing behind.
  auto dropped = port->Open();
  dropped->Write(kPrintout);
  dropped->Discard();
  {
    auto unclosed = port->Open();
    unclosed->Write(kPrintout);
  }

  EXPECT_EQ(Names(dir.path), (std::vector<std::string>{"ROSTER-20240131-142305-2.PRN",
                                                       "ROSTER-20240131-142305-3.PRN",
                                                       "ROSTER-20240131-142305.PRN"}));
  EXPECT_EQ(testing::ReadFileText(dir.path / "ROSTER-20240131-142305.PRN"), kPrintout + "0");
  EXPECT_EQ(testing::ReadFileText(dir.path / "ROSTER-20240131-142305-3.PRN"), kPrintout + "2");
}

TEST(SpoolPrinter, ANewStartRemovesPrintoutsAKillLeftAndKeepsThoseInProgress) {
  TempDir dir;
  PrinterOptions options;
  options.programName = "ROSTER";
  // A printout in progress (its temporary locked by this sink) ...
  auto first = Port("spool:" + dir.path.string(), options);
  auto inProgress = first->Open();
  inProgress->Write(kPrintout);
  // ... one whose program was killed while printing (nobody holds it), and
  // hidden files that are not printouts.
  std::ofstream(dir.path / ".KAVSTART-20240131-142305-a1B2c3") << "half a printout";
  std::ofstream(dir.path / ".notes") << "keep";
  std::ofstream(dir.path / ".KAVSTART-2024-a1B2c3") << "keep";
  const std::vector<std::string> left = Names(dir.path);
  ASSERT_EQ(left.size(), 4u);

  auto next = Port("spool:" + dir.path.string(), options);  // the next program's start
  std::vector<std::string> expected;
  for (const std::string& name : left) {
    if (name != ".KAVSTART-20240131-142305-a1B2c3") expected.push_back(name);
  }
  EXPECT_EQ(Names(dir.path), expected);
  inProgress->Close();
  EXPECT_EQ(testing::ReadFileText(dir.path / "ROSTER-20240131-142305.PRN"), kPrintout);
}

TEST(SpoolPrinter, MissingDirectoryIsDeviceUnavailableAtOpen) {
  TempDir dir;
  auto port = Port("spool:" + (dir.path / "gone").string());
  const int line = __LINE__ + 1;
  const RunError e = Caught([&] { port->Open(Location::Here(line)); });
  EXPECT_EQ(e.number(), err::kDeviceUnavailable);
  EXPECT_EQ(e.location(), static_cast<std::uint32_t>(line));
}

TEST(CommandPrinter, DeliversTheExactBytesOnClose) {
  TempDir dir;
  const fs::path out = dir.path / "printed";
  auto port = Port("command:/bin/sh -c 'cat > \"$0\"' '" + out.string() + "'");
  auto sink = port->Open();
  sink->Write(kPrintout.substr(0, 7));
  sink->Write(kPrintout.substr(7));
  EXPECT_FALSE(fs::exists(out)) << "handed over before the printout ended";
  sink->Close();
  EXPECT_EQ(testing::ReadFileText(out), kPrintout);
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(CommandPrinter, NonZeroExitIsDeviceFaultAtCloseAndRetryDeliversOnce) {
  TempDir dir;
  const fs::path out = dir.path / "printed";
  const fs::path tried = dir.path / "tried";
  // Refuses the first printout it is given, takes every later one.
  const std::string script = "if [ -e \"$1\" ]; then cat >> \"$2\"; else : > \"$1\"; exit 3; fi";
  auto port = Port("command:/bin/sh -c '" + script + "' sh " + tried.string() + " " + out.string());
  auto sink = port->Open();
  sink->Write(kPrintout);
  const int line = __LINE__ + 1;
  const RunError e = Caught([&] { sink->Close(Location::Here(line)); });
  EXPECT_EQ(e.number(), err::kDeviceFault);
  EXPECT_EQ(e.location(), static_cast<std::uint32_t>(line));
  EXPECT_FALSE(fs::exists(out));

  sink->Close();  // the printer-error prompt's retry
  sink->Close();  // closing a delivered printout again sends nothing
  EXPECT_EQ(testing::ReadFileText(out), kPrintout);
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(CommandPrinter, FalseIsDeviceFaultAndAMissingProgramIsUnavailable) {
  auto sink = Port("command:/bin/false")->Open();
  sink->Write(kPrintout);
  EXPECT_EQ(Caught([&] { sink->Close(); }).number(), err::kDeviceFault);

  for (const char* missing : {"command:/nonexistent/lp -d shop", "command:torvane-no-such-lp"}) {
    auto port = Port(missing);
    EXPECT_EQ(Caught([&] { port->Open(); }).number(), err::kDeviceUnavailable) << missing;
  }
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(CommandPrinter, ACommandThatTakesNothingTimesOutAndIsReaped) {
  PrinterOptions options;
  options.timeout = milliseconds(200);
  auto sink = Port("command:/bin/sleep 30", options)->Open();
  // More than a pipe holds, so the write has to wait for the command.
  sink->Write(std::string(1 << 20, 'x'));
  EXPECT_EQ(Caught([&] { sink->Close(); }).number(), err::kDeviceTimeout);
  EXPECT_TRUE(NoChildrenLeft());
}

TEST(CommandPrinter, ACommandThatStopsReadingIsAFaultNotASignal) {
  auto sink = Port("command:/bin/sh -c 'head -c 10 >/dev/null'")->Open();
  sink->Write(std::string(1 << 20, 'x'));
  EXPECT_EQ(Caught([&] { sink->Close(); }).number(), err::kDeviceFault);
  EXPECT_TRUE(NoChildrenLeft());
}

// A printout small enough to fit in the pipe is written before the command
// ends; ending well without reading it is still not printing it.
TEST(CommandPrinter, ACommandThatEndsWellWithoutReadingIsADeviceFault) {
  for (const char* command : {"command:/bin/true", "command:/bin/sh -c 'head -c 3 >/dev/null'"}) {
    auto sink = Port(command)->Open();
    sink->Write(kPrintout);
    EXPECT_EQ(Caught([&] { sink->Close(); }).number(), err::kDeviceFault) << command;
  }
  // More than the pipe holds, and the command gone without reading it.
  auto sink = Port("command:/bin/true")->Open();
  sink->Write(std::string(1 << 20, 'x'));
  EXPECT_EQ(Caught([&] { sink->Close(); }).number(), err::kDeviceFault);
  EXPECT_TRUE(NoChildrenLeft());
}

struct Fifo {
  Fifo() : path(dir.path / "lpt1") { ::mkfifo(path.c_str(), 0600); }
  TempDir dir;
  fs::path path;
};

TEST(DevicePrinter, FifoWithoutReaderTimesOut) {
  Fifo fifo;
  PrinterOptions options;
  options.timeout = milliseconds(100);
  auto port = Port("device:" + fifo.path.string(), options);
  EXPECT_EQ(Caught([&] { port->Open(); }).number(), err::kDeviceTimeout);
}

TEST(DevicePrinter, WritesExactBytesAndTimesOutWhenTheReaderStops) {
  Fifo fifo;
  const int reader = ::open(fifo.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  PrinterOptions options;
  options.timeout = milliseconds(100);
  auto sink = Port("device:" + fifo.path.string(), options)->Open();
  sink->Write(kPrintout);
  std::string got(kPrintout.size() + 1, '\0');
  ASSERT_EQ(::read(reader, got.data(), got.size()), static_cast<ssize_t>(kPrintout.size()));
  got.resize(kPrintout.size());
  EXPECT_EQ(got, kPrintout);

  // The reader no longer reads: the pipe fills and the printer times out.
  const int line = __LINE__ + 1;
  const RunError e = Caught([&] { sink->Write(std::string(1 << 20, 'x'), Location::Here(line)); });
  EXPECT_EQ(e.number(), err::kDeviceTimeout);
  EXPECT_EQ(e.location(), static_cast<std::uint32_t>(line));

  // The reader goes away: a device fault, and this process lives on.
  ::close(reader);
  EXPECT_EQ(Caught([&] { sink->Write(kPrintout); }).number(), err::kDeviceFault);
  sink->Close();
}

TEST(DevicePrinter, DeviceErrorsMapToPrinterErrorNumbers) {
  // A terminal whose other side is gone answers writes with EIO.
  int master = -1;
  int slave = -1;
  char name[128];
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  auto ptySink = Port(std::string("device:") + name)->Open();
  ::close(slave);
  ::close(master);
  EXPECT_EQ(Caught([&] { ptySink->Write(kPrintout); }).number(), err::kDeviceFault);

  // /dev/full answers ENOSPC, as the lp drivers do when paper runs out.
  auto full = Port("device:/dev/full")->Open();
  EXPECT_EQ(Caught([&] { full->Write(kPrintout); }).number(), err::kOutOfPaper);

  TempDir dir;
  const fs::path plain = dir.path / "plain.txt";
  std::ofstream(plain) << "keep me";
  for (const fs::path& p : {dir.path / "lp0", plain}) {
    auto port = Port("device:" + p.string());
    EXPECT_EQ(Caught([&] { port->Open(); }).number(), err::kDeviceUnavailable) << p;
  }
  EXPECT_EQ(testing::ReadFileText(plain), "keep me");
}

}  // namespace
}  // namespace torvane
