// Single storage.  A figure the files and the shared block keep as a 4-byte
// single is held as a `Single`; a formula reads stored Singles as doubles,
// runs wholly in double, and is rounded to single precision only where its
// result is stored.  That order decides cents, so it is built into the type:
// a Single widens to double by itself, and assigning a double to a Single
// is the one place a value is rounded.  (No compound assignment: an
// operator cannot take the caller's line, so `s = s + x` is written out and
// an overflow names the statement that stored it.)
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/run_error.h"

namespace torvane {

class Single {
 public:
  constexpr Single() = default;

  // Stores a formula's result: rounds to the nearest single.  A value the
  // single cannot hold (beyond its range, infinite, not a number) is
  // error 6, raised before anything is stored.
  Single(double value, Location where = Location::Here())  // NOLINT: implicit by design
      : value_(Narrow(value, where)) {}

  // The exact value of a stored bit pattern (a field read from a file, a
  // constant given as its bits).
  static constexpr Single FromBits(std::uint32_t bits) {
    Single s;
    s.value_ = std::bit_cast<float>(bits);
    return s;
  }

  constexpr operator double() const { return value_; }  // NOLINT: formulas run in double
  constexpr float value() const { return value_; }
  constexpr std::uint32_t bits() const { return std::bit_cast<std::uint32_t>(value_); }

 private:
  static float Narrow(double value, Location where) {
    if (!(std::fabs(value) <= double(FLT_MAX))) Raise(err::kOverflow, where);
    return static_cast<float>(value);
  }

  float value_ = 0.0f;
};

}  // namespace torvane
