// The demo shop: a complete, consistent data directory for a small print
// shop, written from the suite's own record layouts, so that a first run of
// the suite shows working screens instead of empty ones.  Everything is a
// function of the date it is made for: the same date gives the same bytes.
//
// The directory holds
//   torvane.conf  the settings (paths, company, colours, fixed date, spool)
//   DATA/         the shop's files (customers, salesmen, tax districts, rate
//                 files, inventory, the estimate pass file), drive C: folder DATA
//   SPOOL/        one file per printout sent to "LPT1:"
//   README.TXT    what the folders are
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "estimating/part_block.h"
#include "platform/platform_config.h"

namespace torvane::standins::demo {

inline constexpr std::string_view kSettingsFileName = "torvane.conf";
inline constexpr std::string_view kDataFolder = "DATA";
inline constexpr std::string_view kSpoolFolder = "SPOOL";
inline constexpr std::string_view kReadmeFileName = "README.TXT";
// The DOS path of the data folder as the programs see it.
inline constexpr std::string_view kDosDataPath = "C:\\DATA\\";
inline constexpr std::string_view kCompanyName = "HARBORVIEW PRESS";
// The letterhead of the demo's quotes.
inline constexpr std::string_view kLetterheadAddress = "114 WHARF STREET";
inline constexpr std::string_view kLetterheadCity = "HARBORVIEW, ME 04110";
inline constexpr std::string_view kLetterheadPhone = "207-555-0142";
inline constexpr std::string_view kLetterheadFax = "207-555-0143";
inline constexpr std::string_view kQuoteFooter = "PRICES HOLD FOR 30 DAYS";

class DemoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- the pieces, for the writer, the checker and the KAVMENU stand-in ----

// A customer of the demo shop, before it is laid out as a record.
struct DemoCustomer {
  std::string code, name, street, cityState, zip;
  std::string shipStreet, shipCityState, shipZip;
  std::string phone, attention, taxCode, fax;
  double balanceCents = 0;  // the file holds hundredths
  double creditLimitCents = 0;
  std::string activityDate1, activityDate2;  // MMDDYY
  int salesman = 0;
  std::array<int, 3> taxDistricts{};
};

// The customers in file order (record 2 on); an empty code is the deleted
// slot, kept in the file and left out of every index.
std::vector<DemoCustomer> DemoCustomers(const Date& date);
// Salesmen 1 to 30; blank names are numbers not in use.
std::vector<std::string> DemoSalesmen();

// The sample booklet: part 1 the cover, part 2 the inside.
inline constexpr int kSamplePartCount = 2;
// What JOBCOUNT.DAT holds: the demo's first job is number 24101.
inline constexpr float kDemoJobCounter = 24100;
// What QTCOUNT.DAT holds: the demo's first quote is number 1001.
inline constexpr float kDemoQuoteCounter = 1000;

// The inventory stock number the inside part is printed on.
inline constexpr float kSampleInsideStock = 2040;

// Writes the sample job details of part `part` (1 or 2) into `block`,
// the fields the entry screens fill.  The customer, bill-to and ship-to data,
// the status, the entry date and the part number stay as they are.
void ApplySampleJob(estimating::EstimatePartBlock& block, int part);

// ---- the whole directory ----

// Creates `dir` (which must not exist) with the demo shop for `date`.  The
// files are written into a sibling folder that is renamed into place last,
// so a failure leaves nothing behind and never touches another directory.
void WriteDemoShop(const std::filesystem::path& dir, const Date& date);

// Reads the directory back with the programs' readers and checks counts,
// indexes, cross-references and the sample estimate.  Returns what is
// wrong; empty when the directory is sound.
std::vector<std::string> VerifyDemoShop(const std::filesystem::path& dir);

// The settings file's text for `date`.
std::string DemoSettingsText(const Date& date);

// "YYYY-MM-DD" to a date; DemoError when it is not a real date.
Date ParseIsoDate(std::string_view text);

}  // namespace torvane::standins::demo
