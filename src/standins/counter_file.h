// The number counters of the dispatcher: JOBCOUNT.DAT (job numbers) and
// QTCOUNT.DAT (quote numbers) under the data path.  A counter is one 4-byte
// record, a single holding the last number issued; a missing counter is
// created and counts from 0.
//
// Drawing a number opens the counter for reading and writing with every
// other workstation refused, reads it, adds 1, writes, syncs and closes, so
// two workstations never draw the same number.  Another workstation drawing
// at that moment is waited for a little while.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/path_resolver.h"
#include "platform/run_error.h"

namespace torvane::standins {

inline constexpr std::string_view kJobCounterFileName = "JOBCOUNT.DAT";
inline constexpr std::string_view kQuoteCounterFileName = "QTCOUNT.DAT";
inline constexpr std::size_t kCounterRecordLength = 4;
// Beyond this a single cannot count by one any more.
inline constexpr float kLastCounterValue = 16777214.0f;

struct CounterDraw {
  enum class Outcome {
    kDrawn,          // `number` is the new number, written to the counter
    kHeldElsewhere,  // another workstation kept the counter for `patience`
    kNotACount,      // the counter holds `found`, no whole number 0..16777214
  };
  Outcome outcome = Outcome::kDrawn;
  float number = 0;
  float found = 0;
};

// Draws the next number from the counter `dosPath`.  A refused open (error
// 70) is tried again until `patience` has passed.  Nothing is written
// unless a number is drawn.  Other file errors are raised as run-time
// errors.
CounterDraw DrawNumberFromCounter(const PathResolver& resolver, std::string_view dosPath,
                                  std::chrono::milliseconds patience,
                                  Location where = Location::Here());

}  // namespace torvane::standins
