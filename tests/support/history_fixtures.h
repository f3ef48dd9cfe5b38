// Builders for the archives OLDJOBS lists (HSTFILE.EST, QTFILE.EST): the
// header and the part header of each stored part, from this file's own
// offsets, not the production tables, so that a wrong offset cannot hide
// in both.  The records of a block after its header are zero bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive_fixtures.h"

namespace torvane::testing {

inline constexpr int kHistoryBlock = 13;
inline constexpr int kQuoteBlock = 10;

// The part header fields the listings read.
struct HistoryPartRow {
  std::string status = "B";
  std::string customerCode;
  std::string customerName;
  float jobNumber = 0;
  float quoteNumber = 0;
  std::string entryDate = "01-15-24";  // MM-DD-YY
  std::string dueDate = "02-01-24";
  std::string partDescription;
  float quantity = 0;
  std::int16_t finishedWidth = 0;  // hundredths
  std::int16_t finishedLength = 0;
  std::string stockDescription;
  std::string jobTitle;
};

// One 220-byte part header record: blanks in the text fields the row does
// not name, zeros elsewhere.
ByteFile HistoryPartBytes(const HistoryPartRow& row);

// An archive of `blockRecords` records a part: record 1 the header with
// `lastRecordInUse` (by default 1 + blockRecords x parts, the other header
// bytes zero), then each part's block.
ByteFile HistoryArchiveBytes(const std::vector<HistoryPartRow>& parts, int blockRecords,
                             std::optional<float> lastRecordInUse = std::nullopt);

}  // namespace torvane::testing
