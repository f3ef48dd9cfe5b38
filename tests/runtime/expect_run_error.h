// Asserts that a statement raises a given run-time error located at the
// statement itself, the line the error screen will name.
#pragma once

#include <gtest/gtest.h>

#include "platform/run_error.h"

#define EXPECT_RUN_ERROR_AT_LINE(statement, errorNumber)     \
  do {                                                       \
    const unsigned expectedLine = __LINE__;                  \
    try {                                                    \
      statement;                                             \
      ADD_FAILURE() << "no run-time error from " #statement; \
    } catch (const ::torvane::RunError& e) {                 \
      EXPECT_EQ(e.number(), errorNumber) << #statement;      \
      EXPECT_EQ(e.location(), expectedLine) << #statement;   \
    }                                                        \
  } while (false)
