// The shop the close tests cost their parts in: the job file, the stock,
// the month's usage and the department totals, written from this file's
// own offsets (never through the production layouts), and the rates the
// costing menu puts into the block.  Header-only: the close helper process
// (tests/helpers/act_close.cpp) sets up its session from it too.
//
// The part every test closes is BROCHURE COVER, job 101 at record 2:
// quantity 1000, estimated price 1234.56, 10 percent discount, press 3 on
// run 1 and none on run 2, bindery operation 5 in bindery slot 1 (slot 14),
// paper of stock item 1234 at 40 per 1000 sheets.
//   hours (k=11, hundredths)  est ST  est OT  act ST  act OT
//     slot 1                     250       0     300     100
//     slot 12 (press 3)          400       0     450      50
//     slot 14 (operation 5)      100       0     125       0
//     slot 29 (extra hours)        0       0     200       0
//   materials (k=12)   slot 1: 50, slot 12 (paper): 100, slot 13 (ink):
//     20, slot 14: 8 (estimated; the actual amounts are 1 each, so that
//     accepting the estimate shows); outside items (k=7): "O" 120, "E" 30,
//     "D" 15.
// With the rates below and the estimate accepted as actual, the slot prices
// are (x 0.9 for the discount):
//   slot 1   ((3 + 1 x 1.5) x 20 + 4 x 10 + 50) x 1.1 x 1.5       267.30
//   slot 11  the extra hours 2 x 25 x 1 x 1                        45.00
//   slot 12  ((4.5 + 0.5 x 1.5) x 40 + 5 x 60) x 1.25 = 573.75,
//            plus the paper 100 x 1.25 x (30 / 20) = 168.75        742.50
//   slot 13  the ink 20 x 1 x 1.5                                  27.00
//   slot 14  (1.25 x 15 + 1.25 x 5 + 8) x 1 x 2                    59.40
//   26-28    120 x 1.1, 30 x 1.2, 15 x 1                  118.80, 32.40, 13.50
// adjusted price 1305.90.  The paper is 5 inventory units (100 / (40 x 500)
// x 1000), estimated and actual alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "costing/actbil_extension.h"
#include "support/estimate_fixtures.h"
#include "support/file_bytes.h"
#include "support/journal_scene.h"

