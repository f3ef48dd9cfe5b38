// A part's block of the quote: its description, paper, inks, bindery and
// included items, then its copies, prices and unit prices.  The totals
// reuse the price lines over QuoteTotals.
#include <algorithm>

#include "documents/programs/quote_printout.h"
#include "documents/quote_parameters.h"
#include "runtime/format_number.h"
#include "runtime/plain_number.h"
#include "shared/shared_block.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;

constexpr std::string_view kCopiesPicture = "#######";
constexpr std::string_view kMoneyPicture = "$######.##";
constexpr std::string_view kEachPicture = "$###.####";
// Slots 1, 2, 3 and the additional thousand side by side.
constexpr std::array<int, 5> kSlotColumn = {0, 1, 21, 41, 61};
constexpr int kMarkColumn = 76;
constexpr int kNamesPerBinderyLine = 4;

const std::string kTen(10, ' ');

std::string NumberText(double value) { return SingleText(value); }

float Factor(const SharedBlock& block, int part, int slot) {
  return block.Float32(kQuantitySlot, SlotIndex(part, slot));
}

std::size_t Slot(int q) { return static_cast<std::size_t>(q); }

// A bindery name after the first on its line ends before its first pair
// of blanks.
std::string ShortName(const std::string& name) { return name.substr(0, name.find("  ")); }

}  // namespace

bool QuoteLetter::Part(QuoteRun& run, int part) {
  if (!DescriptionLine(run, part)) return false;
  PrintCounted("PAPER: " + run.part.stockDescription);
  if (!InkLines(run)) return false;
  PrintCounted(" ");
  if (!BinderyLines(run) || !IncludedItems(run)) return false;
  PrintCounted(std::string(79, '-'));
  auto& prices = run.priceTable[static_cast<std::size_t>(
      CheckedIndex(part, 1, static_cast<int>(run.priceTable.size()) - 1))];
  return PriceLines(run, part, prices, true);
}

bool QuoteLetter::DescriptionLine(QuoteRun& run, int part) {
  const SharedBlock& block = run.block;
  const auto p = static_cast<std::size_t>(part);
  std::string line;
  if (run.partCount >= 2) {
    PrintCounted(" ");
    line = kTen + "PART " + NumberText(part) + " DESCRIPTION: " + block.Text(kPartDescription, p);
  }
  const int discount = block.Int16(kDiscountPercent, p);
  if (discount != 0) {
    PadToColumn(line, kMarkColumn);
    line += "D" + NumberText(discount);
  } else if (block.Text(kPriceType, p) == "F") {
    PadToColumn(line, kMarkColumn);
    line += "F";
  }
  PrintCounted(line);
  return Check();
}

bool QuoteLetter::InkLines(QuoteRun& run) {
  const estimating::PartWorkingSet& ws = run.part;
  std::string line = kTen + "INK: ";
  for (std::size_t r = 0; r < 2; ++r) {
    const bool black = CompareText(ws.runCode[r], "  ") > 0;
    // The names of the first n positions, n the count of codes in use.
    const auto inks = static_cast<std::size_t>(std::clamp(ws.inkCount[r], 0, 6));
    if (!black && inks == 0) continue;
    PadToColumn(line, 21);
    line += "SIDE " + NumberText(static_cast<double>(r + 1)) + ": ";
    if (black) line += "BLACK";
    for (std::size_t i = 0; i < inks; ++i) line += ", " + ws.inkColourNames[r][i];
    PrintCounted(line);
    if (!Check()) return false;
    line.clear();
  }
  return true;
}

bool QuoteLetter::BinderyLines(QuoteRun& run) {
  const auto& slots = run.part.binderySlots;
  const bool any = std::any_of(slots.begin(), slots.end(), [](const auto& slot) {
    return std::any_of(slot.stepCounts.begin(), slot.stepCounts.end(),
                       [](double count) { return count > 0; });
  });
  if (!any) return true;
  // The names on the line are counted in the block's line counter, where
  // the programs after QUOTE find the last count.
  int names = 0;
  const auto setNames = [&](int n) {
    names = n;
    run.block.SetFloat32(slot::kLineCount, static_cast<float>(n));
  };
  std::string line = kTen + "BINDERY: ";
  setNames(0);
  for (int s = 1; s <= estimating::kBinderySlots; ++s) {
    const auto& counts = slots[static_cast<std::size_t>(s - 1)].stepCounts;
    if (counts[0] + counts[1] + counts[2] == 0) continue;
    const std::string& name = run.sink->BinderySlotName(s);
    if (names > 0) {
      line += ", " + ShortName(name);
    } else {
      line += name;
    }
    setNames(names + 1);
    if (names >= kNamesPerBinderyLine) {
      PrintCounted(line);
      line = std::string(15, ' ');
      setNames(0);
    }
    if (!Check()) return false;
  }
  if (names > 0) {
    PrintCounted(line);
    if (!Check()) return false;
  }
  Print(" ");
  return true;
}

