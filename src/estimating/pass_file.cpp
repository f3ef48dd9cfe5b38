#include "estimating/pass_file.h"

#include <cstdio>
#include <string>

namespace torvane::estimating {

RecordFile OpenPassFile(const PathResolver& resolver, std::string_view dataPath,
                        std::string_view passFileName, Location where) {
  CloseAllFiles(where);
  const std::string path = std::string(dataPath) + std::string(passFileName);
  return RecordFile::Open(resolver, path, kPartRecordLength, ShareMode::kReadWriteDenyWrite,
                          IfMissing::kCreate, where);
}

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

void InitEstimatePart(RecordFile& pass, int part, std::int16_t partCount, std::string_view today,
                      Location where) {
  const EstimatePartBlock block = CreateEstimatePartBlock(today, partCount);
  for (int k : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 8, 9, 10}) {
    pass.Write(static_cast<double>(PassRecordNumber(part, k, where)), block.RecordBytes(k), where);
  }
}

std::string PartBlockDate(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

}  // namespace torvane::estimating
