// The figures of one reported job, read from its part blocks in the job
// file: the job's heading values, the routing of the part read last and
// the hours and material of each of the variance report's 51 centres.
//
// LoadJobPart starts a job from its first part; AddJobPart adds a further
// part of the same job (a grouped multi-part job).  Both run one reading
// step over the same records; they differ only in replacing or adding, and
// in which heading values they take.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "estimating/part_block.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::costing::devrpt {

// The report's centres: 1-45 the shop's cost centres, 46 and 47 the paper of
// press runs 1 and 2, 48-50 the outside items of class "O", "E" and "D", 51
// the extra-hours slot (reported with centre 11).
namespace centre {
inline constexpr int kPlates = 11;
inline constexpr int kFirstPress = 12;    // press n is centre n + 11
inline constexpr int kFirstBindery = 22;  // bindery operation n is centre n + 21
inline constexpr int kPaperRun1 = 46;
inline constexpr int kOutsideWork = 48;  // then 49 extra charges, 50 delivery
inline constexpr int kExtraHours = 51;
inline constexpr int kReported = 50;  // centres 1..50 have report lines
}  // namespace centre

using CentreArray = std::array<Single, 52>;  // element 0 unused

// Hours in hours (the file keeps hundredths), material in dollars.
struct CentreFigures {
  CentreArray estStraightHours{};
  CentreArray estOvertimeHours{};
  CentreArray actualStraightHours{};
  CentreArray actualOvertimeHours{};
  CentreArray estMaterial{};
  CentreArray actualMaterial{};
};

// Taken from the first part of the job; the two amounts are summed over
// the parts grouped into it.
struct JobHeaderValues {
  std::string customerName;  // texts as stored, padding kept
  std::string customerCode;
  Single jobNumber;
  std::string partDescription;
  std::string jobTitle;
  int partCount = 0;
  std::string dueDate;
  std::string completionDate;
  double estimatedPrice = 0;
  double billedAmount = 0;
  int quantityMultiplier = 0;  // the part's repeat factor
};

// The routing of the part block read last.
struct PartRouting {
  std::array<int, 3> pressNumber{};        // runs 1 and 2
  std::array<int, 13> binderyOperation{};  // bindery slots 1..12
  std::array<int, 51> operationFlag{};     // flag digits 1..50
};

struct JobFigures {
  JobHeaderValues header;
  PartRouting routing;
  CentreFigures centres;
};

// The records of the part block at record `r` that the report reads
// (k = 1, 4, 5, 7, 11, 12, 13); the others stay NUL.
estimating::EstimatePartBlock ReadJobPartBlock(const RecordFile& jobFile, double r,
                                               Location where = Location::Here());

// The job number stored in the first record of the part block at `r`.
float ReadJobNumber(const RecordFile& jobFile, double r, Location where = Location::Here());

// Fills `job` from the part block at `r`, replacing what it held.
void LoadJobPart(const RecordFile& jobFile, double r, JobFigures& job,
                 Location where = Location::Here());
// Adds the part block at `r` to `job`: its hours and material centre by
// centre, its estimated price and billed amount; it takes its own routing
// and repeat factor, and the other heading values stay the first part's.
void AddJobPart(const RecordFile& jobFile, double r, JobFigures& job,
                Location where = Location::Here());

// The step both run, on a block already read.
enum class PartMode { kLoad, kAdd };
void ApplyJobPart(const estimating::EstimatePartBlock& block, PartMode mode, JobFigures& job,
                  Location where = Location::Here());

}  // namespace torvane::costing::devrpt
