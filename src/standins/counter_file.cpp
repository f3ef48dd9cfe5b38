/*
 * Hands out the next number of a one-record counter file. OpenCounter repeats a refused open until
 * it succeeds or time runs out, and DrawNumberFromCounter keeps the file open from the read to the
 * write, so the value it adds 1 to is still the current one.
 */
#include "standins/counter_file.h"

#include <array>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/record_file.h"
#include "platform/record_layout.h"

namespace torvane::standins {
namespace {

// A NaN fails the first comparison. The limit itself passes, so the highest number drawn is
// 16777215.
bool IsCount(float v) { return v >= 0 && v <= kLastCounterValue && v == std::floor(v); }

// The counter held by this process alone, or nothing when another
// workstation kept it for the whole `patience`.
std::optional<RecordFile> OpenCounter(const PathResolver& resolver, std::string_view dosPath,
                                      std::chrono::milliseconds patience, Location where) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    try {
      return RecordFile::Open(resolver, dosPath, kCounterRecordLength, ShareMode::kCompatibility,
                              IfMissing::kCreate, where);
    } catch (const RunError& e) {
      if (e.number() != err::kPermissionDenied) throw;
      // Tested after an attempt, so a patience of zero still tries once.
      if (std::chrono::steady_clock::now() >= giveUp) return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

CounterDraw DrawNumberFromCounter(const PathResolver& resolver, std::string_view dosPath,
                                  std::chrono::milliseconds patience, Location where) {
  CounterDraw draw;
  std::optional<RecordFile> counter = OpenCounter(resolver, dosPath, patience, where);
  if (!counter) {
    draw.outcome = CounterDraw::Outcome::kHeldElsewhere;
    return draw;
  }
  std::array<std::uint8_t, kCounterRecordLength> rec{};
  counter->Read(1, rec, where);
  draw.found = layout::LoadFloat32(rec, 0);
  // Leaves before the write, so a damaged counter keeps its content and `found` can be reported.
  if (!IsCount(draw.found)) {
    draw.outcome = CounterDraw::Outcome::kNotACount;
    return draw;
  }
  draw.number = draw.found + 1;
  layout::StoreFloat32(rec, 0, draw.number);
  counter->Write(1, rec, where);
  counter->Sync(where);
  counter->Close();
  return draw;
}

}  // namespace torvane::standins
