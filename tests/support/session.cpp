/*
 * Gives a test a complete session in a temporary directory and reports how a program run in it
 * ended. The constructor fills in default settings, lets the test change them, derives the shared
 * block from the result, and hands both to Session with a console, a printer port and a program
 * locator. Printed bytes go through the port's sinks into a list that the test reads back. Run
 * turns the exception that ends a program into an Outcome, and ScreenWhenWaiting builds on Run.
 */
#include "session.h"  // (the support library does not see its own folder as support/)

#include <stdlib.h>
#include <strings.h>

#include <stdexcept>

#include "standins/suite_files.h"

namespace torvane::testing {

// One string for each time the printer is opened, shared by the test session, the port and the
// sinks.
struct TestSession::Capture {
  std::vector<std::string> printouts;
};

namespace {

// Holds an index rather than a reference to its string, because a later opening grows the vector
// and may move the strings. Closing or discarding leaves the captured text in place.
class CaptureSink : public PrinterSink {
 public:
  CaptureSink(std::shared_ptr<TestSession::Capture> capture, std::size_t index)
      : capture_(std::move(capture)), index_(index) {}

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location) override {
    capture_->printouts[index_].append(bytes.begin(), bytes.end());
  }
  void DoClose(Location) override {}
  void DoDiscard() noexcept override {}

 private:
  std::shared_ptr<TestSession::Capture> capture_;
  std::size_t index_;
};

class CapturePort : public PrinterPort {
 public:
  explicit CapturePort(std::shared_ptr<TestSession::Capture> capture)
      : capture_(std::move(capture)) {}

 protected:
  std::unique_ptr<PrinterSink> DoOpen(Location) override {
    capture_->printouts.emplace_back();
    return std::make_unique<CaptureSink>(capture_, capture_->printouts.size() - 1);
  }

 private:
  std::shared_ptr<TestSession::Capture> capture_;
};

// Any plain name can be started, unless the test made it missing.
class RecordingLocator : public ProgramLocator {
 public:
  // The set is shared with the test session, so a name added after construction counts from the
  // next Find.
  explicit RecordingLocator(std::shared_ptr<std::set<std::string>> missing)
      : missing_(std::move(missing)) {}
  std::optional<std::filesystem::path> Find(const std::string& programPath,
                                            std::string_view name) const override {
    for (const std::string& m : *missing_) {
      // Names match without regard to case, so making "menu" missing hides "MENU" too.
      if (::strcasecmp(m.c_str(), std::string(name).c_str()) == 0) return std::nullopt;
    }
    return std::filesystem::path(programPath + std::string(name));
  }

 private:
  std::shared_ptr<std::set<std::string>> missing_;
};

std::filesystem::path MakeTempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "torvane-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so afterwards templ holds the real directory
  // name.
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make " + templ);
  return templ;
}

}  // namespace

// The list is positional: a change in the order of Options' members changes what these values
// mean.
TestSession::TestSession(const std::function<void(Settings&)>& prepare)
    : TestSession(Options{prepare, {}, false, false, {}}) {}

TestSession::TestSession(const Options& options)
    : dir_(MakeTempDir()),
      pending_(options.console ? options.console() : std::make_unique<kit::HeadlessConsole>()),
      console_(pending_.get()),
      capture_(std::make_shared<Capture>()),
      missing_(std::make_shared<std::set<std::string>>()) {
  Settings settings;
  settings.programPath = dir_.string() + "/";
  settings.dataPath = dir_.string() + "/";
  settings.jobPath = dir_.string() + "/";
  settings.jobDiskFlag = "Y";
  settings.companyName = "TEST PRINTING CO";
  settings.screenTitle = "TORVANE TEST";
  settings.accessValue = kTestAccessValue;
  settings.foreground = 7;
  settings.background = 0;
  settings.today = kTestDate;
  settings.pauseScale = 0;
  // Drive C is the host's root, so the fixture's host paths serve as the
  // block's directory paths.
  settings.drives['C'] = "/";
  if (options.markerPrinterStrings) {
    settings.printerInit = "{I}";
    settings.printerCodeA = "{A}";
    settings.printerCodeB = "{B}";
    settings.printerCodeC = "{C}";
    settings.printerCodeD = "{D}";
    settings.pageEject = "{FF}";
  }
  if (options.prepare) options.prepare(settings);

  // Built after prepare has run, so the test's settings reach the block. Changes made by
  // prepareBlock are not carried back into the settings.
  SharedBlock block = BlockFromSettings(settings, settings.programPath.value_or(""));
  if (options.prepareBlock) options.prepareBlock(block);

  std::unique_ptr<PrinterPort> port;
  if (options.failingPrinter) {
    auto printer = std::make_unique<CapturePrinter>();
    // The plain pointer is taken before ownership moves into the port, so that printer() can still
    // reach the object.
    printer_ = printer.get();
    port = std::move(printer);
  } else {
    port = std::make_unique<CapturePort>(capture_);
  }
  // The factory can deliver the console only once, as it moves pending_ out; console_ goes on
  // pointing at the same object.
  session_ = std::make_unique<Session>(
      std::move(block), std::move(settings),
      [this]() -> std::unique_ptr<kit::Console> { return std::move(pending_); }, std::move(port),
      std::make_unique<RecordingLocator>(missing_));
  session_->console();  // take the headless console in now
  // The suite's files are no report target, as under the launcher.
  session_->SetProtectedFiles(standins::SuiteProtectedFiles());
}

TestSession::~TestSession() {
  // The session goes before its directory, so that nothing it owns outlives the files. The error
  // code keeps a failed removal from throwing out of the destructor.
  session_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

const std::vector<std::string>& TestSession::printouts() const {
  return printer_ != nullptr ? printer_->printouts() : capture_->printouts;
}

CapturePrinter& TestSession::printer() {
  if (printer_ == nullptr) throw std::logic_error("the session was made without a failing printer");
  return *printer_;
}

void TestSession::MakeMissing(const std::string& name) { missing_->insert(name); }

// The last member of the Outcome is true only when the program returned normally. Exceptions other
// than ProgramEnd pass through, which ScreenWhenWaiting needs.
TestSession::Outcome TestSession::Run(const std::function<void(Session&)>& program) {
  try {
    program(*session_);
  } catch (const ProgramEnd& end) {
    return Outcome{end.kind, end.program, false};
  }
  return Outcome{ProgramEnd::Kind::kEnd, {}, true};
}

// Running out of scripted keys is the expected end here; a program that ends or returns instead
// raises logic_error, which the handler below does not catch.
std::string TestSession::ScreenWhenWaiting(const std::function<void(Session&)>& program) {
  try {
    const Outcome out = Run(program);
    throw std::logic_error("the program did not wait for a key: it went to \"" + out.program +
                           "\"");
  } catch (const kit::ScriptExhausted&) {
    return screen().Dump();
  }
}

}  // namespace torvane::testing
