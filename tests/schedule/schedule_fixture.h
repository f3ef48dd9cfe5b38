// Fixtures of the schedule reports: the schedule files as the schedule
// calculation leaves them, the job parts they point at, the rate files that
// name the cost centres, and SKEDRPT's block extension as the scheduling
// menu fills it.  Offsets and positions are this file's own, typed in from
// the file descriptions, not taken from the production tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/rate_fixtures.h"
#include "support/session.h"

namespace torvane::testing::schedule {

inline constexpr std::size_t kDateRecord = 8, kCapacityRecord = 80, kCentreRecord = 50,
                             kKeyRecord = 14, kGangRecord = 50, kSortRecord = 30;

// SCHDATE.EST: record 1 the in-use single, record 2 the date.
ByteFile ScheduleDateBytes(float inUse, std::string_view date);

// One capacity record's figures (period date apart).
struct CapacityRow {
  std::int16_t machineCount = 1;
  float machineStraight = 0, machineOvertime = 0;
  float manStraight = 0, manOvertime = 0;
  std::int16_t manHoursCentre = 0;
  float machineStraightUsed = 0, manStraightUsed = 0;
  float machineOvertimeUsed = 0, manOvertimeUsed = 0;
};
// The capacity file: a header with `inUse` at bytes 10-11 (bytes 0-9 and
// 12-79 a pattern), then 19 x 45 records, each with its period's date;
// rows not given are zero apart from the date.
ByteFile CapacityFileBytes(std::int16_t inUse, const std::array<std::string, 20>& periodDates,
                           const std::map<std::pair<int, int>, CapacityRow>& rows);

struct EntryRow {  // CC<n>.EST and JOBSCH.EST
  std::string runDate;
  std::int16_t centre = 0;
  std::int16_t machine = 1;
  float straight = 0, overtime = 0;
  float job = 0;  // times ten
  char gang = 'N';
  char mark = ' ';
};
// Record 1 the count (entries + 1 unless given), then the entries.
ByteFile EntryFileBytes(const std::vector<EntryRow>& entries,
                        std::optional<float> count = std::nullopt);

struct KeyRow {  // DCDKEY.EST
  float jobRecord = 0;
  std::string key;  // digits, blank-padded to 9
};
ByteFile KeyFileBytes(const std::vector<KeyRow>& entries,
                      std::optional<float> count = std::nullopt);

struct GangRow {  // DCDGANG.EST
  float centre = 0, leadJob = 0, gangedJob = 0;
};
ByteFile GangFileBytes(const std::vector<GangRow>& entries);

struct SortRow {  // SORTF.EST
  float jobRecord = 0, job = 0;
};
ByteFile SortFileBytes(const std::vector<SortRow>& entries);

// One job part as the job file holds it.
struct HoursRow {
  std::int16_t estStraight = 0, estOvertime = 0, actStraight = 0, actOvertime = 0;  // hundredths
};
struct PartRow {
  std::string customerCode = "ACME";
  std::string customerName = "ACME PRINT BUYERS";
  float jobNumber = 0;
  std::string dueDate = "04-30-24";
  std::string partDescription = "PART";
  std::string jobTitle = "JOB";
  std::int16_t jobClass = 0;
  std::int16_t press1 = 0, press2 = 0;
  std::map<int, std::int16_t> binderyOperation;  // bindery slot 1..12
  std::map<int, HoursRow> hours;                 // slot 1..25
  HoursRow extraHours;
};
ByteFile PartBlockBytes(const PartRow& part);
// JBFILE.EST: the header (1 + 13 x parts) and the parts from record 2.
ByteFile JobFileBytes(const std::vector<PartRow>& parts);

// The dates of periods 1..19 of a schedule calculated on 11 March 2024.
std::array<std::string, 20> MarchPeriodDates();

// Everything a schedule report reads, written into one directory.
struct Shop {
  float dateInUse = 1;
  std::string calculatedDate = "20240311";
  std::int16_t capacityInUse = 1;
  std::array<std::string, 20> periodDates = MarchPeriodDates();
  std::map<std::pair<int, int>, CapacityRow> capacity;  // (period, centre)
  std::vector<std::string> cameraNames;                 // records 2.. of CAMERA.EST
  std::vector<std::string> pressNames;
  std::vector<std::string> binderyNames;
  std::vector<PartRow> parts;
  std::map<int, std::vector<EntryRow>> centreSchedules;  // CC<n>.EST
  std::vector<EntryRow> allJobs;                         // JOBSCH.EST
  std::vector<KeyRow> keys;
  std::vector<GangRow> gangs;
  std::vector<SortRow> sorts;
  std::map<int, float> groups;  // costCentreGroup elements
};
void WriteShop(const std::filesystem::path& dir, const Shop& shop);
// The capacity file's name for the shop's date.
std::string CapacityFileName(const Shop& shop);

struct Options {
  bool failingPrinter = false;
};
// A session over a fixture directory with marker printer strings, the
// extension filled from `shop.groups` and the shop written.
std::unique_ptr<TestSession> MakeSession(const Shop& shop, const Options& options = {});

// The shop of the golden reports: 17 centres in use (no camera: CAMERA.EST
// holds only two blank operations), press 1 with two machines, press 2
// taking its man hours from press 1, a gang leader at press 1 whose gang
// holds a job DCDKEY.EST lacks, a marked entry, seven parts of customer
// ACME and one of BOLT, centre 13 grouped under 12, latest periods 16 and
// 19.
Shop GoldenShop();

}  // namespace torvane::testing::schedule

namespace torvane::testing::schedule {

// Runs SKEDRPT until it waits for a key the script does not hold; the
// screen as it waits.
std::string ScreenWhenWaiting(TestSession& t);

// Every file of the fixture directory with its bytes, to show that a run
// changed nothing but what it may.
std::map<std::string, ByteFile> DirectoryBytes(const std::filesystem::path& dir);

}  // namespace torvane::testing::schedule
