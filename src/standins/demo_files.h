// The demo shop's files as records in memory, built from the suite's record
// layouts.  The writer puts them on disk; the checker holds the disk
// against the same builders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Every file of the DATA folder for `date`.
std::vector<DemoFile> DemoDataFiles(const Date& date);

// The customer the sample estimate is made for (its index in DemoCustomers).
inline constexpr std::size_t kSampleCustomerIndex = 2;

// Days since 1970-01-01 and back, for spreading the activity dates.
std::int64_t DaysFromCivil(const Date& date);
Date CivilFromDays(std::int64_t days);

}  // namespace torvane::standins::demo
