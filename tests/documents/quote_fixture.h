// A small estimate for QUOTE's program tests: a pass file whose parts cost
// one scaled outside item each (so a slot's price is the item's amount
// times the slot's factor), and the block as the hub fills it for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "documents/programs/quote.h"
#include "documents/quote_parameters.h"
#include "support/rate_fixtures.h"
#include "support/session.h"

namespace torvane::documents::quote_fixture {

using testing::ByteFile;

inline constexpr const char* kToday = "03-15-24";  // the test session's date
inline constexpr std::size_t kRec = 220;

struct PartSpec {
  std::string description;
  float quantity = 5000;
  float itemAmount = 100;      // one "O" item, scaled with the quantity
  std::int16_t partCount = 0;  // the part's own count field; 0: the estimate's
};

// Byte offset of record k of part p in PASSB.EST.
constexpr std::size_t At(int part, int k, std::size_t offset) {
  return (static_cast<std::size_t>(part - 1) * 13 + static_cast<std::size_t>(k - 1)) * kRec +
         offset;
}

// Three part slots, the given parts filled in; record 1 says parts.size().
inline ByteFile PassFileBytes(const std::vector<PartSpec>& parts) {
  ByteFile pass;
  const auto count = static_cast<std::int16_t>(parts.size());
  for (std::size_t i = 0; i < 3; ++i) {
    testing::PartBlockBuilder b(kToday, count);
    if (i < parts.size()) {
      const PartSpec& s = parts[i];
      b.Text(1, 64, s.description, 25)
          .Single(1, 89, s.quantity)
          .Int16(1, 97, 1)  // job class 1, no press: no press lines
          .Int16(1, 151, 1)
          .Int16(1, 153, 1)
          .Int16(1, 159, 100)
          .Text(7, 0, "OY", 2)
          .Single(7, 2, s.itemAmount)
          .Text(7, 10, "PROOFS", 20);
      if (s.partCount != 0) b.Int16(1, 191, s.partCount);
    }
    const ByteFile& bytes = b.bytes();
    pass.insert(pass.end(), bytes.begin(), bytes.end());
  }
  // The customer and estimator the printout shows.
  const auto put = [&pass](std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
      pass[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
    }
  };
  put(At(1, 1, 1), "ACME01", 9);
  put(At(1, 6, 48), "ACME PRINT BUYERS", 25);
  return pass;
}

// `pass` as StampPassFile leaves it: part P's header record (P = 1 to
// `parts`) with the discount, P, quote number 1001 and today.
inline ByteFile StampedPassBytes(const ByteFile& pass, int parts, std::int16_t discount = 0) {
  ByteFile expected = pass;
  for (int p = 1; p <= parts; ++p) {
    const ByteFile bytes = testing::RecordBuilder(220)
                               .Single(36, 1001)
                               .Text(40, kToday, 8)
                               .Int16(181, discount)
                               .Int16(218, static_cast<std::int16_t>(p))
                               .bytes();
    for (const auto& [offset, width] :
         std::vector<std::pair<std::size_t, std::size_t>>{{36, 4}, {40, 8}, {181, 2}, {218, 2}}) {
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), width,
                  expected.begin() + static_cast<std::ptrdiff_t>(At(p, 1, offset)));
    }
  }
  return expected;
}

// The block as the hub leaves it for the parts: their quantities, factors
// 1 and 2 in slots 1 and 2, computed prices, quote number 1001, not saved.
inline void FillBlock(SharedBlock& block, const std::vector<PartSpec>& parts) {
  using namespace quoteparams;
  block.Declare(kQuoteParametersLength);
  block.SetText(slot::kPassFileName, "PASSB.EST");  // as CALCKAV leaves it
  for (std::size_t p = 1; p <= parts.size(); ++p) {
    const int part = static_cast<int>(p);
    block.SetFloat32(kPartQuantity, parts[p - 1].quantity, p);
    block.SetFloat32(kQuantitySlot, 1.0f, SlotIndex(part, 1));
    block.SetFloat32(kQuantitySlot, 2.0f, SlotIndex(part, 2));
    block.SetText(kPriceType, "C", p);
    block.SetText(kPartDescription, parts[p - 1].description, p);
  }
  block.SetFloat32(kOutFactors, 1.0f, 6);
  block.SetFloat32(kQuoteNumber, 1001.0f);
  block.SetText(kTotalsOnly, "N");
  block.SetFloat32(kQuoteSaved, 0.0f);
}

// The printout's three points, recorded with the prices and totals the
// run holds at each.
class RecordedPrintout : public QuotePrintout {
 public:
  bool Start(QuoteRun&) override {
    calls.push_back("start");
    device_ = device;
    return true;
  }
  bool Part(QuoteRun& run, int part) override {
    std::string call = "part " + std::to_string(part) + ":";
    for (int q = 1; q <= 4; ++q) {
      call +=
          " " + Money(run.priceTable[static_cast<std::size_t>(part)][static_cast<std::size_t>(q)]);
    }
    calls.push_back(call);
    if (summaryAtPart == part) run.TakeSummaryStyle();
    return part != stopAtPart;
  }
  void Finish(QuoteRun& run) override {
    std::string call = "finish:";
    for (int q = 1; q <= 4; ++q) call += " " + Money(run.totals[static_cast<std::size_t>(q)]);
    calls.push_back(call);
  }
  const std::string& Device() const override { return device_; }

  static std::string Money(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }

  std::vector<std::string> calls;
  std::string device = "LPT1:";  // what the next output choice picks
  int stopAtPart = 0;            // a page prompt answered with ESC in this part
  int summaryAtPart = 0;         // the summary print takes the "N" style here

 private:
  std::string device_;
};

}  // namespace torvane::documents::quote_fixture
