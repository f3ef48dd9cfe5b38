/*
 * Supplies the date, from the configuration when it fixes one and otherwise from local time, and
 * turns pause counts into sleeps.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace torvane {

namespace {
// A count to 2000 is about a second.
constexpr double kSecondsPerCount = 1.0 / 2000.0;
}  // namespace

Date SystemDate(const PlatformConfig& config) {
  if (config.fixedDate) return *config.fixedDate;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 mean January 2000.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

std::string SystemDateText(const PlatformConfig& config) { return DateText(SystemDate(config)); }

namespace {
std::function<void()>& PauseHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetPauseHook(std::function<void()> hook) { PauseHook() = std::move(hook); }

// At pauseScale 1 a count of 1000 sleeps half a second. A zero, negative or non-finite time
// returns before the hook; otherwise the hook runs first, then the sleep.
void PauseForCount(double count, const PlatformConfig& config) {
  const double seconds = count * kSecondsPerCount * config.pauseScale;
  if (!std::isfinite(seconds) || seconds <= 0) return;
  if (PauseHook()) PauseHook()();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace torvane
