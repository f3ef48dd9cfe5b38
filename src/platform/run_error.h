// Run-time errors as the programs see them: an error number and the place
// (the line of the program statement) that failed.  The platform throws
// RunError; a program's error handler shows it and takes the error path.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace torvane {

// The calling line of a public entry point.  Entry points take
// `Location where = Location::Here()` as their last argument, so the
// location recorded is the caller's line.  (__builtin_LINE works in both
// g++ and clang 14, whose library lacks std::source_location.)
struct Location {
  std::uint32_t line = 0;
  const char* file = "";

  static constexpr Location Here(std::uint32_t line = __builtin_LINE(),
                                 const char* file = __builtin_FILE()) {
    return Location{line, file};
  }
};

// The run-time error numbers the programs use.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;  // a closed file used
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;  // also a share-mode refusal
inline constexpr int kDiskNotReady = 71;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

class RunError : public std::runtime_error {
 public:
  RunError(int number, Location where, const std::string& detail = {})
      : std::runtime_error(Describe(number, where, detail)), number_(number), where_(where) {}

  int number() const { return number_; }
  // The line number shown on the error screen.
  std::uint32_t location() const { return where_.line; }
  const Location& where() const { return where_; }

 private:
  static std::string Describe(int number, Location where, const std::string& detail) {
    std::string s = "run-time error " + std::to_string(number) + " at " + where.file + ":" +
                    std::to_string(where.line);
    if (!detail.empty()) s += " (" + detail + ")";
    return s;
  }

  int number_;
  Location where_;
};

[[noreturn]] inline void Raise(int number, Location where = Location::Here(),
                               const std::string& detail = {}) {
  throw RunError(number, where, detail);
}

// Division whose divisor may come from a file or the shared block: a zero
// divisor is error 11, never an infinity.
inline double CheckedDivide(double numerator, double divisor, Location where = Location::Here()) {
  if (divisor == 0.0) Raise(err::kDivisionByZero, where);
  return numerator / divisor;
}

// An index that may come from a file or the shared block, checked against
// [low, high]: outside is error 9.
template <typename T>
inline T CheckedIndex(T index, T low, T high, Location where = Location::Here()) {
  if (index < low || index > high) Raise(err::kSubscriptOutOfRange, where);
  return index;
}

// A value going into a 2-byte integer field, rounded to nearest with halves
// to even as every real used as an integer is: outside -32768..32767 (or not
// a finite number) is error 6, raised before anything is written.
inline std::int16_t CheckedInt16(double value, Location where = Location::Here()) {
  const double r = std::nearbyint(value);  // default rounding: halves to even
  if (!(r >= std::numeric_limits<std::int16_t>::min() &&
        r <= std::numeric_limits<std::int16_t>::max())) {
    Raise(err::kOverflow, where);
  }
  return static_cast<std::int16_t>(r);
}

}  // namespace torvane
