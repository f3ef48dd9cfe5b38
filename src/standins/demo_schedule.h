// The demo shop's calculated schedule: the seven files the schedule
// calculation (outside the suite) would leave for the open parts of the job
// file, so that the schedule reports have something to show.  It is not a
// scheduler: every open part is placed by one fixed rule, the same date
// giving the same bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/part_block.h"
#include "platform/path_resolver.h"
#include "platform/platform_config.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

// The centre with two machines, and the one whose man hours are those of
// another centre.
inline constexpr int kTwoMachineCentre = 12;     // press 1
inline constexpr int kSharedManHoursCentre = 3;  // pasteups, manned from
inline constexpr int kManHoursFromCentre = 2;    // layouts

// Whether each cost centre 1..45 has a name in the rate files (element 0
// unused), as the schedule reports tell a centre in use.
using CentresInUse = std::array<bool, 46>;
CentresInUse DemoCentresInUse(const std::vector<DemoFile>& rateFiles);

// SCHDATE.EST, the capacity file of `date`, CC<n>.EST of every centre with
// entries, JOBSCH.EST, DCDKEY.EST, DCDGANG.EST and SORTF.EST, planning the
// open parts of `jobParts` (the job file's blocks in file order, the first
// at record 2).
std::vector<DemoFile> DemoScheduleFiles(const Date& date,
                                        const std::vector<estimating::EstimatePartBlock>& jobParts,
                                        const CentresInUse& inUse);

// Appends the costed jobs (demo_costed_jobs.h) to JBFILE.EST among `files`
// (made with its header when there is none yet), the header counting them,
// and adds the schedule files planned from the whole job file.
void AddDemoReportFiles(std::vector<DemoFile>& files, const Date& date,
                        const std::vector<DemoCustomer>& customers);

// Reads the schedule files under `dataPath` back with the reports' readers
// and holds them against each other and against the job file under
// `jobPath`.
void CheckDemoSchedule(const PathResolver& resolver, std::string_view dataPath,
                       std::string_view jobPath, std::vector<std::string>& problems);

}  // namespace torvane::standins::demo
