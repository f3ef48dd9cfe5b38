// Checking a demo shop directory with the programs' own readers: the
// settings, the counts in every header, the order and targets of every
// index, and the references between files (salesmen, tax districts, stock
// items, presses, bindery operations, the estimate's customer).  The checks
// are on meaning, not on bytes, so a demo shop that a user has worked in
// still passes as long as it is sound.
#include <algorithm>
#include <cmath>
#include <set>

// The customer family first: its field tables use layout names
// unqualified, which the runtime's names could make ambiguous.
#include "shared/customer_files.h"
#include "shared/salesman_file.h"
#include "shared/session.h"
#include "shared/settings.h"
#include "shared/tax_district_file.h"
// Then the estimating records.
#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "estimating/rate_files.h"
#include "standins/counter_file.h"
#include "standins/demo_files.h"
#include "standins/demo_schedule.h"

namespace torvane::standins::demo {

namespace fs = std::filesystem;
using namespace estimating;

namespace {

// An empty string counts as blank. A NUL byte does not, which is why the press names in Rates()
// get a separate test for it.
bool Blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Compares byte values as 0 to 255, so characters from 0x80 up sort after the ASCII ones even
// where plain char is signed. A string sorts before any longer one that begins with it.
bool UnsignedLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
  });
}

// Holds the settings and what earlier checks found for later ones to look up. Customers() fills
// customers_ for Estimate() and Jobs(); Rates() fills the press and bindery sets and paper_ for
// Estimate() and CostRates(); Inventory() opens the files Estimate() prices stock from. Run out of
// order, a check would report references as broken that are sound.
class Checker {
 public:
  Checker(const fs::path& dir, std::vector<std::string>& problems)
      : dir_(dir), problems_(problems) {}

  // Records the finding and lets the check go on. As it returns void, a check that cannot continue
  // writes `return Problem(...)` to report and leave in one step.
  void Problem(const std::string& what) { problems_.push_back(what); }

  // Returns false only when the other checks would have nothing to work on: the settings cannot be
  // read, or a path is empty. Other shortcomings are reported and still give true.
  bool LoadSettings() {
    try {
      settings_ = LoadSettingsFile((dir_ / kSettingsFileName).string());
    } catch (const std::exception& e) {
      Problem(e.what());
      return false;
    }
    config_ = PlatformConfigFrom(settings_);
    // Drives name folders relative to the demo folder, where the suite runs.
    for (auto& [drive, path] : config_.drives) {
      // With drive C set to "." and the shop in "demo", the drive becomes "demo/.". Without this
      // the files would be looked for in the checker's own working directory.
      if (path.is_relative()) path = dir_ / path;
    }
    if (!settings_.accessValue) Problem("torvane.conf: access_value is not set");
    if (!settings_.today) Problem("torvane.conf: today is not fixed");
    if (settings_.printer.rfind("spool:", 0) != 0) Problem("torvane.conf: printer is not a spool");
    if (settings_.dataPath.empty() || settings_.jobPath.empty()) {
      Problem("torvane.conf: the data and job paths must be set");
      return false;
    }
    return true;
  }

