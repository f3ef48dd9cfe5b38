/*
 * Opens the inventory files and finds the price of a part's paper in them. OpenInventoryFiles
 * reads the key count and loads the product codes into memory, and the lookups rely on both.
 * LookupStockPrice turns the stock number into a key, bisects the key file for the item's record,
 * then takes either the item's selling price or its cost price with a markup factor. The cost
 * price route applies the quantity breaks to the factor, which is returned beside the price and
 * not multiplied into it. Where no usable price is found, the part's own price stands.
 */
#include "estimating/inventory.h"

#include <algorithm>
#include <cmath>

#include "runtime/plain_number.h"

namespace torvane::estimating {

namespace {

// A count read from a file, used as a record number.
std::int64_t CountAsRecordNumber(double count, Location where) {
  // Under the default rounding mode halves go to the even number, so 2.5 becomes 2.
  const double r = std::nearbyint(count);
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
  // well. Negative counts pass and later read as no inventory.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(err::kBadRecordNumber, where);
  return static_cast<std::int64_t>(r);
}

RecordFile OpenInventoryFile(const PathResolver& resolver, std::string_view dataPath,
                             const RateFileSpec& spec, ShareMode mode, IfMissing ifMissing,
                             Location where) {
  // The path and name are joined with no separator added between them.
  return RecordFile::Open(resolver, std::string(dataPath) + std::string(spec.name),
                          spec.recordLength, mode, ifMissing, where);
}

// Also called before the product and usage files have been opened, when posting finds no
// inventory.
void CloseAll(InventoryFiles& files) {
  files.keyFile.Close();
  files.productFile.Close();
  files.itemFile.Close();
  files.usageFile.Close();
}

}  // namespace

InventoryFiles OpenInventoryFiles(const PathResolver& resolver, std::string_view dataPath,
                                  const InventoryOpenMode& mode, Location where) {
  InventoryFiles files;
  auto open = [&](const RateFileSpec& spec, ShareMode share) {
    return OpenInventoryFile(resolver, dataPath, spec, share, mode.ifMissing, where);
  };
  // Posting needs the item master's length before it decides whether the keys count at all;
  // pricing opens this file last, once there are keys.
  if (mode.posting) files.itemFile = open(kInventoryItemFile, mode.itemMode);
  files.keyFile = open(kInventoryKeyFile, mode.keyMode);
  const bool noItems = mode.posting && files.itemFile.ByteLength(where) == 0;
  if (files.keyFile.ByteLength(where) != 0 && !noItems) {
    std::array<std::uint8_t, 16> head{};
    files.keyFile.Read(1, head, where);
    files.keyCount =
        CountAsRecordNumber(layout::GetFloat32(head, inventory_fields::key::kCount), where);
    // Entries past the end of the key file are none.
    if (mode.posting) files.keyCount = std::min(files.keyCount, files.keyFile.RecordCount(where));
  }
  if (!files.HasInventory()) {
    // Brings a count of 1 or a negative one to 0. Pricing returns with the key file still open,
    // while posting lets go of its files.
    files.keyCount = 0;
    if (mode.posting) CloseAll(files);
    return files;
  }

  if (mode.posting) files.usageFile = open(kMonthlyUsageFile, mode.itemMode);
  files.productFile = open(kProductCodeFile, mode.productMode);
  if (files.productFile.ByteLength(where) != 0) {
    std::array<std::uint8_t, 45> rec{};
    files.productFile.Read(1, rec, where);
    // The count is the number of the last record, header included: a count of 5 loads records 2 to
    // 5, four codes. Codes are appended without skipping any, because FindProductMarkup works back
    // from position to record number.
    const std::int64_t last = std::min<std::int64_t>(
        layout::GetInt16(rec, inventory_fields::product::kCount), kLastProductCodeRecord);
    for (std::int64_t r = 2; r <= last; ++r) {
      files.productCodes.push_back(
          ReadRateRecord<ProductCodeRecord>(files.productFile, static_cast<double>(r), where)
              .productCode);
    }
  }
  if (!mode.posting) files.itemFile = open(kInventoryItemFile, mode.itemMode);
  return files;
}

std::string StockKey(Single stockItemNumber, Location where) {
  std::string key = SingleText(stockItemNumber, where).substr(1);
  // Pads a short key and would cut a long one, so the result has the exact width of the stored
  // keys it is compared with.
  key.resize(12, ' ');
  return key;
}

// The key file's bisection, step for step as the shop's files were searched
// (the entries are sorted by key, unsigned bytes).
std::optional<InventoryKeyEntry> FindStockKey(const InventoryFiles& files, const std::string& key,
                                              Location where) {
  auto entry = [&](std::int64_t r) {
    return ReadRateRecord<InventoryKeyEntry>(files.keyFile, static_cast<double>(r), where);
  };
  const std::int64_t n = files.keyCount;
  if (n < 2) return std::nullopt;
  // A single entry needs its own test: the first midpoint below would be floor(0.5 + 1) = 1, the
  // header, and the search would end with nothing found.
  if (n == 2) {
    InventoryKeyEntry e = entry(2);
    if (e.stockKey == key) return e;
    return std::nullopt;
  }
  std::int64_t lo = 2;
  std::int64_t hi = n;
  auto mid = static_cast<std::int64_t>(std::floor((n - 1) / 2.0 + 1));
  while (true) {
    if (mid < 2 || mid > hi) return std::nullopt;
    InventoryKeyEntry e = entry(mid);
    if (key == e.stockKey) return e;
    if (key > e.stockKey) {
      if (hi == mid) return std::nullopt;
      // With two records left, halving gives lo again and the loop would never end, so it steps to
      // hi and closes the range. For n = 6 and a key in record 6 the probes are 3, 4, 5, 5, 6.
      if (hi - lo == 1) {
        mid = hi;
        lo = hi;
      } else {
        lo = mid;
        mid = (hi - lo) / 2 + lo;
      }
    } else {
      if (lo == mid) return std::nullopt;
      // The mirror case below the midpoint: lo is the last record that can still match.
      if (mid - lo == 1) {
        mid = lo;
        hi = lo;
      } else {
        hi = mid;
        mid = (hi - lo) / 2 + lo;
      }
    }
  }
}

namespace {

// The product code's markup and unit kind (0 when none), from PCODE.INV.
struct ProductMarkup {
  int percent = 0;
  int unitKind = 0;  // 1..3 for "F", "M", "L"
};

ProductMarkup FindProductMarkup(const InventoryFiles& files, std::int16_t code, int column,
                                Location where) {
  ProductMarkup m;
  const auto& codes = files.productCodes;
  // The first match wins if a code occurs twice. Element 0 is record 2, hence the + 2 below.
  const auto it = std::find(codes.begin(), codes.end(), code);
  if (it == codes.end()) return m;
  const auto record = static_cast<double>(it - codes.begin() + 2);
  const auto p = ReadRateRecord<ProductCodeRecord>(files.productFile, record, where);
  m.percent = p.markupPercent[static_cast<std::size_t>(column - 1)];
  const std::string_view kinds = "FML";
  // An empty unit code is tested first, as it has no first character to read. An unknown letter
  // also gives kind 0, which sends the caller to the selling price.
  const std::size_t at = p.unitCode.empty() ? std::string_view::npos : kinds.find(p.unitCode[0]);
  m.unitKind = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  return m;
}

}  // namespace

StockPriceResult LookupStockPrice(const InventoryFiles& files, const PaperRateRecord& paper,
                                  const StockLookupPart& part, Single paperPrice, Location where) {
  StockPriceResult result{paperPrice, Single(), {}};
  if (part.stockItemNumber <= 0 || paper.paperParam2 <= 0) return result;

  const std::string key = StockKey(part.stockItemNumber, where);
  const std::optional<InventoryKeyEntry> entry = FindStockKey(files, key, where);
  if (!entry) {
    result.notFoundMessage =
        "INVENTORY ENTRY FOR " + part.stockDescription + " HAVING STOCK #" + key + " NOT FOUND";
    return result;
  }

  std::array<std::uint8_t, InventoryItemRecord::kLength> bytes{};
  files.itemFile.Read(entry->itemRecord, bytes, where);
  const auto item = codec::Decode<InventoryItemRecord>(bytes);
  // A column of 0 or less counts as column 1.
  const int column = CheckedIndex<int>(std::max<int>(paper.paperParam1, 1), 1, 5, where);
  // Prices are scaled to 1000: a selling price of 20 with perUnit 500 gives 20 * 1000 / 500 = 40.
  // A value between 0 and 1 is replaced by 1000, which leaves the price unchanged.
  const double perUnit = paper.paperParam2 < 1 ? 1000.0 : double{paper.paperParam2};
  const double selling = item.sellingPrice[static_cast<std::size_t>(column - 1)];

  ProductMarkup markup;
  if (item.productCode != 0) markup = FindProductMarkup(files, item.productCode, column, where);

  // This route leaves the factor at 0 and skips the quantity breaks, so zero sheets or copies per
  // sheet raise no error here.
  if (markup.unitKind == 0) {
    if (selling > 0) result.paperPrice = Single(selling * 1000 / perUnit, where);
    return result;
  }
  const double cost = item.costPrice[static_cast<std::size_t>(markup.unitKind - 1)];
  // The selling price is not tried as a substitute; the part keeps its own price and a factor of
  // 0.
  if (!(markup.percent > 0 && cost > 0)) return result;
  result.stockPriceFactor = Single(1 + markup.percent / 100.0, where);
  result.paperPrice = Single(cost * 1000 / perUnit, where);

  // Quantity breaks, on the inventory units the part uses.  The units are a
  // single, as the break quantities they are compared with are: units of
  // exactly 0.7 do not lie above a break stored as 0.7.
  const Single units(
      CheckedDivide(part.repeatFactor, part.sheetsPerStockSheet * part.copiesPerSheet * perUnit,
                    where) *
          part.quantity,
      where);
  double discount = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Takes the highest percentage among the breaks exceeded, whatever their order. With 5 units
    // and breaks of 2 at 5%, 4 at 10% and 6 at 15%, the discount is 10, and a 25% markup gives a
    // factor of 0.9 * 1.25 = 1.125.
    if (units > item.breakQuantity[i] && item.breakPercent[i] > discount) {
      discount = item.breakPercent[i];
    }
  }
  result.stockPriceFactor = Single((1 - discount / 100) * result.stockPriceFactor, where);
  return result;
}

}  // namespace torvane::estimating
