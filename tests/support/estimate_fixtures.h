// Builders for the estimating files: the part block as created, the rate
// files and the inventory files.  Every offset here is this file's own,
// written from the record descriptions and not taken from the production
// tables, so that a wrong offset cannot hide in both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "customer_fixtures.h"

namespace torvane::testing {

// Little-endian values placed at byte offsets of one record.
class RecordBuilder {
 public:
  explicit RecordBuilder(std::size_t length, std::uint8_t fill = 0) : bytes_(length, fill) {}

  RecordBuilder& Text(std::size_t offset, std::string_view text, std::size_t width);
  RecordBuilder& Int16(std::size_t offset, std::int16_t value);
  RecordBuilder& Single(std::size_t offset, float value);
  RecordBuilder& Double(std::size_t offset, double value);
  RecordBuilder& Fill(std::size_t offset, std::size_t width, std::uint8_t value);

  const ByteFile& bytes() const { return bytes_; }

 private:
  ByteFile bytes_;
};

// Records one after another.
ByteFile Concat(const std::vector<ByteFile>& records);

// The thirteen records (2860 bytes) of a newly created part.
ByteFile NewPartBlockBytes(std::string_view today, std::int16_t partCount);

// ITEM.INV record (450 bytes) with the fields the suite uses.
struct InventoryItemRow {
  std::string stockNumber;
  std::string description;
  std::int16_t productCode = 0;
  float breakQuantity[3] = {0, 0, 0};
  std::int16_t breakPercent[3] = {0, 0, 0};
  double sellingPrice[5] = {0, 0, 0, 0, 0};
  double stockQty[5] = {0, 0, 0, 0, 0};
  double costPrice[3] = {0, 0, 0};
  // Every byte no field of the suite uses holds a pattern (else NUL), so a
  // writer that touches one shows.
  bool patternedUnused = false;
};
ByteFile InventoryItemBytes(const InventoryItemRow& row);

// ITEMKEY.INV: record 1 holds the count (entries + 1), then the entries in
// the order given (callers give them sorted).
struct InventoryKeyRow {
  std::string key;
  float itemRecord = 0;
};
ByteFile InventoryKeyFileBytes(const std::vector<InventoryKeyRow>& entries);

// PCODE.INV: record 1 holds the count (codes + 1), then the codes.
struct ProductCodeRow {
  std::int16_t code = 0;
  std::string name;
  std::string unitCode;
  std::int16_t markupPercent[5] = {0, 0, 0, 0, 0};
};
ByteFile ProductCodeFileBytes(const std::vector<ProductCodeRow>& codes);

}  // namespace torvane::testing
