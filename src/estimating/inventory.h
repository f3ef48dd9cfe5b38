// The inventory files the calculation prices paper from: the item master
// ITEM.INV, its sorted key file ITEMKEY.INV and the product codes PCODE.INV,
// and the stock price lookup over them.  Programs outside the suite keep
// the keys and the product codes; the suite's writers of ITEM.INV (paper
// reservations, postings) rewrite only the fields below, so every byte the
// suite does not use stays as the file held it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/rate_files.h"
#include "platform/path_resolver.h"
#include "platform/record_codec.h"
#include "platform/record_file.h"
#include "runtime/single.h"

namespace torvane::estimating {

namespace inventory_fields {
using namespace layout;
using codec::Strided;
using layout::Float32;

namespace item {
inline constexpr Field kStockNumber = Text("stockNumber", 0, 12);
inline constexpr Field kDescription = Text("description", 12, 30);
inline constexpr Field kProductCode = Int16("productCode", 66);
// break i: quantity (single) at 68 + 6(i - 1), percentage (int) 4 bytes on
inline constexpr Field kBreakQuantity = Strided(Float32("priceBreak.quantity", 68), 3, 6);
inline constexpr Field kBreakPercent = Strided(Int16("priceBreak.percent", 72), 3, 6);
inline constexpr Field kSellingPrice = Double("sellingPrice", 86, 5);
inline constexpr Field kStockQty = Double("stockQty", 178, 5);
// unit kinds "F", "M", "L", 16 bytes apart
inline constexpr Field kCostPrice = Strided(Double("costPrice", 245), 3, 16);
inline constexpr Field kAll[] = {
    kStockNumber,
    kDescription,
    Raw("notUsed42", 42, 24),
    kProductCode,
    kBreakQuantity,
    kBreakPercent,
    kSellingPrice,
    Raw("notUsed126", 126, 52),
    kStockQty,
    Raw("notUsed218", 218, 27),
    kCostPrice,
    Raw("notUsed253", 253, 8),
    Raw("notUsed269", 269, 8),
    Raw("notUsed285", 285, 165),
};
inline constexpr Layout kLayout{"ITEM.INV", 450, kAll};
}  // namespace item

namespace key {
inline constexpr Field kCount = Float32("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notUsed4", 4, 12)};
inline constexpr Field kItemRecord = Float32("itemRecord", 0);
inline constexpr Field kStockKey = Text("stockKey", 4, 12);
inline constexpr Field kAll[] = {kItemRecord, kStockKey};
inline constexpr Layout kLayout{"ITEMKEY.INV", 16, kAll};
// Record 1: the header.
inline constexpr Layout kHeaderLayout{"ITEMKEY.INV/1", kLayout.recordLength, kHeaderAll};
}  // namespace key

namespace product {
inline constexpr Field kCount = Int16("count", 0);
inline constexpr Field kHeaderAll[] = {kCount, Raw("notUsed2", 2, 43)};
inline constexpr Field kProductCode = Int16("productCode", 0);
inline constexpr Field kProductName = Text("productName", 2, 30);
inline constexpr Field kUnitCode = Text("unitCode", 32, 1);
inline constexpr Field kMarkupPercent = Int16("markupPercent", 33, 5);
inline constexpr Field kAll[] = {kProductCode, kProductName, kUnitCode, kMarkupPercent,
                                 Raw("notUsed43", 43, 2)};
inline constexpr Layout kLayout{"PCODE.INV", 45, kAll};
// Record 1: the header.
inline constexpr Layout kHeaderLayout{"PCODE.INV/1", kLayout.recordLength, kHeaderAll};
}  // namespace product

// CURRENT.INV: record r is the monthly usage of ITEM.INV record r (no
// header record); twelve 56-byte month slots, January first, each seven
// doubles.  The costing program adds to totals 1 to 3 (units, paper cost,
// billed paper value); 4 to 7 belong to the programs outside.
namespace usage {
inline constexpr int kMonths = 12;
inline constexpr int kTotals = 7;
inline constexpr std::size_t kMonthSlotLength = 56;
constexpr Field MonthTotal(std::string_view name, std::size_t t) {
  return Strided(Double(name, 8 * t), kMonths, kMonthSlotLength);
}
inline constexpr Field kMonthTotal[kTotals] = {
    MonthTotal("monthSlot.total1", 0), MonthTotal("monthSlot.total2", 1),
    MonthTotal("monthSlot.total3", 2), MonthTotal("monthSlot.total4", 3),
    MonthTotal("monthSlot.total5", 4), MonthTotal("monthSlot.total6", 5),
    MonthTotal("monthSlot.total7", 6),
};
inline constexpr Layout kLayout{"CURRENT.INV", 672, kMonthTotal};
}  // namespace usage
}  // namespace inventory_fields

