// The paper of a part in the shop's stock: the stock item found through the
// sorted key file, the paper priced at the item's inventory price, and the
// posting a close makes - the paper taken off the item's quantities in
// ITEM.INV and added to the month's usage in CURRENT.INV.  The posting is
// built here as record images; the close writes them under its journal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "costing/actbil_working_set.h"
#include "estimating/inventory.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

using ItemRecordBytes = std::array<std::uint8_t, estimating::InventoryItemRecord::kLength>;
using UsageRecordBytes = std::array<std::uint8_t, estimating::MonthlyUsageRecord::kLength>;

// The part's stock item, when its key is found.
struct StockItem {
  bool found = false;
  std::int64_t record = 0;  // ITEM.INV record, and the CURRENT.INV record of its usage
  ItemRecordBytes bytes{};  // the record as read
  estimating::InventoryItemRecord item;
};

// Inventory units of a paper amount a: a / (paperPrice x inventoryFactor) x
// 1000, a single.  Only formed with a paper price and the factor above 0.
Single InventoryUnits(Single amount, const CostingWorkingSet& ws, const SharedBlock& block,
                      Location where = Location::Here());

// Looks the part's stock item number up: nothing when the part has none or
// posting is off; otherwise the key file's entry, and its ITEM.INV record
// read.  An entry whose record is not a whole number from 2 to the end of
// ITEM.INV counts as not found, so no other record is ever posted.
StockItem FindStockItem(const estimating::InventoryFiles& files, const SharedBlock& block,
                        const CostingWorkingSet& ws, Location where = Location::Here());

// Adds the billed value of the paper to billedPrice[12]: at the item's
// inventory price when the item was found and has a price (its product
// code's markup, or its selling price over its cost price, less the best
// quantity break the paper passes), otherwise with the paper markup of the
// block.  An item without a price sets the part's stockItemNumber to 0, so
// the close posts nothing.  Returns the price factor the close posts with.
Single PriceStockPaper(const estimating::InventoryFiles& files, const SharedBlock& block,
                       const StockItem& stock, CostingWorkingSet& ws,
                       Location where = Location::Here());

// What a close posts for the part's paper.
struct StockPosting {
  std::int64_t record = 0;   // in both files
  ItemRecordBytes item{};    // ITEM.INV: only the stock quantities changed
  UsageRecordBytes usage{};  // CURRENT.INV: only the month's slot changed
};

// The two after images of the posting, or nothing when the item was not
// found.  The quantity in stock loses the actual paper and the quantity
// committed to jobs the estimated paper (both in inventory units, only with
// a paper price); the month's slot `currentMonth` gains the units, the
// paper cost and its billed value.  A result that is not finite is error 6.
std::optional<StockPosting> PostStockUse(const estimating::InventoryFiles& files,
                                         const SharedBlock& block, const StockItem& stock,
                                         const CostingWorkingSet& ws, Single paperPriceFactor,
                                         int currentMonth, Location where = Location::Here());

}  // namespace torvane::costing::actbil
