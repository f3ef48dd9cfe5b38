#include "history_fixtures.h"

namespace torvane::testing {

ByteFile HistoryPartBytes(const HistoryPartRow& row) {
  RecordBuilder r(kArchiveRecord, 0);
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
  const float last = lastRecordInUse.value_or(static_cast<float>(1 + block * parts.size()));
  ByteFile out = RecordBuilder(kArchiveRecord, 0).Single(0, last).bytes();
  for (const HistoryPartRow& part : parts) {
    const ByteFile head = HistoryPartBytes(part);
    out.insert(out.end(), head.begin(), head.end());
    out.resize(out.size() + (block - 1) * kArchiveRecord, 0);
  }
  return out;
}

}  // namespace torvane::testing
