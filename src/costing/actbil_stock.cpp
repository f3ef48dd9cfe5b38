/*
 * Finds the part's paper in stock, prices it and builds the record images that post its use.
 * FindStockItem supplies the item, PriceStockPaper turns it into a price factor and adds the paper
 * to the press run's price, and PostStockUse needs both the item and that factor. A factor of 0
 * stands for no inventory price throughout. Files are read here but not written; the changes stay
 * in the working set and the returned posting.
 */
#include "costing/actbil_stock.h"

#include <algorithm>
#include <cmath>

#include "costing/actbil_extension.h"
#include "estimating/rate_files.h"
#include "runtime/rounding.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

constexpr std::size_t kPaperSlot = slot_number::kPressRun1;

double Discount(const CostingWorkingSet& ws) { return ws.discountPercent / 100.0; }

float PaperRate(const SharedBlock& block, const ExtensionTable& t, Location where) {
  return TableFloat32(block, t, rate_index::kPaper, 0, 0, where);
}

// The price column of the stock item and of its product code (1..5; it
// indexes both tables).
std::size_t PriceColumn(const SharedBlock& block, Location where) {
  // The finite test comes before the rounding, so an infinite value or one that is no number ends
  // as a subscript error. A stored 3 gives index 2.
  const double c = block.Float32(ext::kPaperPriceColumn, 0, where);
  if (!std::isfinite(c)) Raise(err::kSubscriptOutOfRange, where);
  return static_cast<std::size_t>(CheckedIndex(RoundToInteger(c, where), 1, 5, where) - 1);
}

// The product code's markup percentage in column `column`, or nothing when
// the code is not among the held product codes.
std::optional<int> ProductMarkup(const est::InventoryFiles& files, std::int16_t code,
                                 std::size_t column, Location where) {
  const auto& codes = files.productCodes;
  const auto it = std::find(codes.begin(), codes.end(), code);
  if (it == codes.end()) return std::nullopt;
  // The held codes correspond to the file's records from 2 on, so the first code is read from
  // record 2 and the third from record 4.
  const auto record = static_cast<double>(it - codes.begin() + 2);
  return est::ReadRateRecord<est::ProductCodeRecord>(files.productFile, record, where)
      .markupPercent[column];
}

// The best break percentage the paper's units pass (strictly above the
// break quantity); none without a paper price, as no units can be formed.
double BestBreak(const est::InventoryItemRecord& item, const CostingWorkingSet& ws,
                 const SharedBlock& block, Location where) {
  if (!(double{ws.paperPrice} > 0)) return 0;
  const Single units = InventoryUnits(ws.actualMaterial[kPaperSlot], ws, block, where);
  // The breaks need not be in rising order, as the highest percentage passed wins. With breaks of
  // 5 above 100, 10 above 500 and 15 above 1000, 600 units get 10, but exactly 500 get 5.
  double best = 0;
  for (std::size_t b = 0; b < 3; ++b) {
    if (double{units} > item.breakQuantity[b] && item.breakPercent[b] > best) {
      best = item.breakPercent[b];
    }
  }
  return best;
}

// The item's price factor: its selling price over its cost price, or its
// product code's markup; then less the best quantity break.  0 or less
// means the item has no price.
Single ItemPriceFactor(const est::InventoryFiles& files, const SharedBlock& block,
                       const est::InventoryItemRecord& item, const CostingWorkingSet& ws,
                       Location where) {
  // Worked out before the item is looked at, so a bad column raises an error even for an item that
  // has no price.
  const std::size_t c = PriceColumn(block, where);
  Single factor;
  if (item.productCode == 0) {
    const double cost = item.costPrice[1];  // unit kind "M"
    if (!(cost > 0)) return Single();
    factor = Single(item.sellingPrice[c] / cost, where);
  } else {
    const std::optional<int> markup = ProductMarkup(files, item.productCode, c, where);
    if (!markup) return Single();
    factor = Single(1 + *markup / 100.0, where);
  }
  // A selling price of 12.50 over a cost of 10, or a markup of 25, gives 1.25; a break of 10
  // percent then lowers it to 1.125.
  return Single(double{factor} * (1 - BestBreak(item, ws, block, where) / 100), where);
}

void CheckFinite(double value, Location where) {
  if (!std::isfinite(value)) Raise(err::kOverflow, where);
}

}  // namespace

Single InventoryUnits(Single amount, const CostingWorkingSet& ws, const SharedBlock& block,
                      Location where) {
  // Callers test the paper price before they come here, since a zero divisor gives no usable
  // count. An amount of 50 at a paper price of 25 and a factor of 2 makes 50 / 50 x 1000 = 1000
  // units.
  const double sheetsPerUnit = block.Float32(ext::kInventoryFactor, 0, where);
  return Single(double{amount} / (double{ws.paperPrice} * sheetsPerUnit) * 1000, where);
}

