// The fixture of the whole-part pricing tests: one part that uses every
// cost centre (two press runs, paper from the inventory with a stock
// factor), its rate rows and its inventory.  The calculation program's test
// prices it from the rate files; the job ticket's from the same rows moved
// into its block.  The derivation of the figures is in the tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "estimating/cost_line.h"
#include "job_fixtures.h"
#include "rate_fixtures.h"

namespace torvane::testing {

struct WholePartRates {
  std::vector<BinderyRateRow> bindery;
  std::array<TypesettingRateRow, 3> typesetting{};
  std::array<CameraRateRow, 6> camera{};
  PlateRateRow plates;
  PlateRateRow plateSets;
  std::array<std::array<std::int16_t, 6>, 4> maskPrices{};  // hundredths
  double stepRepeatAnnual = 0;
  std::array<float, 13> stepRepeat{};
  std::array<float, 10> coverage{};
  InkRateRow ink;
  std::int16_t paperPriceColumn = 0;
  float paperSheetsPerUnit = 0;
  std::int16_t paperMarkupB = 0;
  std::int16_t paperMarkupA = 0;
  std::vector<PressRateRow> presses;
  std::array<float, 6> out{};
};

WholePartRates WholePartRateRows();

// The eleven rate files of `rates` into `dir`.
void WriteRateFiles(const std::filesystem::path& dir, const WholePartRates& rates);

// The same values as the program that starts JOB copies them into its block.
JobBlockRates JobRatesOf(const WholePartRates& rates);

// The part (part count 1) as the pass file's first part slot.
ByteFile WholePartBlock();

// ITEM.INV, ITEMKEY.INV and PCODE.INV with the part's paper (item 4711 at
// 32.50, 3 percent off for 5 units, product code 7 with 20 percent).
void WriteWholePartInventory(const std::filesystem::path& dir);

// A part's line by its name in the expected tables: "BinderySlot(k)",
// "Line(k)", "CameraOperation(k)" or "PressLine(r, k)".
const estimating::CostLine& LineNamed(const estimating::PartResults& r, const std::string& name);

}  // namespace torvane::testing