inline constexpr RateFileSpec kInventoryItemFile = FileOf(inventory_fields::item::kLayout);
inline constexpr RateFileSpec kInventoryKeyFile = FileOf(inventory_fields::key::kLayout);
inline constexpr RateFileSpec kProductCodeFile = FileOf(inventory_fields::product::kLayout);
inline constexpr RateFileSpec kMonthlyUsageFile = FileOf(inventory_fields::usage::kLayout);

inline constexpr layout::Layout kInventoryLayouts[] = {
    inventory_fields::item::kLayout,    inventory_fields::key::kHeaderLayout,
    inventory_fields::key::kLayout,     inventory_fields::product::kHeaderLayout,
    inventory_fields::product::kLayout, inventory_fields::usage::kLayout,
};

struct InventoryItemRecord {
  static constexpr std::size_t kLength = inventory_fields::item::kLayout.recordLength;
  std::string stockNumber;
  std::string description;
  std::int16_t productCode = 0;
  std::array<float, 3> breakQuantity{};
  std::array<std::int16_t, 3> breakPercent{};
  std::array<double, 5> sellingPrice{};
  std::array<double, 5> stockQty{};  // [2] in stock, [3] committed to jobs
  std::array<double, 3> costPrice{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = inventory_fields::item;
    v(f::kStockNumber, r.stockNumber);
    v(f::kDescription, r.description);
    v(f::kProductCode, r.productCode);
    v(f::kBreakQuantity, r.breakQuantity);
    v(f::kBreakPercent, r.breakPercent);
    v(f::kSellingPrice, r.sellingPrice);
    v(f::kStockQty, r.stockQty);
    v(f::kCostPrice, r.costPrice);
  }
};

struct InventoryKeyEntry {
  static constexpr std::size_t kLength = inventory_fields::key::kLayout.recordLength;
  float itemRecord = 0;
  std::string stockKey;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    v(inventory_fields::key::kItemRecord, r.itemRecord);
    v(inventory_fields::key::kStockKey, r.stockKey);
  }
};

struct ProductCodeRecord {
  static constexpr std::size_t kLength = inventory_fields::product::kLayout.recordLength;
  std::int16_t productCode = 0;
  std::string productName;
  std::string unitCode;  // "F", "M" or "L"
  std::array<std::int16_t, 5> markupPercent{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = inventory_fields::product;
    v(f::kProductCode, r.productCode);
    v(f::kProductName, r.productName);
    v(f::kUnitCode, r.unitCode);
    v(f::kMarkupPercent, r.markupPercent);
  }
};

struct MonthlyUsageRecord {
  static constexpr std::size_t kLength = inventory_fields::usage::kLayout.recordLength;
  // [month 1..12 at 0..11][total 1..7 at 0..6]
  std::array<std::array<double, inventory_fields::usage::kTotals>, inventory_fields::usage::kMonths>
      monthSlot{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = inventory_fields::usage;
    for (std::size_t t = 0; t < f::kTotals; ++t) {
      for (std::size_t m = 0; m < f::kMonths; ++m) v(f::kMonthTotal[t], r.monthSlot[m][t], m);
    }
  }
};

// The product-code table holds PCODE.INV records 2 to 102.
inline constexpr std::int64_t kLastProductCodeRecord = 102;

