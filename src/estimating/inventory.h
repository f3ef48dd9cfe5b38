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
}  // namespace inventory_fields

inline constexpr RateFileSpec kInventoryItemFile = FileOf(inventory_fields::item::kLayout);
inline constexpr RateFileSpec kInventoryKeyFile = FileOf(inventory_fields::key::kLayout);
inline constexpr RateFileSpec kProductCodeFile = FileOf(inventory_fields::product::kLayout);

inline constexpr layout::Layout kInventoryLayouts[] = {
    inventory_fields::item::kLayout,    inventory_fields::key::kHeaderLayout,
    inventory_fields::key::kLayout,     inventory_fields::product::kHeaderLayout,
    inventory_fields::product::kLayout,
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

// The product-code table holds PCODE.INV records 2 to 102.
inline constexpr std::int64_t kLastProductCodeRecord = 102;

struct InventoryFiles {
  RecordFile keyFile;      // ITEMKEY.INV
  RecordFile productFile;  // PCODE.INV (opened only when there are keys)
  RecordFile itemFile;     // ITEM.INV (likewise)
  // The number of the last key record in use; below 2 there is no inventory.
  std::int64_t keyCount = 0;
  // productCode of PCODE.INV records 2 on: element j is record j + 2.
  std::vector<std::int16_t> productCodes;

  bool HasInventory() const { return keyCount >= 2; }
};

// Opens ITEMKEY.INV and reads its count; when there are keys, loads the
// product codes from PCODE.INV and opens ITEM.INV.  None of the three is
// created when missing (they read as empty).  The key and product-code files
// are only read; `itemMode` is the item master's share mode (a program that
// reserves paper opens it for writing).  A count that is no record number
// (not finite, beyond the largest record) is error 63.
InventoryFiles OpenInventoryFiles(const PathResolver& resolver, std::string_view dataPath,
                                  ShareMode itemMode = ShareMode::kReadDenyWrite,
                                  Location where = Location::Here());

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
