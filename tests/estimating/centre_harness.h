// The cost-centre harness: a hand-built working set with rates held in
// memory and the figures of a line held against hand-worked ones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/centres.h"

namespace torvane::estimating::centre_harness {

// Answers come from the public fields a test fills in. The press lookups and the out factors have
// no field here, so tests write press figures straight into the harness's press and context.
class MemoryRates : public RateSource {
 public:
  std::array<BinderyRateRecord, 25> bindery{};
  std::optional<TypesettingRates> typesetting;
  bool cameraFile = true;
  std::array<CameraRateRecord, 7> camera{};

  std::array<float, 6> OutFactors(Location) override { return {}; }
  void BeginPart(Location) override {}
  BinderyRateRecord Bindery(int op, Location where) override {
    return bindery[static_cast<std::size_t>(CheckedIndex(op, 1, 24, where))];
  }
  std::optional<TypesettingRates> Typesetting(Location) override { return typesetting; }
  bool OpenCamera(Location) override { return cameraFile; }
  CameraRateRecord Camera(int op, Location where) override {
    return camera[static_cast<std::size_t>(CheckedIndex(op, 1, 6, where))];
  }
  // Does nothing, so figures a test has put in the press parameters survive a load.
  void LoadPressParameters(PressParameters&, Location) override {}
  PressRateRecord Press(int, Location) override { return {}; }
};

class FixedPaperPrice : public PaperPriceSource {
 public:
  PaperPrice price;
  // Ignores its arguments: the price stays the same for any part or quantity, and the message
  // string is left as it came.
  PaperPrice Price(const PartWorkingSet&, const PaperRateRecord&, std::string&, Location) override {
    return price;
  }
};

class RecordedMessages : public CalcMessages {
 public:
  std::vector<std::string> lines;
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void Notice(std::string_view text) override { lines.emplace_back(text); }
};

// ctx refers to the sibling members, so it is declared after them, and a test may change ws or
// press right up to the costing call. A copied Harness would still have its ctx working on the
// original's members.
struct Harness {
  CalcPolicy policy = kCalcKavPolicy;
  MemoryRates rates;
  FixedPaperPrice paper;
  RecordedMessages messages;
  PartWorkingSet ws;
  PressParameters press;
  PartResults results;
  // The sixth factor is the overtime rate: at 50 percent overtime a labour rate of 20.00 becomes
  // 20 x (1 + 0.5 x (1.5 - 1)) = 25.00.
  CalcContext ctx{policy,
                  rates,
                  paper,
                  messages,
                  ws,
                  press,
                  results,
                  {10, 10, 5, 20, 0, 1.5},
                  1.0,
                  RunPlan{},
                  PressRateRecord{}};

  Harness() {
    ws.part = 1;
    ws.partSettings[1] = 1;  // repeat factor
    ws.quantity = 1000;
    ws.copiesPerSheet = 1;
    ws.sheetsPerStockSheet = 1;
  }
};

struct Figures {
  // Tests fill these by position, so reordering them would silently shift every expected figure.
  double hours, labour, equipment, materials, markupA, markupB, total;
};

inline void ExpectLine(const CostLine& line, const Figures& f, const std::string& what) {
  // Hours are worked to about six decimals, such as 15.873333 for 15.87333..., hence an absolute
  // tolerance.
  EXPECT_NEAR(line.hours, f.hours, 1e-5) << what;
  EXPECT_FLOAT_EQ(line.labour, float(f.labour)) << what;
  EXPECT_FLOAT_EQ(line.equipment, float(f.equipment)) << what;
  // Unrounded materials are held as singles: a few units of the last place.
  EXPECT_NEAR(line.materials, f.materials, std::max(1e-5, std::abs(f.materials) * 2e-7)) << what;
  EXPECT_FLOAT_EQ(line.markupA, float(f.markupA)) << what;
  // Within a hundredth of a cent: a stock factor's markup B is left unrounded.
  EXPECT_NEAR(line.markupB, f.markupB, 1e-4) << what;
  EXPECT_FLOAT_EQ(line.total, float(f.total)) << what;
}

}  // namespace torvane::estimating::centre_harness
