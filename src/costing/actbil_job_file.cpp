/*
 * Opens the job file, lists its open parts and loads the chosen one into the working set.
 * ScanOpenJobs pairs each open part's job number with its first record, and MatchingParts picks
 * from that list by a typed number. LoadJobPart then reads the block at the record held in the
 * working set, so that record must be set first.
 */
#include "costing/actbil_job_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "documents/archive_file.h"
#include "estimating/part_block.h"
#include "estimating/pass_file.h"
#include "platform/path_resolver.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

namespace est = estimating;

JobFile OpenJobFile(Session& session, ErrorHandler& handler, Location where) {
  handler.SetModuleName("ACTBIL");
  session.CloseEverything(where);
  const PathResolver resolver(session.platform());
  const documents::ArchiveKind& kind = documents::kJobFile;
  JobFile job;
  job.file = RecordFile::Open(
      resolver, session.block().Text(slot::kJobPath) + std::string(kind.fileName),
      documents::kArchiveRecordLength, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate, where);
  job.lastRecordInUse = documents::ArchiveLastRecord(job.file, where);
  return job;
}

std::vector<OpenJobPart> ScanOpenJobs(const JobFile& jobFile, Location where) {
  std::vector<OpenJobPart> list;
  const documents::ArchiveKind& kind = documents::kJobFile;
  // A header beyond the end of the file: only the blocks the file holds
  // whole, so no part is costed whose records are not there.
  const std::int64_t records = jobFile.file.RecordCount(where);
  // The header keeps its last record as a float, so the count is converted for the comparison.
  const bool beyondFile = documents::ReadArchiveHeader(jobFile.file, where).lastRecordInUse >
                          static_cast<float>(records);
  documents::ForEachArchiveBlock(
      jobFile.file, kind,
      [&](std::int64_t first, layout::ConstBytes block) {
        // The block's last record is first + blockRecords - 1, as `first` is itself part of the
        // block.
        if (beyondFile && first + kind.blockRecords - 1 > records) return false;
        const std::string status = layout::GetText(block, est::part_fields::header::kStatus);
        if (est::IsOpenJob(status)) {
          // The fraction is dropped here but not from the typed number, so a typed 12.5 matches no
          // job 12.
          list.push_back(
              {std::trunc(layout::GetFloat32(block, est::part_fields::header::kJobNumber)), first});
        }
        return true;
      },
      where);
  return list;
}

std::vector<std::int64_t> MatchingParts(const std::vector<OpenJobPart>& list, double typed) {
  std::vector<std::int64_t> matches;
  // Written as a negated test so that NaN, which fails every comparison, is turned away along with
  // numbers too large for a float.
  if (!(std::fabs(typed) <= FLT_MAX)) return matches;
  const auto number = static_cast<float>(typed);
  for (const OpenJobPart& p : list) {
    // Parts of one job share its number, so several records can match; they keep the list's order.
    if (p.jobNumber == number) matches.push_back(p.firstRecord);
  }
  return matches;
}

void LoadJobPart(const JobFile& jobFile, CostingWorkingSet& ws, Location where) {
  LoadJobPart(est::ReadPartBlockAt(jobFile.file, ws.currentPartRecord, where), ws);
}

bool IsClosedJob(std::string_view status) {
  // Only the first character decides, and the empty test must come before it is read.
  return !status.empty() &&
         (status[0] == est::part_status::kBilled || status[0] == est::part_status::kNotBilled);
}

}  // namespace torvane::costing::actbil