bool QuoteLetter::IncludedItems(QuoteRun& run) {
  for (const estimating::WorkingOutsideItem& item : run.part.items) {
    if (CompareText(item.itemText, std::string(20, ' ')) <= 0) continue;
    PrintCounted(kTen + "Price Includes: " + item.itemText);
    if (!Check()) return false;
  }
  return true;
}

bool QuoteLetter::PriceLines(QuoteRun& run, int part, QuoteSlotPrices& prices, bool withCopies) {
  if (withCopies && run.block.Text(kTotalsOnly) == "N" && !CopiesLine(run, part)) return false;
  double lastPrice = 0;
  if (!PriceLine(run, prices, lastPrice)) return false;
  if (run.block.Text(kTotalsOnly) != "Y" && !UnitPriceLines(run, part, prices, lastPrice))
    return false;
  PrintCounted(std::string(79, '*'));
  return true;
}

bool QuoteLetter::CopiesLine(QuoteRun& run, int part) {
  const SharedBlock& block = run.block;
  const double quantity = block.Float32(kPartQuantity, static_cast<std::size_t>(part));
  std::string line;
  for (int q = 1; q <= 3; ++q) {
    const double factor = Factor(block, part, q);
    if (!(factor > 0)) continue;
    PadToColumn(line, kSlotColumn[Slot(q)]);
    double copies = quantity * factor;
    line += FormatNumber(copies, kCopiesPicture) + " COPIES";
  }
  if (Factor(block, part, 4) > 0) {
    PadToColumn(line, kSlotColumn[4]);
    line += "ADD'L. THOUS.";
  }
  PrintCounted(line);
  return Check();
}

bool QuoteLetter::PriceLine(QuoteRun& run, QuoteSlotPrices& prices, double& lastPrice) {
  const bool shown = run.block.Text(kTotalsOnly) == "N";
  std::string line;
  for (int q = 1; q <= 3; ++q) {
    double& price = prices[Slot(q)];
    if (!(price > 0)) continue;
    lastPrice = price;
    if (!shown) continue;
    PadToColumn(line, kSlotColumn[Slot(q)]);
    // Rounded in place: the unit prices and the totals take the price as
    // the customer reads it.
    line += FormatNumber(price, kMoneyPicture);
  }
  if (shown && prices[4] > 0) {
    PadToColumn(line, kSlotColumn[4]);
    double additional = prices[4] - lastPrice;
    line += FormatNumber(additional, kMoneyPicture);
  }
  PrintCounted(line);
  return Check();
}

bool QuoteLetter::UnitPriceLines(QuoteRun& run, int part, QuoteSlotPrices& prices,
                                 double lastPrice) {
  const SharedBlock& block = run.block;
  const auto p = static_cast<std::size_t>(part);
  const double quantity = block.Float32(kPartQuantity, p);
  // One line of slots 1 to 3 at `scale` times the price per copy.  A slot
  // of no copies has no price per copy and adds nothing, so a priced total
  // over a part 1 of quantity 0 cannot divide by it.
  const auto slotLine = [&](double scale, std::string_view picture, std::string_view unit) {
    std::string line;
    for (int q = 1; q <= 3; ++q) {
      const double factor = Factor(block, part, q);
      const double price = prices[Slot(q)];
      if (!(factor > 0 && price > 0)) continue;
      const double copies = factor * quantity;
      if (!(copies > 0)) continue;
      PadToColumn(line, kSlotColumn[Slot(q)]);
      double value = price / copies * scale;
      line += FormatNumber(value, picture) + std::string(unit);
    }
    return line;
  };

  if (block.Text(kPerThousandPricing, p) == "Y") {
    if (!(quantity > 0)) return true;
    PrintCounted(slotLine(1000, kMoneyPicture, "/M"));
    if (!Check()) return false;
  }
  if (block.Text(kEachPricing, p) == "Y") {
    std::string line = slotLine(1, kEachPicture, " EA.");
    if (prices[4] > 0) {
      PadToColumn(line, kSlotColumn[4]);
      double each = (prices[4] - lastPrice) / 1000;
      line += FormatNumber(each, kEachPicture) + " EA.";
    }
    PrintCounted(line);
    if (!Check()) return false;
  }
  return true;
}

}  // namespace torvane::documents
