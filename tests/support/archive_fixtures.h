// Builders for the archive files (JBFILE.EST, QTFILE.EST, HSTFILE.EST):
// the header record and whole files of header and part records.  Offsets
// are this file's own, not the production tables': lastRecordInUse at 0,
// five kept singles at 4, headerValue6 at 24, 192 unused bytes at 28.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "estimate_fixtures.h"

namespace torvane::testing {

inline constexpr std::size_t kArchiveRecordBytes = 220;

struct ArchiveHeaderRow {
  float lastRecordInUse = 1;
  std::array<float, 5> headerValues{};
  float headerValue6 = 0;
  std::uint8_t restFill = 0;  // bytes 28-219
};
ByteFile ArchiveHeaderBytes(const ArchiveHeaderRow& row);

// A header whose kept bytes are all told apart: bytes 4-23 and 28-219 hold
// a byte pattern, 24-27 a non-zero single.
ByteFile PatternedArchiveHeaderBytes(float lastRecordInUse);

// Record `n` of an archive or pass file as the tests fill it: byte 0 the
// status `status`, every other byte a pattern of n and the offset, so any
// record moved to the wrong place shows.
ByteFile PatternedPartRecord(int n, char status = '*');

// The header followed by `records` (record 2 on).
ByteFile ArchiveFileBytes(const ByteFile& header, const std::vector<ByteFile>& records);

}  // namespace torvane::testing
