#include "costing/actbil_job_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "estimating/part_block.h"
#include "estimating/pass_file.h"
#include "platform/path_resolver.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

namespace est = estimating;

namespace {

constexpr std::string_view kJobFileName = "JBFILE.EST";
constexpr std::int64_t kBlockRecords = est::kPartRecordKinds;

// The header's last record in use as a whole record number; a value that
// is no number reads as an empty file.
std::int64_t LastRecordOf(float header) {
  if (!std::isfinite(header)) return 0;
  const double r = std::nearbyint(std::clamp<double>(header, 0, 2147483647.0));
  return static_cast<std::int64_t>(r);
}

}  // namespace

JobFile OpenJobFile(Session& session, ErrorHandler& handler, Location where) {
  handler.SetModuleName("ACTBIL");
  session.CloseEverything(where);
  const PathResolver resolver(session.platform());
  JobFile job;
  job.file = RecordFile::Open(
      resolver, session.block().Text(slot::kJobPath) + std::string(kJobFileName),
      est::kPartRecordLength, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate, where);
  if (job.file.ByteLength(where) == 0) return job;
  est::EstimatePartBlock::Record header{};
  job.file.Read(1, header, where);
  job.lastRecordInUse = LastRecordOf(layout::LoadSingle(header, 0));
  return job;
}

std::vector<OpenJobPart> ScanOpenJobs(const JobFile& jobFile, Location where) {
  std::vector<OpenJobPart> list;
  std::int64_t last = jobFile.lastRecordInUse;
  if (last < 2) return list;
  // A header beyond the file: only the blocks the file holds whole.
  const std::int64_t records = jobFile.file.RecordCount(where);
  if (last > records) last = records - (records - 1) % kBlockRecords;
  auto scan = jobFile.file.Scan(2, where);
  for (auto rec = scan.Next(where); !rec.empty(); rec = scan.Next(where)) {
    const std::int64_t r = scan.RecordNumber();
    if (r > last) break;
    if ((r - 2) % kBlockRecords != 0) continue;
    const std::string status = layout::GetText(rec, est::part_fields::header::kStatus);
    if (!est::IsOpenJob(status)) continue;
    list.push_back({std::trunc(layout::GetSingle(rec, est::part_fields::header::kJobNumber)), r});
  }
  return list;
}

std::vector<std::int64_t> MatchingParts(const std::vector<OpenJobPart>& list, double typed) {
  std::vector<std::int64_t> matches;
  if (!(std::fabs(typed) <= FLT_MAX)) return matches;
  const auto number = static_cast<float>(typed);
  for (const OpenJobPart& p : list) {
    if (p.jobNumber == number) matches.push_back(p.firstRecord);
  }
  return matches;
}

void LoadJobPart(const JobFile& jobFile, CostingWorkingSet& ws, Location where) {
  LoadJobPart(est::ReadPartBlockAt(jobFile.file, ws.currentPartRecord, where), ws);
}

bool IsClosedJob(std::string_view status) {
  return !status.empty() &&
         (status[0] == est::part_status::kBilled || status[0] == est::part_status::kNotBilled);
}

}  // namespace torvane::costing::actbil
