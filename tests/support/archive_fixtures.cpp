/*
 * Builds archive headers, part records and whole archive files as bytes in memory. The two header
 * builders and the part builder each yield one 220-byte record, and ArchiveFileBytes joins them in
 * the order given.
 */
#include "archive_fixtures.h"

namespace torvane::testing {

ByteFile ArchiveHeaderBytes(const ArchiveHeaderRow& row) {
  RecordBuilder b(kArchiveRecordBytes, row.restFill);
  b.Single(0, row.lastRecordInUse);
  for (std::size_t i = 0; i < row.headerValues.size(); ++i)
    b.Single(4 + 4 * i, row.headerValues[i]);
  b.Single(24, row.headerValue6);
  return b.bytes();
}

ByteFile PatternedArchiveHeaderBytes(float lastRecordInUse) {
  RecordBuilder b(kArchiveRecordBytes);
  // Starts past the first single. The factor 3 is odd, so no two offsets below 256 share a byte
  // value.
  for (std::size_t i = 4; i < kArchiveRecordBytes; ++i) {
    b.Fill(i, 1, static_cast<std::uint8_t>(0x80 + i * 3));
  }
  return b.Single(0, lastRecordInUse).Single(24, 7.5f).bytes();
}

ByteFile PatternedPartRecord(int n, char status) {
  ByteFile rec(kArchiveRecordBytes);
  for (std::size_t i = 0; i < rec.size(); ++i) {
    // Part 2 holds 2 * 37 + 5 + 1 = 80 at offset 1.
    rec[i] = static_cast<std::uint8_t>(n * 37 + static_cast<int>(i) * 5 + 1);
  }
  rec[0] = static_cast<std::uint8_t>(status);
  return rec;
}

ByteFile ArchiveFileBytes(const ByteFile& header, const std::vector<ByteFile>& records) {
  ByteFile out = header;
  for (const ByteFile& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace torvane::testing