  void Customers() {
    const PathResolver resolver(config_);
    const std::string dir = settings_.jobPath;
    RecordFile customers = shared::OpenCustomerFile(resolver, dir, ShareMode::kReadShared);
    if (!customers.Exists()) return Problem("CUSTOMER.REC is missing");
    // The readers hold a count to the file; the header itself must be right.
    std::array<std::uint8_t, shared::kCustomerRecordLength> head{};
    customers.Read(1, head);
    const float stored = shared::DecodeCustomerFileHeader(head).recordCount;
    // The stored count includes the header record itself, so 40 customer slots make a count of 41.
    if (stored != static_cast<float>(customers.RecordCount())) {
      Problem("CUSTOMER.REC: header count " + std::to_string(stored) + " but " +
              std::to_string(customers.RecordCount()) + " records");
    }
    const std::int32_t count = shared::ReadCustomerCount(customers);
    const shared::SalesmanNames salesmen = shared::ReadSalesmanNames(shared::OpenFamilyFile(
        resolver, dir, "SALES.REC", shared::kSalesmanRecordLength, ShareMode::kReadShared));
    std::array<std::size_t, 3> districts{};
    const char* taxFiles[] = {"LCLTAX.REC", "STATAX.REC", "OTHTAX.REC"};
    for (std::size_t t = 0; t < 3; ++t) {
      districts[t] =
          shared::ReadTaxDistricts(shared::OpenFamilyFile(resolver, dir, taxFiles[t],
                                                          shared::kTaxDistrictRecordLength,
                                                          ShareMode::kReadShared))
              .districts.size();
      if (districts[t] == 0) Problem(std::string(taxFiles[t]) + " holds no districts");
    }
    int inUse = 0;
    std::set<int> salesmenUsed;
    for (std::int32_t r = 2; r <= count; ++r) {
      const shared::CustomerRecord c = shared::ReadCustomer(customers, r);
      // An empty slot is part of the header's count but not of `inUse`, and it never enters
      // customers_, so an index entry or estimate pointing at one is reported as having no
      // customer.
      if (shared::IsEmptyCustomerSlot(c.customerCode)) continue;
      ++inUse;
      customers_[r] = c;
      const std::string where = "CUSTOMER.REC record " + std::to_string(r);
      // The range tests must stay ahead of Blank(): they guard the subscript into the names, where
      // salesman 1 is element 0.
      if (c.salesmanNumber < 1 || c.salesmanNumber > shared::kSalesmanCount ||
          Blank(salesmen.names[static_cast<std::size_t>(c.salesmanNumber - 1)])) {
        Problem(where + ": salesman " + std::to_string(c.salesmanNumber) + " is not in SALES.REC");
      } else {
        salesmenUsed.insert(c.salesmanNumber);
      }
      for (std::size_t t = 0; t < 3; ++t) {
        const int d = c.taxDistricts[t];
        // District numbers count from 1, so the upper bound is inclusive: with three districts, 1
        // to 3 pass. 0 passes as well, without a district to match.
        if (d < 0 || static_cast<std::size_t>(d) > districts[t]) {
          Problem(where + ": tax district " + std::to_string(d) + " is not in " + taxFiles[t]);
        }
      }
    }
    if (inUse < 30) Problem("CUSTOMER.REC holds only " + std::to_string(inUse) + " customers");
    if (salesmenUsed.size() < 4) Problem("fewer than four salesmen have customers");

    // `key` fetches the customer field that an index entry must repeat. It is null for CUSTSM.REC,
    // whose entries are compared by salesman number instead.
    struct Index {
      const char* name;
      shared::KeyFileShape shape;
      std::string (*key)(const shared::CustomerRecord&);
    };
    const Index indexes[] = {
        {"CUSTKEY.REC", shared::kCustKeyShape,
         [](const shared::CustomerRecord& c) { return c.customerCode; }},
        {"CUSTAKEY.REC", shared::kCustAKeyShape,
         [](const shared::CustomerRecord& c) { return c.customerName; }},
        {"CUSTZIP.REC", shared::kCustZipShape,
         [](const shared::CustomerRecord& c) { return c.zipCode; }},
        {"CUSTSM.REC", shared::kCustSmShape, nullptr},
    };
    for (const Index& index : indexes) {
      RecordFile file = shared::OpenFamilyFile(resolver, dir, index.name, index.shape.recordLength,
                                               ShareMode::kReadShared);
      const std::int32_t n = shared::ReadKeyCount(file, index.shape);
      // The key count includes the header, so 41 means 40 entries. Together with the tests below
      // for missing targets and duplicates, an equal count means that each customer is listed
      // exactly once.
      if (n - 1 != inUse) {
        Problem(std::string(index.name) + ": " + std::to_string(n - 1) + " entries for " +
                std::to_string(inUse) + " customers");
      }
      std::set<int> seen;
      std::string previous;
      for (std::int32_t e = 2; e <= n; ++e) {
        const shared::KeyEntry entry = shared::ReadKeyEntry(file, index.shape, e);
        const std::string where = std::string(index.name) + " entry " + std::to_string(e);
        // Only a drop in order is a problem. Equal neighbours pass, since two customers may share
        // a name or a zip code.
        if (e > 2 && UnsignedLess(entry.key, previous)) Problem(where + ": out of order");
        previous = entry.key;
        const auto record = shared::EntryRecordNumber(entry.recordNumber);
        // An entry whose record number cannot be read is treated like one that points at an unused
        // record. Past the `continue` below, both `*record` and `found` can be used.
        const auto found = record ? customers_.find(*record) : customers_.end();
        if (found == customers_.end()) {
          Problem(where + ": points at no customer");
          continue;
        }
        if (!seen.insert(*record).second) Problem(where + ": a customer listed twice");
        if (index.key != nullptr && index.key(found->second) != entry.key) {
          Problem(where + ": key differs from the customer's");
        }
        // The first two characters of this key are the salesman number with a leading zero. Adding
        // 100 and dropping the first digit gives that form: 7 becomes 107 and then "07", 12
        // becomes "12".
        if (index.key == nullptr &&
            entry.key.substr(0, 2) !=
                std::to_string(100 + found->second.salesmanNumber).substr(1)) {
          Problem(where + ": salesman order differs from the customer's salesman");
        }
      }
    }
  }

