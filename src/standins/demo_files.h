// The demo shop's files as records in memory, built from the suite's record
// layouts.  The writer puts them on disk; the checker holds the disk
// against the same builders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "documents/archive_file.h"
#include "estimating/part_block.h"
#include "platform/path_resolver.h"
#include "platform/platform_config.h"
#include "platform/record_layout.h"
#include "standins/demo_data.h"

namespace torvane::standins::demo {

using Record = std::vector<std::uint8_t>;

struct DemoFile {
  std::string name;  // upper case, as the maintenance programs create them
  std::size_t recordLength = 0;
  std::vector<Record> records;  // record 1 first

  // A new record of `fill` bytes, appended; returns its bytes.
  layout::Bytes Add(std::uint8_t fill = ' ');
};

// CUSTOMER.REC, its four indexes, SALES.REC and the three tax files.
std::vector<DemoFile> CustomerFamilyFiles(const std::vector<DemoCustomer>& customers);
// The eleven rate files.
std::vector<DemoFile> RateFiles();
// ITEM.INV, ITEMKEY.INV and PCODE.INV.
std::vector<DemoFile> DemoInventoryFiles();
// ---- part blocks as the entry screens and JOB leave them ----

// What the entry screens take for one part: the sample booklet's parts and
// the open jobs' parts are written from such plans.
struct PartPlan {
  const char* description;
  std::int16_t jobClass;
  double stockWidth, stockLength;  // inches
  float paperPrice;                // per 1000 stock sheets; 0: from the inventory
  float stockItem;
  const char* stockDescription;
  std::int16_t sheetsPerStockSheet, copiesPerSheet;
  double sheetWidth, sheetLength;
  std::int16_t press1, press2;
  std::array<std::int16_t, 3> typesettingUnits;
  int cameraOperation, cameraSize;  // operation 0: no camera work
  std::int16_t cameraCount;
  std::array<std::int16_t, 6> plateSetCounts;  // [run][size]
  std::vector<std::pair<const char*, const char*>> inks1, inks2;
  std::vector<estimating::BinderySlot> bindery;
  std::vector<estimating::OutsideItem> outside;
};

// Writes the plan into the part's records; the quantity is the booklet's
// 5,000 and the finished size 8.5 x 11 until the caller sets its own.
void ApplyPartPlan(estimating::EstimatePartBlock& block, const PartPlan& plan);
// A bindery slot of one step: `quantity` pieces through `operation`.
estimating::BinderySlot BinderyStep(int operation, float quantity, int spoilage);
// The customer, bill-to, ship-to and salesman as the estimate start saves
// them; `customerRecord` is the customer's record in CUSTOMER.REC.
void ApplyEstimateCustomer(estimating::EstimatePartBlock& block, const DemoCustomer& customer,
                           int customerRecord);

// An archive of `parts`: the header as an append leaves it (its last record
// in use the end of the last part), then records 1 to B of every part's
// block.
DemoFile ArchiveOf(const documents::ArchiveKind& kind,
                   const std::vector<estimating::EstimatePartBlock>& parts);

// PASSB.EST holding the sample booklet for the customer in `customerRecord`.
DemoFile SamplePassFile(const Date& date, const DemoCustomer& customer, int customerRecord);

// HSTFILE.EST and QTFILE.EST: the jobs of the two years before `date` and
// a few saved quotes, for the customers given.
std::vector<DemoFile> DemoHistoryFiles(const Date& date,
                                       const std::vector<DemoCustomer>& customers);
// Checks the two archives under `dataPath`: each header ends the last whole
// part and every block starts with a part's header record.
void CheckDemoHistory(const PathResolver& resolver, std::string_view dataPath,
                      std::vector<std::string>& problems);

// Stock sheets in one inventory unit, as PAPER.EST and the costing rates
// count them.
inline constexpr long kDemoSheetsPerInventoryUnit = 1000;

// The jobs saved before the demo's first job number and not yet costed
// (and one part costed earlier), as the job program and the time cards
// left them: the blocks of JBFILE.EST, in file order.
std::vector<estimating::EstimatePartBlock> DemoJobParts(const Date& date,
                                                        const std::vector<DemoCustomer>& customers);
// ITEM.INV with the paper of the open parts of `jobs` committed, as the job
// program reserved it when it saved them.
void ReserveJobPaper(DemoFile& itemFile, const std::vector<estimating::EstimatePartBlock>& jobs);
// Appends JBFILE.EST of DemoJobParts to `files` and reserves its paper in
// their ITEM.INV.
void AddDemoJobFile(std::vector<DemoFile>& files, const Date& date,
                    const std::vector<DemoCustomer>& customers);
// Checks JBFILE.EST under `jobPath`: the header ends the last whole part,
// every block starts with a part's header record and each job's customer is
// one of `customerCodes` (by record number).
void CheckDemoJobs(const PathResolver& resolver, std::string_view jobPath,
                   const std::map<int, std::string>& customerCodes,
                   std::vector<std::string>& problems);

// COSTRATE.TXT, from the rate files of the same shop (their names, plate,
// mask and ink tables) and the shop's costing rates.
std::string DemoCostRatesText(const std::vector<DemoFile>& rateFiles);
// Reads COSTRATE.TXT under `dataPath` as the costing menu does.
// Every department of `presses` and `binderyOperations` (the ones in use
// in the rate files) must have a labour rate.
void CheckDemoCostRates(const PathResolver& resolver, std::string_view dataPath,
                        const std::set<int>& presses, const std::set<int>& binderyOperations,
                        std::vector<std::string>& problems);

// Every file of the DATA folder for `date`.
std::vector<DemoFile> DemoDataFiles(const Date& date);

// The customer the sample estimate is made for (its index in DemoCustomers).
inline constexpr std::size_t kSampleCustomerIndex = 2;

// Days since 1970-01-01 and back, for spreading the activity dates.
std::int64_t DaysFromCivil(const Date& date);
Date CivilFromDays(std::int64_t days);

}  // namespace torvane::standins::demo
