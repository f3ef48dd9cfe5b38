// ROSTER run headless in-process on a TestSession: its customer family and
// the block its menu hands it.
#pragma once

#include <string>

#include "support/customer_fixtures.h"
#include "support/session.h"

namespace torvane::testing {

// About 35 customers: every zip length, 7 and 10 digit and blank phones,
// attention lines, four salesmen, zero and non-zero balances, activity
// dates on both sides of 01-01-95, an empty slot, a blank name and a code
// of nine "z".
CustomerFamily RosterFamily();

// ROSTER's session: the block as its menu hands it over (access value 1, a
// next program and a leftover chain target, the pass-file name and screen
// title it must keep), marker printer strings and a failing printer.
TestSession::Options RosterOptions();

class RosterHarness : public TestSession {
 public:
  RosterHarness() : TestSession(RosterOptions()) {}

  // Runs ROSTER to its hand-over; the program it chains to, or "" when it
  // ended without one.
  std::string Run();
};

}  // namespace torvane::testing
