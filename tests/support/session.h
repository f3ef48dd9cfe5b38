// A headless in-process program session for tests: a fixture directory in a
// temporary folder (data and job paths point there), scripted keys, a fixed
// date, a printer that captures every printout, and a locator that records
// hand-overs instead of starting anything.
//
//   TestSession t;
//   t.console().Type("1");
//   auto out = t.Run(MyProgram);
//   EXPECT_EQ(out.program, "BIDMENU");
//   EXPECT_EQ(t.console().screen().TextDump(), golden);
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/headless.h"
#include "platform/printer_capture.h"
#include "shared/chain.h"
#include "shared/session.h"

namespace torvane::testing {

// The access value of test sessions.
inline constexpr float kTestAccessValue = 4711.0f;
inline constexpr const char* kTestDate = "2024-03-15";

class TestSession {
 public:
  struct Options {
    // May change the settings before the block is made from them.
    std::function<void(Settings&)> prepare;
    // May change the block made from the settings (or replace it) before the
    // session is made.
    std::function<void(SharedBlock&)> prepareBlock;
    // The block's printer strings are "{I}" (init), "{A}" to "{D}" and
    // "{FF}" (page eject), so their places show in the printouts.
    bool markerPrinterStrings = false;
    // The printer is a CapturePrinter, reached through printer(), that can
    // fail at a chosen open, write or close; printouts() are then the ones
    // it handed over.
    bool failingPrinter = false;
    // Makes the console in place of a plain headless one (a helper process
    // that must stop where its keys end, rather than throw).
    std::function<std::unique_ptr<kit::HeadlessConsole>()> console;
  };

  // `prepare` may change the settings before the session is made.
  explicit TestSession(const std::function<void(Settings&)>& prepare = {});
  explicit TestSession(const Options& options);
  ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  // The fixture directory (removed at the end); ends without a '/'.
  const std::filesystem::path& dir() const { return dir_; }
  Session& session() { return *session_; }
  SharedBlock& block() { return session_->block(); }
  kit::HeadlessConsole& console() { return *console_; }
  kit::Screen& screen() { return console_->screen(); }
  // Every printout the program closed or left open, in order.
  const std::vector<std::string>& printouts() const;
  // The failing printer (Options::failingPrinter only).
  CapturePrinter& printer();

  // Makes a program name one that cannot be started.
  void MakeMissing(const std::string& name);

  struct Outcome {
    ProgramEnd::Kind kind = ProgramEnd::Kind::kEnd;
    std::string program;    // the chain target as named
    bool returned = false;  // the program function returned by itself
  };
  // Runs the program to its hand-over or end.  A RunError or another
  // exception it does not handle propagates to the test.
  Outcome Run(const std::function<void(Session&)>& program);
  // Runs the program until it waits for a key the script does not hold and
  // returns the screen as it waits (Dump()); a program that hands over or
  // ends instead throws std::logic_error.
  std::string ScreenWhenWaiting(const std::function<void(Session&)>& program);

  struct Capture;  // the printouts, shared with the printer port

 private:
  std::filesystem::path dir_;
  std::unique_ptr<kit::HeadlessConsole> pending_;
  kit::HeadlessConsole* console_ = nullptr;
  std::shared_ptr<Capture> capture_;
  CapturePrinter* printer_ = nullptr;  // owned by the session
  std::shared_ptr<std::set<std::string>> missing_;
  std::unique_ptr<Session> session_;
};

}  // namespace torvane::testing