  // Reads items 1 to `count`, so item n ends up in element n - 1. An empty file is reported here
  // and gives an empty vector, and the callers' loops then do nothing.
  template <typename R, typename Read>
  std::vector<R> Items(const RateFileSpec& spec, int count, Read read) {
    const PathResolver resolver(config_);
    RecordFile file = OpenRateFile(resolver, settings_.dataPath, spec, ShareMode::kReadShared);
    std::vector<R> out;
    if (IsEmptyRateFile(file)) {
      Problem(std::string(spec.name) + " is empty");
      return out;
    }
    for (int n = 1; n <= count; ++n) out.push_back(read(file, n));
    return out;
  }

  void Rates() {
    const auto bindery = Items<BinderyRateRecord>(
        kBinderyRateFile, 24, [](const RecordFile& f, int n) { return ReadBinderyRate(f, n); });
    std::set<int> methods;
    int operations = 0;
    for (std::size_t i = 0; i < bindery.size(); ++i) {
      const BinderyRateRecord& b = bindery[i];
      if (!b.InUse()) continue;
      ++operations;
      // Operations are kept by their number counted from 1, the form in which the estimate's slots
      // name them.
      binderyInUse_.insert(static_cast<int>(i + 1));
      methods.insert(b.costingMethod);
      if (b.rateDivisorA <= 0 || b.rateDivisorB <= 0 || b.efficiencyPercent <= 0) {
        Problem("BINDERY.EST operation " + std::to_string(i + 1) + " has a zero divisor");
      }
    }
    // The set must match exactly, so a method outside 1 to 4 fails the test just as a missing one
    // does.
    if (operations < 8 || methods != std::set<int>{1, 2, 3, 4}) {
      Problem("BINDERY.EST does not cover the four costing methods");
    }
    const auto cameras = Items<CameraRateRecord>(
        kCameraRateFile, 6, [](const RecordFile& f, int n) { return ReadCameraRate(f, n); });
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      const auto& p = cameras[i].cameraParam;
      if (Blank(cameras[i].operationName) || p[0] <= 0 || p[1] <= 0 || p[3] <= 0) {
        Problem("CAMERA.EST operation " + std::to_string(i + 1) + " is not costed");
      }
    }
    const auto kinds = Items<TypesettingRateRecord>(
        kTypesettingRateFile, 3,
        [](const RecordFile& f, int n) { return ReadTypesettingRate(f, n); });
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i].unitsPerHour <= 0)
        Problem("TYPE.EST kind " + std::to_string(i + 1) + " is not costed");
    }
    const auto presses = Items<PressRateRecord>(
        kPressRateFile, 10, [](const RecordFile& f, int n) { return ReadPressRate(f, n); });
    for (std::size_t i = 0; i < presses.size(); ++i) {
      const PressRateRecord& p = presses[i];
      // A press slot is unused when its name is blank or starts with a NUL byte. Such slots are
      // skipped, so an estimate that names one is reported later.
      if (Blank(p.pressName) || p.pressName[0] == '\0') continue;
      pressesInUse_.insert(static_cast<int>(i + 1));
      // Only these parameters must be above zero; the others may be zero without being reported.
      for (int k : {1, 2, 4, 7, 8, 16, 17, 21, 22, 23}) {
        if (p.Parameter(k) <= 0) {
          Problem("PRESS.EST press " + std::to_string(i + 1) + " parameter " + std::to_string(k) +
                  " is zero");
        }
      }
    }
    if (pressesInUse_.size() < 3) Problem("PRESS.EST holds fewer than three presses");
    const PathResolver resolver(config_);
    // These files are only checked for holding something. Of their contents, just the plate-set
    // sizes are looked at below.
    for (const RateFileSpec* spec :
         {&kPlateRateFile, &kMaskMaterialFile, &kStepRepeatRateFile, &kCoverageFile, &kInkRateFile,
          &kPaperRateFile, &kOutFactorFile}) {
      if (IsEmptyRateFile(
              OpenRateFile(resolver, settings_.dataPath, *spec, ShareMode::kReadShared))) {
        Problem(std::string(spec->name) + " is empty");
      }
    }
    const PlateRateRecord sets = ReadPlateRate(
        OpenRateFile(resolver, settings_.dataPath, kPlateRateFile, ShareMode::kReadShared),
        kPlateSetsRecord);
    for (std::size_t m = 0; m < 3; ++m) {
      if (sets.plateTable[m] <= 0)
        Problem("PLATES.EST: plate-set size " + std::to_string(m + 1) + " lasts no impressions");
    }
    // Kept for Estimate(), which passes it to the stock price lookup.
    paper_ = ReadPaperRate(
        OpenRateFile(resolver, settings_.dataPath, kPaperRateFile, ShareMode::kReadShared));
  }

  // Leaves the inventory open in inventory_, because Estimate() looks up its stock prices there.
  void Inventory() {
    const PathResolver resolver(config_);
    inventory_ = OpenInventoryFiles(resolver, settings_.dataPath, ShareMode::kReadShared);
    if (!inventory_.HasInventory()) return Problem("ITEMKEY.INV holds no keys");
    if (inventory_.keyCount != inventory_.keyFile.RecordCount())
      Problem("ITEMKEY.INV: count differs from its records");
    std::string previous;
    for (std::int64_t e = 2; e <= inventory_.keyCount; ++e) {
      const auto key =
          ReadRateRecord<InventoryKeyEntry>(inventory_.keyFile, static_cast<double>(e));
      const std::string where = "ITEMKEY.INV entry " + std::to_string(e);
      // Stricter than the customer indexes: the keys must rise at every step, so a stock key that
      // appears twice is reported as well.
      if (e > 2 && !UnsignedLess(previous, key.stockKey)) Problem(where + ": out of order");
      previous = key.stockKey;
      const double record = key.itemRecord;
      // Items start at record 2. The test is written as a negated range so that a NaN, which fails
      // every comparison, is reported instead of being used as a record number.
      if (!(record >= 2 && record <= static_cast<double>(inventory_.itemFile.RecordCount()))) {
        Problem(where + ": points at no item");
        continue;
      }
      const auto item = ReadRateRecord<InventoryItemRecord>(inventory_.itemFile, record);
      // The key holds only the first 12 characters of the stock number, so a longer number is cut
      // before comparing.
      if (item.stockNumber.substr(0, 12) != key.stockKey)
        Problem(where + ": key differs from the item's stock number");
      // Product code 0 is accepted without being looked up.
      if (item.productCode != 0 &&
          std::find(inventory_.productCodes.begin(), inventory_.productCodes.end(),
                    item.productCode) == inventory_.productCodes.end()) {
        Problem(where + ": product code " + std::to_string(item.productCode) +
                " is not in PCODE.INV");
      }
    }
    if (inventory_.keyCount - 1 < 12) Problem("the inventory holds fewer than a dozen stocks");
  }

  void Estimate() {
    const PathResolver resolver(config_);
    RecordFile pass =
        RecordFile::Open(resolver, settings_.dataPath + std::string(kPassFileName),
                         kPartRecordLength, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
    // A missing file reads as empty, so this test catches it too. Each part takes 13 records, 39
    // for the three parts, and the exact total means that any part up to the limit can be read
    // below.
    if (pass.RecordCount() != 13 * kPassFileParts)
      return Problem("PASSB.EST does not hold three parts");
    const auto first = ReadPassRecord<PartHeaderRecord>(pass, 1);
    if (!IsEstimatePresent(first.status)) Problem("PASSB.EST holds no estimate");
    // Must hold before the loop below, which reads as many parts as the first header says.
    if (first.partCount < 1 || first.partCount > kPassFileParts)
      return Problem("PASSB.EST: bad part count");
    // Both the record number and the code must match, so an estimate whose record now belongs to
    // another customer is found.
    const auto customer = customers_.find(first.customerRecordNumber);
    if (customer == customers_.end() || customer->second.customerCode != first.customerCode) {
      Problem("PASSB.EST: the estimate's customer is not in CUSTOMER.REC");
    }
    for (int p = 1; p <= first.partCount; ++p) {
      const EstimatePartBlock block = ReadEstimatePart(pass, p);
      const auto h = block.Get<PartHeaderRecord>();
      const std::string where = "PASSB.EST part " + std::to_string(p);
      // A part has two press fields, and a 0 in either is passed over.
      for (int press : {h.pressNumber1, h.pressNumber2}) {
        if (press != 0 && !pressesInUse_.count(press))
          Problem(where + ": press " + std::to_string(press) + " is not in PRESS.EST");
      }
      // Parts with job class 0 are exempt from this test.
      if (h.jobClass != 0 &&
          (h.runEfficiencyPercent <= 0 || h.copiesPerSheet <= 0 || h.sheetsPerStockSheet <= 0)) {
        Problem(where + ": a zero efficiency, copies or sheets per stock sheet");
      }
      for (int s = 1; s <= 12; ++s) {
        const int op = block.Slot(s).binderyOperation;
        if (op != 0 && !binderyInUse_.count(op))
          Problem(where + ": bindery operation " + std::to_string(op) + " is not in BINDERY.EST");
      }
      // A part with a stock item gets its price from the inventory, by the same lookup the
      // estimating code provides. A part without one must carry its own paper price.
      if (h.stockItemNumber > 0) {
        const StockLookupPart part{Single(h.stockItemNumber),
                                   h.stockDescription,
                                   static_cast<double>(h.repeatFactor()),
                                   static_cast<double>(h.sheetsPerStockSheet),
                                   static_cast<double>(h.copiesPerSheet),
                                   h.quantity};
        const StockPriceResult price =
            LookupStockPrice(inventory_, paper_, part, Single(h.paperPrice));
        if (!price.notFoundMessage.empty()) Problem(where + ": " + price.notFoundMessage);
        // The price is judged in single precision, and the negated comparison also reports a NaN.
        if (!(static_cast<float>(price.paperPrice) > 0))
          Problem(where + ": its stock has no price");
      } else if (!(h.paperPrice > 0)) {
        Problem(where + ": no paper price");
      }
    }
  }

  void History() { CheckDemoHistory(PathResolver(config_), settings_.dataPath, problems_); }

  // Cuts customers_ down to record number and code for the job check. Empty slots are absent, so a
  // job that refers to one finds no code.
  void Jobs() {
    std::map<int, std::string> codes;
    for (const auto& [record, customer] : customers_) codes[record] = customer.customerCode;
    CheckDemoJobs(PathResolver(config_), settings_.jobPath, codes, problems_);
  }

  // The costing rates are held against the presses and bindery operations that Rates() found in
  // use, so that check has to run first.
  void CostRates() {
    CheckDemoCostRates(PathResolver(config_), settings_.dataPath, pressesInUse_, binderyInUse_,
                       problems_);
  }

  // Takes both paths because the schedule files lie under the data path and the job file they are
  // compared with under the job path.
  void Schedule() {
    CheckDemoSchedule(PathResolver(config_), settings_.dataPath, settings_.jobPath, problems_);
  }

  // A counter may have moved on in a shop that was worked in; it must still
  // hold a number the next job or quote can be drawn from.
  void Counter(std::string_view fileName, std::string_view what) {
    const PathResolver resolver(config_);
    const RecordFile counter =
        RecordFile::Open(resolver, settings_.dataPath + std::string(fileName), kCounterRecordLength,
                         ShareMode::kReadShared, IfMissing::kReadAsEmpty);
    // A missing file reads as empty and so fails here with the same message as one of the wrong
    // size.
    if (counter.ByteLength() != static_cast<std::int64_t>(kCounterRecordLength)) {
      return Problem(std::string(fileName) + " is not one 4-byte record");
    }
    std::array<std::uint8_t, kCounterRecordLength> rec{};
    counter.Read(1, rec);
    const float last = layout::LoadFloat32(rec, 0);
    // Accepts whole numbers from 0 up to just below kLastCounterValue, which leaves room for one
    // more. 12.5 fails the floor test, and a NaN fails through the negation.
    if (!(last >= 0 && last < kLastCounterValue && last == std::floor(last))) {
      Problem(std::string(fileName) + " holds no " + std::string(what) +
              " number to count on from");
    }
  }

  // The quote's letterhead comes from the settings.
  void Letterhead() {
    // Only these three lines are required; an empty fax number or quote footer is not reported.
    for (const auto& [key, value] : {std::pair{"letterhead_address", &settings_.letterheadAddress},
                                     std::pair{"letterhead_city", &settings_.letterheadCity},
                                     std::pair{"letterhead_phone", &settings_.letterheadPhone}}) {
      if (value->empty()) Problem(std::string("torvane.conf: ") + key + " is not set");
    }
  }

 private:
  fs::path dir_;
  // Refers to the caller's vector, so findings made before an exception are kept. The vector must
  // outlive the checker.
  std::vector<std::string>& problems_;
  Settings settings_;
  PlatformConfig config_;
  // Keyed by record number in CUSTOMER.REC, the number that index entries and the estimate refer
  // to.
  std::map<int, shared::CustomerRecord> customers_;
  std::set<int> binderyInUse_, pressesInUse_;
  InventoryFiles inventory_;
  PaperRateRecord paper_;
};

}  // namespace

// An empty result means that every check ran and found nothing. The order of the calls matters,
// since later checks use what earlier ones stored. An exception ends the run: it is added as one
// more problem, and the remaining checks are skipped.
std::vector<std::string> VerifyDemoShop(const fs::path& dir) {
  std::vector<std::string> problems;
  Checker check(dir, problems);
  try {
    if (!check.LoadSettings()) return problems;
    check.Customers();
    check.Rates();
    check.Inventory();
    check.Estimate();
    check.History();
    check.Jobs();
    check.CostRates();
    check.Schedule();
    check.Counter(kJobCounterFileName, "job");
    check.Counter(kQuoteCounterFileName, "quote");
    check.Letterhead();
  } catch (const RunError& e) {
    // This handler stands ahead of the general one so that the error number gets into the message.
    problems.push_back("error " + std::to_string(e.number()) + " reading the files: " + e.what());
  } catch (const std::exception& e) {
    problems.push_back(e.what());
  }
  return problems;
}

}  // namespace torvane::standins::demo