namespace torvane::costing::actbil::shop {

using testing::ByteFile;
using testing::RecordBuilder;

inline constexpr std::size_t kRec = 220;
inline constexpr std::size_t kBlockRecords = 13;

// Records of the shop's parts.
inline constexpr std::int64_t kBrochure = 2;  // job 101, "B"
inline constexpr std::int64_t kCards = 15;    // job 202, "S"
inline constexpr std::int64_t kPosters = 28;  // job 303, "H", quantity 0
inline constexpr std::int64_t kFlyers = 41;   // job 404, "*", no stock, no discount

// The rates COST gives ACTBIL, by rate index: labour, equipment, overhead,
// markup.
inline void PutRates(SharedBlock& block) {
  block.Declare(kCostingExtensionLength);
  struct Rate {
    int c;
    float labour, equipment, overhead, markup;
  };
  const Rate rates[] = {
      {1, 20, 10, 1.1f, 1.5f}, {2, 12, 8, 1, 1},     {11, 30, 0, 1, 1.2f}, {14, 40, 60, 1, 1.25f},
      {26, 15, 5, 1, 2},       {46, 0, 0, 1.25f, 2}, {47, 0, 0, 1, 1.5f},  {48, 0, 0, 1, 1.1f},
      {49, 0, 0, 1, 1.2f},     {50, 0, 0, 1, 1},     {51, 25, 0, 1, 1},
  };
  for (const Rate& r : rates) {
    const auto c = static_cast<std::size_t>(r.c);
    block.SetFloat32(ext::kLabourRate, r.labour, c);
    block.SetFloat32(ext::kEquipmentRate, r.equipment, c);
    block.SetFloat32(ext::kOverheadFactor, r.overhead, c);
    block.SetFloat32(ext::kMarkupFactor, r.markup, c);
  }
  block.SetFloat32(ext::kOvertimeFactor, 1.5f);
  block.SetFloat32(ext::kInventoryFactor, 500);  // sheets per unit
  block.SetFloat32(ext::kPaperPriceColumn, 2);
}

struct ShopPart {
  std::string status = "B";
  float jobNumber = 101;
  std::string description = "BROCHURE COVER";
  float quantity = 1000;
  double estimatedPrice = 1234.56;
  std::int16_t discount = 10;
  float stockItem = 1234;
};

// The thirteen records of a part with the figures above.
inline ByteFile PartBytes(const ShopPart& p) {
  std::vector<RecordBuilder> r(kBlockRecords, RecordBuilder(kRec));
  r[0].Text(0, p.status, 1)
      .Text(1, "ACME01", 9)
      .Text(10, "ACME PRINTING CO", 20)
      .Single(32, p.jobNumber)
      .Text(56, "        ", 8)
      .Text(64, p.description, 25)
      .Single(89, p.quantity)
      .Int16(101, 1)  // the part is made once
      .Single(117, 40)
      .Single(121, p.stockItem)
      .Text(125, "80# GLOSS COVER", 25)
      .Int16(153, 4)
      .Int16(161, 3)
      .Int16(163, 0)
      .Double(165, p.estimatedPrice)
      .Double(173, 0)
      .Int16(181, p.discount);
  r[3].Int16(28, 5);  // bindery slot 1: operation 5
  const char* classes[] = {"O", "E", "D"};
  const float amounts[] = {120, 30, 15};
  for (std::size_t i = 0; i < 3; ++i)
    r[6].Text(30 * i, classes[i], 1).Single(30 * i + 2, amounts[i]);
  auto hours = [&](std::size_t at, std::int16_t est, std::int16_t act, std::int16_t actOt) {
    r[10].Int16(at, est).Int16(at + 2, 0).Int16(at + 4, act).Int16(at + 6, actOt);
  };
  hours(8 * 0, 250, 300, 100);
  hours(8 * 11, 400, 450, 50);
  hours(8 * 13, 100, 125, 0);
  hours(212, 0, 200, 0);
  r[10].Single(200, 9).Single(204, 9).Single(208, 9);  // replaced by the close
  auto material = [&](std::size_t slot, float est) {
    r[11].Single(8 * (slot - 1), est).Single(8 * (slot - 1) + 4, 1);
    r[12].Single(8 * (slot - 1), est * 2).Single(8 * (slot - 1) + 4, 7);  // prices
  };
  material(1, 50);
  material(12, 100);
  material(13, 20);
  material(14, 8);
  r[11].Single(200, 777).Single(216, 778);  // JOB's outside totals: kept
  r[12].Single(216, 5);                     // zeroed by the close
  ByteFile part;
  for (const RecordBuilder& b : r) part.insert(part.end(), b.bytes().begin(), b.bytes().end());
  return part;
}

inline ShopPart Brochure() { return {}; }
inline ShopPart Cards() { return {"S", 202, "BUSINESS CARDS"}; }
inline ShopPart Posters() { return {"H", 303, "POSTERS", 0, 500}; }
inline ShopPart Flyers() { return {"*", 404, "FLYERS", 2000, 99.5, 0, 0}; }

inline ByteFile JobFileBytes(const std::vector<ByteFile>& parts) {
  RecordBuilder header(kRec);
  header.Single(0, static_cast<float>(1 + kBlockRecords * parts.size()));
  ByteFile file = header.bytes();
  for (const ByteFile& p : parts) file.insert(file.end(), p.begin(), p.end());
  return file;
}

inline ByteFile ShopJobFile() {
  return JobFileBytes(
      {PartBytes(Brochure()), PartBytes(Cards()), PartBytes(Posters()), PartBytes(Flyers())});
}

// Stock item 1234 in ITEM.INV record 2: selling price 30 in column 2 over
// the cost price 20 of unit kind "M"; 1000 in stock, 300 committed.
inline testing::InventoryItemRow Paper() {
  testing::InventoryItemRow row;
  row.stockNumber = "1234";
  row.description = "80# GLOSS COVER";
  row.sellingPrice[1] = 30;
  row.costPrice[1] = 20;
  row.stockQty[0] = 1;
  row.stockQty[1] = 2;
  row.stockQty[2] = 1000;
  row.stockQty[3] = 300;
  row.stockQty[4] = 5;
  row.patternedUnused = true;
  return row;
}

// CURRENT.INV: record 1 empty, record 2 the item's usage with month m's
// total t holding 100 m + t.
inline ByteFile UsageFileBytes() {
  ByteFile file(672, 0);
  RecordBuilder usage(672);
  for (std::size_t m = 1; m <= 12; ++m) {
    for (std::size_t t = 1; t <= 7; ++t) {
      usage.Double(56 * (m - 1) + 8 * (t - 1), static_cast<double>(100 * m + t));
    }
  }
  file.insert(file.end(), usage.bytes().begin(), usage.bytes().end());
  return file;
}

// DEPTTOT.EST as an earlier run left it: record 1 its 48 NULs (and a
// pattern in its unused bytes), department d's field f holding 1000 d + f,
// the unused bytes a pattern.
inline ByteFile DepartmentTotalsBytes() {
  RecordBuilder first(100, 'u');
  first.Fill(0, 48, 0);
  ByteFile file = first.bytes();
  for (int d = 1; d <= 50; ++d) {
    RecordBuilder rec(100, 'v');
    for (std::size_t f = 0; f < 6; ++f) rec.Double(8 * f, 1000.0 * d + static_cast<double>(f + 1));
    file.insert(file.end(), rec.bytes().begin(), rec.bytes().end());
  }
  return file;
}

// The whole shop into `dir`.
inline void WriteShop(const std::filesystem::path& dir, const ByteFile& jobFile = ShopJobFile()) {
  testing::WriteByteFile(dir / "JBFILE.EST", jobFile);
  testing::WriteByteFile(dir / "ITEM.INV",
                         testing::Concat({ByteFile(450, 0), testing::InventoryItemBytes(Paper())}));
  testing::WriteByteFile(dir / "ITEMKEY.INV", testing::InventoryKeyFileBytes({{"1234", 2}}));
  testing::WriteByteFile(dir / "PCODE.INV",
                         testing::ProductCodeFileBytes({{3, "BOND", "M", {10, 20, 30, 40, 50}}}));
  testing::WriteByteFile(dir / "CURRENT.INV", UsageFileBytes());
  testing::WriteByteFile(dir / "DEPTTOT.EST", DepartmentTotalsBytes());
}

using Files = testing::journal_scene::Files;

// Every file of the folder by name, journals and hidden temporaries too.
inline Files FilesIn(const std::filesystem::path& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = testing::ReadFileBytes(entry.path());
  }
  return files;
}