struct InventoryFiles {
  RecordFile keyFile;      // ITEMKEY.INV
  RecordFile productFile;  // PCODE.INV (opened only when there are keys)
  RecordFile itemFile;     // ITEM.INV (likewise)
  RecordFile usageFile;    // CURRENT.INV (only for posting, likewise)
  // The number of the last key record in use; below 2 there is no inventory.
  std::int64_t keyCount = 0;
  // productCode of PCODE.INV records 2 on: element j is record j + 2.
  std::vector<std::int16_t> productCodes;

  bool HasInventory() const { return keyCount >= 2; }
};

// How a program opens the inventory files.
struct InventoryOpenMode {
  ShareMode keyMode;
  ShareMode productMode;
  ShareMode itemMode;
  IfMissing ifMissing;
  // Posting takes stock off the item master: an empty ITEM.INV means no
  // inventory, and the monthly usage file CURRENT.INV is opened beside it.
  bool posting;
};

// Pricing reads the keys and product codes and opens the item master in
// `itemMode` (a program that reserves paper opens it for writing); nothing
// is created.
constexpr InventoryOpenMode PricingInventory(ShareMode itemMode = ShareMode::kReadDenyWrite) {
  return {ShareMode::kReadDenyWrite, ShareMode::kReadDenyWrite, itemMode, IfMissing::kReadAsEmpty,
          false};
}
// The costing program holds all four files for its whole run, writers of
// other workstations denied, and creates a missing one empty.
inline constexpr InventoryOpenMode kPostingInventory{
    ShareMode::kReadWriteDenyWrite, ShareMode::kReadWriteDenyWrite, ShareMode::kReadWriteDenyWrite,
    IfMissing::kCreate, true};

// Opens ITEMKEY.INV and reads its count; when there are keys, loads the
// product codes from PCODE.INV and opens ITEM.INV.  For posting, ITEM.INV
// is opened first and must not be empty, the count is capped at the key
// file's records, CURRENT.INV is opened once the keys proved usable, and
// without inventory every file is closed again.  A count that is no record
// number (not finite, beyond the largest record) is error 63.
InventoryFiles OpenInventoryFiles(const PathResolver& resolver, std::string_view dataPath,
                                  const InventoryOpenMode& mode, Location where = Location::Here());
inline InventoryFiles OpenInventoryFiles(const PathResolver& resolver, std::string_view dataPath,
                                         ShareMode itemMode = ShareMode::kReadDenyWrite,
                                         Location where = Location::Here()) {
  return OpenInventoryFiles(resolver, dataPath, PricingInventory(itemMode), where);
}

// The key of a stock item number: its text form without the sign position,
// blank-padded to 12 ("1234" + eight blanks; 12345678 is "1.234568E+07").
std::string StockKey(Single stockItemNumber, Location where = Location::Here());

// The entry of ITEMKEY.INV whose key is `key` (a StockKey), by the key
// file's bisection; nothing when the keys do not hold it.
std::optional<InventoryKeyEntry> FindStockKey(const InventoryFiles& files, const std::string& key,
                                              Location where = Location::Here());

// What the lookup needs of the part.
struct StockLookupPart {
  Single stockItemNumber;
  std::string stockDescription;  // as stored, for the not-found message
  double repeatFactor = 0;
  double sheetsPerStockSheet = 0;
  double copiesPerSheet = 0;
  double quantity = 0;
};

struct StockPriceResult {
  Single paperPrice;        // the part's own price unless the item replaced it
  Single stockPriceFactor;  // 0 = none
  // "INVENTORY ENTRY FOR ... NOT FOUND" when the item is not in the keys;
  // empty otherwise.  The caller shows it and pauses.
  std::string notFoundMessage;
};

// The stock price lookup of the paper stock line: bisection over the key
// file, the item's selling price or marked-up cost price, the quantity
// breaks.  A price column above 5 is error 9 (it indexes both the selling
// prices and the product-code markups); zero sheets or copies per sheet are
// error 11.
StockPriceResult LookupStockPrice(const InventoryFiles& files, const PaperRateRecord& paper,
                                  const StockLookupPart& part, Single paperPrice,
                                  Location where = Location::Here());

}  // namespace torvane::estimating
