/*
 * Turns a part and record kind into a record number, and moves part blocks between memory and the
 * file at those numbers. The block helpers take a bare first record, while the part functions get
 * theirs from PassRecordNumber, which checks the range. PassChange keeps writes in memory until
 * Commit passes them to the journal; before that, they are visible just to reads made through the
 * same PassChange.
 */
#include "estimating/pass_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/journal.h"

namespace torvane::estimating {

RecordFile OpenPassFile(const PathResolver& resolver, std::string_view dataPath,
                        std::string_view passFileName, Location where) {
  CloseAllFiles(where);
  // The two are joined as they are, so dataPath must bring its own trailing separator.
  const std::string path = std::string(dataPath) + std::string(passFileName);
  return RecordFile::Open(resolver, path, kPartRecordLength, ShareMode::kReadWriteDenyWrite,
                          IfMissing::kCreate, where);
}

// Both checks matter: without the one on k, record 14 of part 1 would silently be record 1 of part
// 2. Part 2, k 3 gives 26 - 13 + 3 = 16.
std::int64_t PassRecordNumber(int part, int k, Location where) {
  CheckedIndex(part, 1, kPassFileParts, where);
  CheckedIndex(k, 1, kPartRecordKinds, where);
  return std::int64_t{13} * part - 13 + k;
}

EstimatePartBlock ReadPartBlockAt(const RecordFile& file, std::int64_t firstRecord,
                                  Location where) {
  EstimatePartBlock block;
  for (int k = 1; k <= kPartRecordKinds; ++k) {
    file.Read(static_cast<double>(firstRecord + k - 1), block.RecordBytes(k), where);
  }
  return block;
}

// The records are written one by one, so a failure at k=5 leaves four new records before nine old
// ones. Changes that must hold together go through PassChange.
void WritePartBlockAt(RecordFile& file, std::int64_t firstRecord, const EstimatePartBlock& block,
                      Location where) {
  for (int k = 1; k <= kPartRecordKinds; ++k) {
    file.Write(static_cast<double>(firstRecord + k - 1), block.RecordBytes(k), where);
  }
}

EstimatePartBlock ReadEstimatePart(const RecordFile& pass, int part, Location where) {
  return ReadPartBlockAt(pass, PassRecordNumber(part, 1, where), where);
}

void WriteEstimatePart(RecordFile& pass, int part, const EstimatePartBlock& block, Location where) {
  WritePartBlockAt(pass, PassRecordNumber(part, 1, where), block, where);
}

namespace {

template <typename File>
void InitPart(File& pass, int part, std::int16_t partCount, std::string_view today,
              Location where) {
  const EstimatePartBlock block = CreateEstimatePartBlock(today, partCount);
  for (int k : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 8, 9, 10}) {
    pass.Write(static_cast<double>(PassRecordNumber(part, k, where)), block.RecordBytes(k), where);
  }
}

}  // namespace

void InitEstimatePart(RecordFile& pass, int part, std::int16_t partCount, std::string_view today,
                      Location where) {
  InitPart(pass, part, partCount, today, where);
}

void InitEstimatePart(PassChange& pass, int part, std::int16_t partCount, std::string_view today,
                      Location where) {
  InitPart(pass, part, partCount, today, where);
}

// A record number that matches nothing staged, or a buffer of another length, goes on to the
// file's own Read.
void PassChange::Read(double recordNumber, std::span<std::uint8_t> record, Location where) const {
  const auto staged = std::find_if(staged_.begin(), staged_.end(), [&](const auto& s) {
    return static_cast<double>(s.first) == recordNumber;
  });
  if (staged == staged_.end() || record.size() != staged->second.size()) {
    pass_.Read(recordNumber, record, where);
    return;
  }
  std::copy(staged->second.begin(), staged->second.end(), record.begin());
}

void PassChange::Write(double recordNumber, std::span<const std::uint8_t> record, Location where) {
  EstimatePartBlock::Record bytes{};
  // Checked before the copy below, which would otherwise run past the fixed-size buffer.
  if (record.size() != bytes.size()) Raise(err::kIllegalFunctionCall, where, "record length");
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // range comes first because casting a double too large for int64 is undefined. A fraction such
  // as 2.5 fails the second test.
  if (!(recordNumber >= 1 && recordNumber <= 2147483647.0) ||
      recordNumber != static_cast<double>(static_cast<std::int64_t>(recordNumber))) {
    Raise(err::kBadRecordNumber, where);
  }
  std::copy(record.begin(), record.end(), bytes.begin());
  const auto number = static_cast<std::int64_t>(recordNumber);
  // Staging records 5, 9 and 5 again commits 5 with its latest bytes, then 9.
  for (auto& s : staged_) {
    if (s.first == number) {
      s.second = bytes;
      return;
    }
  }
  staged_.emplace_back(number, bytes);
}

void PassChange::Commit(const PathResolver& resolver, std::string_view dataPath,
                        std::string_view journalName, Location where) {
  std::vector<JournalChange> changes;
  for (const auto& [number, bytes] : staged_) {
    changes.emplace_back(&pass_, static_cast<double>(number),
                         std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  Journal::Begin(resolver, dataPath, journalName, std::move(changes), where).Commit(where);
  // Reached once the journal has committed; if it throws, the records stay staged.
  staged_.clear();
}

// Each field is cut to two digits, so the year 2005 gives 05.
std::string PartBlockDate(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

}  // namespace torvane::estimating