StockItem FindStockItem(const est::InventoryFiles& files, const SharedBlock& block,
                        const CostingWorkingSet& ws, Location where) {
  StockItem stock;
  // Written as a negated comparison, so an item number that is not a number also counts as none.
  if (!(double{ws.stockItemNumber} > 0) || !InventoryInUse(block)) return stock;
  const std::optional<est::InventoryKeyEntry> entry =
      est::FindStockKey(files, est::StockKey(ws.stockItemNumber, where), where);
  if (!entry) return stock;
  const double record = entry->itemRecord;
  if (!(record >= 2 && record <= static_cast<double>(files.itemFile.RecordCount(where)) &&
        record == std::floor(record))) {
    return stock;
  }
  stock.found = true;
  stock.record = static_cast<std::int64_t>(record);
  // The raw bytes are kept beside the decoded item because PostStockUse starts its after image
  // from them, which carries the other fields over unchanged.
  files.itemFile.Read(record, stock.bytes, where);
  stock.item = codec::Decode<est::InventoryItemRecord>(stock.bytes);
  return stock;
}

Single PriceStockPaper(const est::InventoryFiles& files, const SharedBlock& block,
                       const StockItem& stock, CostingWorkingSet& ws, Location where) {
  const double d = Discount(ws);
  const double paper = ws.actualMaterial[kPaperSlot];
  const double overhead = PaperRate(block, table::kOverheadFactor, where);
  // Stays 0 unless a found item yields a price, and so selects the block's markup below.
  Single factor;
  if (double{ws.stockItemNumber} > 0 && InventoryInUse(block) && stock.found) {
    factor = ItemPriceFactor(files, block, stock.item, ws, where);
    if (!(double{factor} > 0)) {
      // No price in the stock: the close must not post this item either.
      ws.stockItemNumber = Single();
    }
  }
  // The item's factor replaces the block's markup; the two are not combined.
  const double markup =
      double{factor} > 0 ? double{factor} : PaperRate(block, table::kMarkupFactor, where);
  // Added to what the slot already holds, so PriceCostedJob must store the press run's hours
  // first. With a discount of 10, paper of 100, overhead 1.1 and markup 1.25, it adds 0.9 x 100 x
  // 1.1 x 1.25 = 123.75.
  ws.billedPrice[kPaperSlot] =
      Single(double{ws.billedPrice[kPaperSlot]} + (1 - d) * paper * overhead * markup, where);
  return factor;
}

std::optional<StockPosting> PostStockUse(const est::InventoryFiles& files, const SharedBlock& block,
                                         const StockItem& stock, const CostingWorkingSet& ws,
                                         Single paperPriceFactor, int currentMonth,
                                         Location where) {
  // Only the found flag is tested, not the part's item number. PriceStockPaper may clear that
  // number, so the lookup passed in has to be made after pricing; one made earlier would still
  // post.
  if (!stock.found) return std::nullopt;
  namespace itemf = est::inventory_fields::item;
  namespace usagef = est::inventory_fields::usage;
  StockPosting posting;
  posting.record = stock.record;
  posting.item = stock.bytes;
  const bool withUnits = double{ws.paperPrice} > 0;

  if (withUnits) {
    // [2] in stock loses the actual paper, [3] committed the estimated.
    const double inStock =
        stock.item.stockQty[2] - InventoryUnits(ws.actualMaterial[kPaperSlot], ws, block, where);
    const double committed =
        stock.item.stockQty[3] - InventoryUnits(ws.estimatedMaterial[kPaperSlot], ws, block, where);
    CheckFinite(inStock, where);
    CheckFinite(committed, where);
    layout::PutDouble(posting.item, itemf::kStockQty, inStock, 2);
    layout::PutDouble(posting.item, itemf::kStockQty, committed, 3);
  }

  // Months count from 1 but the slots from 0, so March, 3, uses slot 2.
  const auto month =
      static_cast<std::size_t>(CheckedIndex(currentMonth, 1, usagef::kMonths, where) - 1);
  files.usageFile.Read(static_cast<double>(stock.record), posting.usage, where);
  const double paper = ws.actualMaterial[kPaperSlot];
  const double overhead = PaperRate(block, table::kOverheadFactor, where);
  double totals[3];
  for (std::size_t t = 0; t < 3; ++t) {
    totals[t] = layout::GetDouble(posting.usage, usagef::kMonthTotal[t], month);
  }
  if (withUnits) totals[0] += InventoryUnits(ws.actualMaterial[kPaperSlot], ws, block, where);
  totals[1] += paper;
  // The same product as in PriceStockPaper, with the factor handed in; a factor of 0 adds nothing
  // to the billed value.
  totals[2] += (1 - Discount(ws)) * paper * overhead * double{paperPriceFactor};
  for (std::size_t t = 0; t < 3; ++t) {
    // Without a paper price the month's units stay as they were read, while the cost and the
    // billed value are still posted.
    if (t == 0 && !withUnits) continue;
    CheckFinite(totals[t], where);
    layout::PutDouble(posting.usage, usagef::kMonthTotal[t], totals[t], month);
  }
  return posting;
}

}  // namespace torvane::costing::actbil
