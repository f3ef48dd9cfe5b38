// ROSTER run headless in-process over a fixture directory: scripted keys, a
// fixed date, a printer that captures printouts and can fail at a chosen
// write, marker printer strings so their places show in the printouts, and
// a locator that records the hand-over.
#pragma once

#include <filesystem>
#include <string>

#include "kit/headless.h"
#include "platform/printer_capture.h"
#include "shared/session.h"
#include "support/customer_fixtures.h"

namespace torvane::testing {

// About 35 customers: every zip length, 7 and 10 digit and blank phones,
// attention lines, four salesmen, zero and non-zero balances, activity
// dates on both sides of 01-01-95, an empty slot, a blank name and a code
// of nine "z".
CustomerFamily RosterFamily();

class RosterHarness {
 public:
  RosterHarness();
  ~RosterHarness();
  RosterHarness(const RosterHarness&) = delete;
  RosterHarness& operator=(const RosterHarness&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  Session& session() { return *session_; }
  SharedBlock& block() { return session_->block(); }
  kit::HeadlessConsole& console() { return *console_; }
  CapturePrinter& printer() { return *printer_; }

  // Runs ROSTER to its hand-over; the program it chains to, or "" when it
  // ended without one.
  std::string Run();

 private:
  std::filesystem::path dir_;
  std::unique_ptr<kit::HeadlessConsole> pending_;
  kit::HeadlessConsole* console_ = nullptr;
  CapturePrinter* printer_ = nullptr;
  std::unique_ptr<Session> session_;
};

}  // namespace torvane::testing
