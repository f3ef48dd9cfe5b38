// Fixtures of the variance report: job parts as the job file holds them,
// the job file itself, and DEVRPT1's extension of the block as the costing
// menu fills it.  Offsets and positions are this file's own, typed in from
// the record and block descriptions, not taken from the production tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/shared_block.h"
#include "support/rate_fixtures.h"
#include "support/session.h"

namespace torvane::testing::devrpt {

struct HoursRow {
  std::int16_t estStraight = 0, estOvertime = 0, actualStraight = 0,
               actualOvertime = 0;  // hundredths
};
struct MaterialRow {
  float estimated = 0, actual = 0;
};
struct OutsideRow {
  char itemClass = 'O';
  float amount = 0;
};

// One part block of a saved job.
struct JobPartRow {
  std::string customerCode = "CUST01";
  std::string customerName = "CUSTOMER";
  float jobNumber = 0;
  std::string dueDate = "04-01-24";
  std::string completionDate = "03-20-24";
  std::string partDescription = "PART";
  std::string jobTitle = "JOB";
  std::int16_t partCount = 1;
  std::int16_t repeatFactor = 1;  // partSettings element 2
  std::int16_t press1 = 0, press2 = 0;
  double estimatedPrice = 0, billedAmount = 0;
  std::map<int, std::int16_t> binderyOperation;  // bindery slot 1..12
  std::string operationFlags;                    // digits 1..51, blank-padded
  std::map<int, HoursRow> hours;                 // slot 1..25
  HoursRow extraHours;
  std::map<int, MaterialRow> materials;  // slot 1..25
  std::vector<OutsideRow> outside;       // items 1..7
  std::array<float, 3> actualOutside{};  // "O", "E", "D" in k=13
};

ByteFile JobPartBlockBytes(const JobPartRow& part);

// JBFILE.EST: the header (last record in use 1 + 13 x parts unless given)
// and the parts from record 2 on.
ByteFile JobFileBytes(const std::vector<JobPartRow>& parts,
                      std::optional<float> lastRecordInUse = std::nullopt);
void WriteJobFile(const std::filesystem::path& dir, const std::vector<JobPartRow>& parts,
                  std::optional<float> lastRecordInUse = std::nullopt);

// What the costing menu puts into the extension before it starts DEVRPT1.
struct ReportBlockRow {
  std::map<int, std::string> names;  // element 0..51
  std::map<int, float> equipmentRate, overheadFactor, labourRate;
  float defaultOverhead = 1;   // elements not named in overheadFactor
  std::vector<float> list;     // elements 1..
  std::optional<float> count;  // jobPartCount; none: the list's length
};
void FillReportBlock(SharedBlock& block, const ReportBlockRow& row);

// The block position of jobFileLast, for reading it back.
std::int16_t JobFileLastOf(const SharedBlock& block);

// A session over a fixture directory for DEVRPT1, with marker printer
// strings, the extension filled from `row` and the job file written.
struct Options {
  bool failingPrinter = false;
  std::string jobDiskFlag = "Y";
  bool emptyJobPath = false;  // the default drive is then the fixture directory
};
std::unique_ptr<TestSession> MakeSession(const std::vector<JobPartRow>& parts,
                                         const ReportBlockRow& row, const Options& options = {});

// The three-job shop of the printout tests: job 1001 of two parts (press
// runs on one press, bindery, outside work), job 1002 with plates and extra
// hours, job 1003 billed 0 with a repeated outside item.
std::vector<JobPartRow> ThreeJobs();
ReportBlockRow ThreeJobRates();

}  // namespace torvane::testing::devrpt
