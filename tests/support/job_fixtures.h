// JOB's block extension filled by position, for the job-ticket tests.  The
// positions are this file's own, written from the description of the
// block and not taken from the production table, so a wrong position
// cannot hide in both.  The rate values go in from the same rows the rate
// file builders take, so a test can price one part both ways.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rate_fixtures.h"
#include "shared/shared_block.h"

namespace torvane::testing {

inline constexpr std::size_t kJobBlockLength = 1250;

// Values by raw position; texts through a one-slot field at the position.
class JobBlockWriter {
 public:
  // Declares JOB's 1250 positions on `block`.
  explicit JobBlockWriter(SharedBlock& block);

  JobBlockWriter& Single(std::size_t position, float value);
  JobBlockWriter& Int16(std::size_t position, std::int16_t value);
  JobBlockWriter& Double(std::size_t position, double value);
  JobBlockWriter& Text(std::size_t position, std::string_view value);

  // The per-part slots: part p (1..3) of a table of `width`-byte elements
  // at `base` is base + p x width.
  JobBlockWriter& PartSingle(std::size_t base, int part, float value) {
    return Single(base + 4 * static_cast<std::size_t>(part), value);
  }

 private:
  SharedBlock& block_;
};

// Positions of the per-part tables.
namespace jobpos {
inline constexpr std::size_t kOutFactors = 124;  // elements 1..6
inline constexpr std::size_t kJobNumber = 156;
inline constexpr std::size_t kPartQuantity = 180;
inline constexpr std::size_t kQuantityRatio = 196;
inline constexpr std::size_t kDiscountPercent = 212;  // 2-byte
inline constexpr std::size_t kDueDate = 220;          // texts
inline constexpr std::size_t kDepositPaid = 236;      // doubles
inline constexpr std::size_t kPurchaseOrderNumber = 268;
inline constexpr std::size_t kPaperPrice = 484;
inline constexpr std::size_t kStockItemRecord = 500;
inline constexpr std::size_t kPaperLineFactor = 520;
inline constexpr std::size_t kSaveWithoutTicket = 1150;
inline constexpr std::size_t kFixedPriceAmount = 1154;    // doubles
inline constexpr std::size_t kFixedPriceQuantity = 1186;  // doubles
inline constexpr std::size_t kPriceType = 1218;           // texts
}  // namespace jobpos

// The rate values JOB takes from its block, in the rows of the rate files.
struct JobBlockRates {
  std::array<float, 6> out{};
  std::array<TypesettingRateRow, 3> typesetting{};
  PlateRateRow plates;                                      // PLATES.EST record 2
  PlateRateRow plateSets;                                   // PLATES.EST record 3
  std::array<std::string_view, 4> plateNames{};             // record 2's names 1..4
  std::array<std::string_view, 3> plateSetNames{};          // record 3's names 1..3
  std::array<std::array<std::int16_t, 6>, 4> maskPrices{};  // hundredths, as in MASKMAT.EST
  std::array<float, 13> stepRepeat{};
  std::array<float, 10> coverage{};
  InkRateRow ink;
  std::int16_t paperMarkupB = 0;  // PAPER.EST byte 18
  std::int16_t paperMarkupA = 0;  // PAPER.EST byte 20
};

// Puts the values where the program that starts JOB copies them: the ink
// markups as tenths / 10 rounded halves to even, the mask prices / 100.
void PutJobRates(JobBlockWriter& w, const JobBlockRates& rates);

}  // namespace torvane::testing
