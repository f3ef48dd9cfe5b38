// One way to assert a run-time error:
//
//   EXPECT_RUN_ERROR(file.Get(0), err::kBadRecordNumber);
//   EXPECT_RUN_ERROR(channel.Print(x), err::kOverflow, __LINE__);
//
//   EXPECT_EQ(RunErrorNumber([&] { resolver.Resolve(path); }), 64);
//
// The statement must raise RunError with that number; with a line, the
// error must also be located there (the line the error screen will name).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/run_error.h"

namespace torvane::testing {

inline void CheckRunError(const RunError& e, const char* statement, const char* file, int line,
                          int number) {
  ::testing::ScopedTrace trace(file, line, statement);
  EXPECT_EQ(e.number(), number) << statement;
}

inline void CheckRunError(const RunError& e, const char* statement, const char* file, int line,
                          int number, std::uint32_t location) {
  ::testing::ScopedTrace trace(file, line, statement);
  EXPECT_EQ(e.number(), number) << statement;
  EXPECT_EQ(e.location(), location) << statement;
}

// The number of the run-time error `f` raises, or 0 when it raises none, for
// tables of cases.
template <typename F>
int RunErrorNumber(F&& f) {
  try {
    f();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace torvane::testing

#define EXPECT_RUN_ERROR(statement, ...)                                                 \
  do {                                                                                   \
    try {                                                                                \
      statement;                                                                         \
      ADD_FAILURE() << "no run-time error from " #statement;                             \
    } catch (const ::torvane::RunError& torvaneRunError) {                               \
      ::torvane::testing::CheckRunError(torvaneRunError, #statement, __FILE__, __LINE__, \
                                        __VA_ARGS__);                                    \
    }                                                                                    \
  } while (false)
