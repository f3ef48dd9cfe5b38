/*
 * Assembles an archive image: each part becomes a block of one filled record followed by NUL
 * records, and a header in front gives the last record in use.
 */
#include "history_fixtures.h"

namespace torvane::testing {

ByteFile HistoryPartBytes(const HistoryPartRow& row) {
  RecordBuilder r(kArchiveRecordBytes, 0);
  r.Text(0, row.status, 1)
      .Text(1, row.customerCode, 9)
      .Text(10, row.customerName, 20)
      .Single(32, row.jobNumber)
      .Single(36, row.quoteNumber)
      .Text(40, row.entryDate, 8)
      .Text(48, row.dueDate, 8)
      .Text(56, "", 8)
      .Text(64, row.partDescription, 25)
      .Single(89, row.quantity)
      .Int16(93, row.finishedWidth)
      .Int16(95, row.finishedLength)
      .Text(125, row.stockDescription, 25)
      .Text(193, row.jobTitle, 25);
  return r.bytes();
}

ByteFile HistoryArchiveBytes(const std::vector<HistoryPartRow>& parts, int blockRecords,
                             std::optional<float> lastRecordInUse) {
  const auto block = static_cast<std::size_t>(blockRecords);
  ArchiveHeaderRow header;
  // The 1 counts the header: three parts in blocks of 13 give 40. A caller's own value replaces
  // this, even one that disagrees with the parts.
  header.lastRecordInUse = lastRecordInUse.value_or(static_cast<float>(1 + block * parts.size()));
  std::vector<ByteFile> records;
  for (const HistoryPartRow& part : parts) {
    records.push_back(HistoryPartBytes(part));
    // Pads the block after its first record; blockRecords must be at least 1, and 1 adds nothing.
    records.resize(records.size() + block - 1, ByteFile(kArchiveRecordBytes, 0));
  }
  return ArchiveFileBytes(ArchiveHeaderBytes(header), records);
}

}  // namespace torvane::testing