// The record length of each shop file, for the listing of changes.
inline std::size_t RecordLengthOf(const std::string& name) {
  const std::map<std::string, std::size_t> lengths = {
      {"JBFILE.EST", 220},  {"ITEM.INV", 450},   {"CURRENT.INV", 672},
      {"DEPTTOT.EST", 100}, {"ITEMKEY.INV", 16}, {"PCODE.INV", 45},
  };
  const auto it = lengths.find(name);
  return it == lengths.end() ? 0 : it->second;
}

// What changed from `before` to `after`, one line per run of changed bytes
// of a record: "FILE record R bytes A-B: old hex -> new hex" (offsets in
// the record, from 0); files that appeared or went are named.
inline std::string FileChanges(const Files& before, const Files& after) {
  static const char* kHex = "0123456789ABCDEF";
  auto hex = [&](const ByteFile& b, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
      const unsigned v = i < b.size() ? b[i] : 0;
      s += kHex[v >> 4];
      s += kHex[v & 15];
    }
    return s;
  };
  std::string out;
  std::map<std::string, bool> names;
  for (const auto& [name, bytes] : before) names[name] = true;
  for (const auto& [name, bytes] : after) names[name] = true;
  for (const auto& [name, unused] : names) {
    const auto b = before.find(name);
    const auto a = after.find(name);
    if (b == before.end()) {
      out += name + ": new, " + std::to_string(a->second.size()) + " bytes\n";
      if (RecordLengthOf(name) == 0) continue;
    }
    if (a == after.end()) {
      out += name + ": gone\n";
      continue;
    }
    const ByteFile empty;
    const ByteFile& old = b == before.end() ? empty : b->second;
    const ByteFile& now = a->second;
    const std::size_t length = RecordLengthOf(name) == 0 ? 1 : RecordLengthOf(name);
    const std::size_t size = std::max(old.size(), now.size());
    if (old.size() != now.size()) {
      out += name + ": " + std::to_string(old.size()) + " -> " + std::to_string(now.size()) +
             " bytes\n";
    }
    for (std::size_t i = 0; i < size;) {
      const bool differs = i >= old.size() || i >= now.size() || old[i] != now[i];
      if (!differs) {
        ++i;
        continue;
      }
      std::size_t j = i;
      const std::size_t recordEnd = (i / length + 1) * length;
      while (j < size && j < recordEnd &&
             (j >= old.size() || j >= now.size() || old[j] != now[j])) {
        ++j;
      }
      out += name + " record " + std::to_string(i / length + 1) + " bytes " +
             std::to_string(i % length) + "-" + std::to_string((j - 1) % length) + ": " +
             hex(old, i, j) + " -> " + hex(now, i, j) + "\n";
      i = j;
    }
  }
  return out;
}

}  // namespace torvane::costing::actbil::shop
