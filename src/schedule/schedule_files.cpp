/*
 * Names, opens and counts the schedule files, and reads or clears single records in them. For a
 * counted file, a caller opens it with OpenScheduleFile, gets the last record in use from
 * ScheduleLastRecord and passes that to ReadScheduleEntries. The capacity file is addressed
 * directly by period and cost centre instead. The two clearing functions read record 1, change the
 * in-use value and write the whole record back.
 */
#include "schedule/schedule_files.h"

#include <array>
#include <cmath>

#include "runtime/rounding.h"

namespace torvane::schedule {

namespace {

namespace f = schedule_fields;

// The ranges are spelled out so that the answer does not depend on the locale; dots, slashes and
// colons are refused.
bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::span<const layout::Layout> ScheduleLayouts() {
  // Static, because the returned span points into this array after the function has ended.
  static constexpr layout::Layout kAll[] = {
      f::date::kFlagLayout,
      f::date::kDateLayout,
      f::capacity::kHeaderLayout,
      f::capacity::kLayout,
      f::centre::kHeaderLayout,
      f::centre::kLayout,
      f::centre::kAllJobsHeaderLayout,
      f::centre::kAllJobsLayout,
      f::job_key::kHeaderLayout,
      f::job_key::kLayout,
      f::gang::kHeaderLayout,
      f::gang::kLayout,
      f::job_sort::kHeaderLayout,
      f::job_sort::kLayout,
  };
  return kAll;
}

std::string CentreScheduleFileName(int centre, Location where) {
  // The number has no leading zero: centre 7 gives CC7.EST.
  return "CC" + std::to_string(CheckedIndex(centre, 1, kCentres, where)) + ".EST";
}

std::string CapacityFileName(std::string_view suffix, Location where) {
  // An empty suffix passes the loop and gives AV.EST.
  for (const char c : suffix) {
    if (!IsLetterOrDigit(c)) Raise(err::kBadFileName, where, "capacity file suffix");
  }
  return "AV" + std::string(suffix) + ".EST";
}

RecordFile OpenScheduleFile(const PathResolver& resolver, std::string_view dataPath,
                            std::string_view name, std::size_t recordLength, Location where) {
  return RecordFile::Open(resolver, std::string(dataPath) + std::string(name), recordLength,
                          ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty, where);
}

std::int64_t ScheduleLastRecord(const RecordFile& file, Location where) {
  const std::int64_t records = file.RecordCount(where);
  if (records == 0) return 0;
  std::vector<std::uint8_t> first(file.RecordLength());
  file.Read(1, first, where);
  // Every counted file keeps its count in bytes 0-3.
  const double count = layout::LoadFloat32(first, 0);
  if (!std::isfinite(count) || count <= 0) return 0;
  // Compared before rounding, so a huge count is never converted to an integer. A count of 12 in a
  // file of 10 records gives 10.
  if (count >= static_cast<double>(records)) return records;
  return RoundToInteger(count, where);
}

double CapacityRecordNumber(int period, int centre, Location where) {
  CheckedIndex(period, 1, kPeriods, where);
  CheckedIndex(centre, 1, kCentres, where);
  // The added 1 skips the header: period 2, centre 3 is 45 + 3 + 1 = record 49, and the last is 18
  // x 45 + 45 + 1 = 856.
  return (period - 1) * kCentres + centre + 1;
}

CapacityRecord ReadCapacity(const RecordFile& capacity, int period, int centre, Location where) {
  std::array<std::uint8_t, CapacityRecord::kLength> bytes{};
  capacity.Read(CapacityRecordNumber(period, centre, where), bytes, where);
  return codec::Decode<CapacityRecord>(bytes);
}

void ClearCapacityInUse(RecordFile& capacity, Location where) {
  if (capacity.RecordCount(where) < 1) return;
  std::array<std::uint8_t, CapacityRecord::kLength> header{};
  capacity.Read(1, header, where);
  layout::PutInt16(header, f::capacity::kInUse, 0);
  capacity.Write(1, header, where);
}

void ClearScheduleDate(const PathResolver& resolver, std::string_view dataPath, Location where) {
  // Opened for writing, unlike the files the reports only read, but still without creating a
  // missing one.
  RecordFile file = RecordFile::Open(
      resolver, std::string(dataPath) + std::string(kScheduleDateFile), f::date::kLength,
      ShareMode::kReadWriteDenyWrite, IfMissing::kReadAsEmpty, where);
  if (!file.Exists() || file.ByteLength(where) == 0) return;
  std::array<std::uint8_t, f::date::kLength> flag{};
  file.Read(1, flag, where);
  layout::PutFloat32(flag, f::date::kInUse, 0.0f);
  file.Write(1, flag, where);
  file.Close();
}

}  // namespace torvane::schedule
