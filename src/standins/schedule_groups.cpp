/*
 * Gives SKEDRPT its table of cost-centre groups in the block: every centre starts as its own
 * group, and period 1 of the capacity file then moves some centres into another's. The date of the
 * last calculation leads to the capacity file's name, so the two files are read in that order.
 * PrepareScheduleReport runs the fill on the session's block and returns true with or without a
 * schedule.
 */
#include "standins/schedule_groups.h"

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/schedule_extension.h"
#include "schedule/schedule_files.h"

namespace torvane::standins {

namespace {

namespace sf = schedule::schedule_fields;

// The capacity file's suffix from SCHDATE.EST record 2; empty when no
// schedule has been calculated.
std::string ScheduleSuffix(const PathResolver& resolver, std::string_view dataPath) {
  const RecordFile dates =
      RecordFile::Open(resolver, std::string(dataPath) + std::string(schedule::kScheduleDateFile),
                       sf::date::kLength, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  // A missing file was opened as empty, so it ends here too.
  if (dates.RecordCount() < 2) return {};
  std::vector<std::uint8_t> record(sf::date::kLength);
  dates.Read(2, record);
  const std::string date = codec::Decode<schedule::ScheduleDateRecord>(record).calculationDate;
  return date.size() < 6 ? std::string() : date.substr(date.size() - 6);
}

}  // namespace

void FillScheduleExtension(SharedBlock& block, const PathResolver& resolver,
                           std::string_view dataPath) {
  namespace ext = schedule::extension;
  block.Declare(schedule::kScheduleExtensionLength);
  // Written before any file is looked at, so that each early return below leaves a complete table.
  for (int c = 0; c <= schedule::kCentres; ++c)
    block.SetFloat32(ext::kCostCentreGroup, static_cast<float>(c), static_cast<std::size_t>(c));

  const std::string suffix = ScheduleSuffix(resolver, dataPath);
  if (suffix.empty()) return;
  std::string name;
  try {
    name = schedule::CapacityFileName(suffix);
  } catch (const RunError&) {
    return;  // a damaged date names no capacity file; SKEDRPT reports it
  }
  const RecordFile capacity =
      RecordFile::Open(resolver, std::string(dataPath) + name, sf::capacity::kLength,
                       ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  // Record 1 and the 45 centres of period 1 must all be there; a shorter file is ignored as a
  // whole.
  if (capacity.RecordCount() < 1 + schedule::kCentres) return;
  for (int c = 1; c <= schedule::kCentres; ++c) {
    const int manned = schedule::ReadCapacity(capacity, 1, c).manHoursCentre;
    // A 0, a number above 45 or the centre's own number leaves the entry set above.
    if (manned >= 1 && manned <= schedule::kCentres && manned != c)
      block.SetFloat32(ext::kCostCentreGroup, static_cast<float>(manned),
                       static_cast<std::size_t>(c));
  }
}

bool PrepareScheduleReport(Session& session) {
  FillScheduleExtension(session.block(), PathResolver(session.platform()),
                        session.block().Text(slot::kDataPath));
  return true;
}

}  // namespace torvane::standins
