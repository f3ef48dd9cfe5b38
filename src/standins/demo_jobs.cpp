// The job file JBFILE.EST of the demo shop: jobs saved before the first
// number the job counter hands out, waiting to be costed.  The time cards
// (a program outside the suite) have already put their actual hours into
// record 11 of every part; the job program left the estimated hours,
// materials and prices in records 11 to 13 and no actual materials.  One
// part was costed and billed earlier, so the costing program has a
// completed part to refuse.
//
//   23901  booklet: cover ("B") on presses 1 and 2 with one outside item of
//          each class, inside ("*") on stock 2040 from the inventory,
//          folded and stitched
//   23902  raffle tickets, set aside by the schedule ("S")
//   23903  postcards, held ("H")
//   23905  letterhead: one press, the shop's own paper, hours in two slots
//   23906  catalogue: cover ("B"), inside costed earlier ("C"), insert ("*")
//
// No CURRENT.INV and no DEPTTOT.EST: the costing program creates them.
#include <cmath>
#include <set>

#include "estimating/inventory.h"
#include "estimating/pass_file.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;

// Bindery operations of BINDERY.EST and presses of PRESS.EST.
constexpr int kFolding = 1, kStitching = 2, kTrimming = 3, kCutting = 4, kScoring = 7,
              kNumbering = 10;
constexpr std::int16_t kDuplicator = 1, kTwoColour = 2, kFourColour = 3;

// One slot of records 11 to 13: hours in hours, amounts in currency.
struct SlotFigures {
  // Slots count from 1, and Part subtracts 1 to index the arrays. One slot number addresses the
  // same position in the hours, materials and prices records.
  int slot;
  double estStraight, estOvertime, actualStraight, actualOvertime;
  float estMaterial, estPrice;
};

// What costing wrote into a slot of a part it closed.
struct CostedSlot {
  int slot;
  float actualMaterial, billedPrice;
};

// The table in Jobs fills these members by position, so adding or moving one shifts the meaning of
// the values there. The last two have defaults, which lets parts not yet costed leave them out.
struct JobPart {
  float job;
  char status;
  const char* customer;  // the customer's name in CUSTOMER.REC
  const char* title;
  std::int16_t partCount, partNumber;
  float quantity;
  double finishedWidth, finishedLength;
  // Stated in the table and not summed by the code. For the parts without outside items it equals
  // the sum of their estPrice figures, such as 35 + 180 + 30 = 245 for the postcards, so change
  // them together.
  double estimatedPrice;
  std::int16_t discountPercent;
  int ageDays;  // the job was saved this many days before the demo's date
  PartPlan plan;
  std::vector<SlotFigures> figures;
  // A non-empty list is what makes Part treat the part as costed: it then gets a completion date,
  // a billed amount and a billed quantity.
  std::vector<CostedSlot> costed = {};  // a part closed earlier: its figures
  // The sum of the part's billedPrice figures, rounded to cents: the ten slots of the catalogue
  // inside add up to 2624.60625, stored as 2624.61. The code does not derive it, so a changed slot
  // needs a new amount here.
  double billedAmount = 0;
};

// The class should be O, E or D, the three that Part adds into the class totals.
OutsideItem Outside(const char* itemClass, const char* scale, float amount, const char* text) {
  return OutsideItem{itemClass, scale, amount, 0, text};
}

// Built at the first call and shared by later ones. The order is the file order, so the parts of a
// job must stand together with rising part numbers, as CheckDemoJobs requires. The numbers 23901
// to 23906 lie below 24042, where the history jobs begin, so the two files share none.
const std::vector<JobPart>& Jobs() {
  static const std::vector<JobPart> jobs = {
      {23901,
       part_status::kSaved,
       "LIGHTHOUSE BOOKS",
       "HARBOR WALKING GUIDE",
       2,
       1,
       5000,
       8.5,
       11,
       1504.00,
       0,
       16,
       {"BOOKLET COVER",
        2,
        17,
        22,
        182.30f,
        0,
        "80# GLOSS COVER 17X22",
        2,
        1,
        11,
        17,
        kDuplicator,
        kTwoColour,
        {2, 1, 0},
        2,
        1,
        3,
        {1, 0, 0, 1, 0, 0},
        {{"5C", "PMS 287"}},
        {{"1D", "BLACK"}},
        {},
        {Outside("O", "Y", 185.00f, "COLOUR PROOFS"), Outside("E", "N", 45.00f, "RUSH CHARGE"),
         Outside("D", "N", 30.00f, "DELIVERY TO STORE")}},
       {{1, 2.00, 0, 2.50, 0, 0, 65.00f},
        {2, 1.00, 0, 1.00, 0, 0, 30.00f},
        {5, 0.75, 0, 0.50, 0, 12.60f, 40.00f},
        {10, 1.00, 0, 1.25, 0, 0, 35.00f},
        {11, 0.50, 0, 0.50, 0, 18.00f, 45.00f},
        {12, 2.50, 0, 2.75, 0, 483.10f, 780.00f},
        {13, 1.50, 0, 1.25, 0.25, 38.40f, 210.00f}}},
      {23901,
       part_status::kInProgress,
       "LIGHTHOUSE BOOKS",
       "HARBOR WALKING GUIDE",
       2,
       2,
       5000,
       8.5,
       11,
       1030.00,
       0,
       16,
       {"BOOKLET INSIDE",
        1,
        23,
        35,
        112.80f,
        kSampleInsideStock,
        "70# OFFSET WHITE 23X35",
        2,
        1,
        17.5,
        23,
        kTwoColour,
        0,
        {8, 0, 4},
        1,
        2,
        8,
        {1, 0, 0, 0, 0, 0},
        {{"1B", "BLACK"}},
        {},
        {BinderyStep(kFolding, 5000, 2), BinderyStep(kStitching, 5000, 1)},
        {}},
       {{1, 4.00, 0, 4.50, 0, 0, 120.00f},
        {3, 1.00, 0, 1.00, 0, 0, 25.00f},
        {4, 1.00, 0, 1.25, 0, 9.60f, 35.00f},
        {10, 1.50, 0, 1.50, 0, 0, 40.00f},
        {11, 0.75, 0, 0.75, 0, 12.00f, 35.00f},
        {12, 5.00, 0, 5.50, 0, 293.28f, 640.00f},
        {13, 0, 0, 0, 0, 14.00f, 0},
        {14, 1.50, 0, 1.75, 0, 0, 55.00f},
        {15, 2.50, 0, 2.00, 0.50, 10.00f, 80.00f}}},
      {23902,
       part_status::kScheduled,
       "SEACOAST ARTS COUNCIL",
       "SUMMER FESTIVAL RAFFLE",
       1,
       1,
       3000,
       5.5,
       2,
       250.00,
       0,
       12,
       {"RAFFLE TICKETS",
        1,
        17,
        22,
        62.00f,
        0,
        "67# VELLUM BRISTOL 17X22",
        2,
        15,
        11,
        17,
        kDuplicator,
        0,
        {1, 0, 0},
        0,
        0,
        0,
        {1, 0, 0, 0, 0, 0},
        {{"1B", "BLACK"}},
        {},
        {BinderyStep(kNumbering, 3000, 1), BinderyStep(kCutting, 3000, 0)},
        {}},
       {{1, 0.50, 0, 0.50, 0, 0, 25.00f},
        {12, 1.00, 0, 1.25, 0, 6.82f, 95.00f},
        {13, 0, 0, 0, 0, 2.00f, 0},
        {14, 1.50, 0, 1.50, 0, 0, 70.00f},
        {15, 0.50, 0, 0.75, 0, 0, 60.00f}}},
      {23903,
       part_status::kHeld,
       "BLUE HERON INN",
       "INN POSTCARDS",
       1,
       1,
       2000,
       6,
       4,
       245.00,
       0,
       10,
       {"POSTCARDS",
        1,
        20,
        26,
        196.00f,
        0,
        "100# GLOSS COVER 20X26",
        1,
        12,
        19,
        25,
        kTwoColour,
        0,
        {0, 1, 0},
        0,
        0,
        0,
        {1, 0, 0, 0, 0, 0},
        {{"5C", "PMS 320"}, {"1C", "BLACK"}},
        {},
        {BinderyStep(kCutting, 2000, 1)},
        {}},
       {{2, 1.00, 0, 0.75, 0, 0, 35.00f},
        {12, 1.50, 0, 2.00, 0, 25.63f, 180.00f},
        {13, 0, 0, 0, 0, 6.50f, 0},
        {14, 0.50, 0, 0.50, 0, 0, 30.00f}}},
      {23905,
       part_status::kSaved,
       "JOHNSON & REILLY LAW",
       "LETTERHEAD",
       1,
       1,
       5000,
       8.5,
       11,
       412.50,
       0,
       8,
       {"LETTERHEAD",
        1,
        17,
        22,
        40.00f,
        0,
        "24# WHITE WOVE 17X22",
        1,
        2,
        17,
        22,
        kDuplicator,
        0,
        {0, 0, 0},
        0,
        0,
        0,
        {0, 0, 0, 0, 0, 0},
        {{"1B", "BLACK"}},
        {},
        {},
        {}},
       {{1, 1.50, 0, 2.00, 0, 0, 52.50f},
        {12, 3.00, 0, 3.25, 0.50, 100.00f, 337.50f},
        {13, 0, 0, 0, 0, 12.00f, 22.50f}}},
      {23906,
       part_status::kSaved,
       "MARITIME MUSEUM",
       "MUSEUM CATALOGUE",
       3,
       1,
       1500,
       8.5,
       11,
       1080.00,
       0,
       30,
       {"CATALOG COVER",
        2,
        20,
        26,
        182.30f,
        0,
        "80# GLOSS COVER 20X26",
        1,
        2,
        20,
        26,
        kFourColour,
        0,
        {0, 0, 0},
        2,
        1,
        4,
        {0, 4, 0, 0, 0, 0},
        {{"2D", "CYAN"}, {"3D", "MAGENTA"}, {"4D", "YELLOW"}, {"1D", "BLACK"}},
        {},
        {BinderyStep(kScoring, 1500, 1)},
        {}},
       {{5, 1.00, 0, 1.00, 0, 16.80f, 45.00f},
        {10, 1.00, 0, 1.25, 0, 0, 30.00f},
        {11, 1.00, 0, 1.00, 0, 36.00f, 60.00f},
        {12, 3.00, 0, 3.50, 0, 145.84f, 905.00f},
        {13, 0, 0, 0, 0, 42.00f, 0},
        {14, 0.75, 0, 0.75, 0, 0, 40.00f}}},
      {23906,
       part_status::kBilled,
       "MARITIME MUSEUM",
       "MUSEUM CATALOGUE",
       3,
       2,
       1500,
       8.5,
       11,
       1710.00,
       0,
       30,
       {"CATALOG INSIDE",
        1,
        25,
        38,
        168.00f,
        0,
        "80# GLOSS TEXT 25X38",
        2,
        1,
        19,
        25,
        kTwoColour,
        0,
        {16, 0, 6},
        1,
        2,
        12,
        {2, 0, 0, 0, 0, 0},
        {{"1B", "BLACK"}, {"5C", "PMS 287"}},
        {},
        {BinderyStep(kFolding, 1500, 2), BinderyStep(kStitching, 1500, 1),
         BinderyStep(kTrimming, 1500, 1)},
        {}},
       {{1, 6.00, 0, 7.00, 0, 0, 180.00f},
        {3, 2.00, 0, 2.50, 0, 0, 45.00f},
        {4, 1.50, 0, 1.50, 0, 14.40f, 40.00f},
        {10, 2.00, 0, 2.00, 0, 0, 50.00f},
        {11, 1.50, 0, 1.50, 0, 24.00f, 50.00f},
        {12, 8.00, 0, 8.50, 1.00, 268.80f, 1150.00f},
        {13, 0, 0, 0, 0, 24.00f, 0},
        {14, 2.00, 0, 2.25, 0, 0, 70.00f},
        {15, 3.00, 0, 3.00, 0, 12.00f, 95.00f},
        {16, 1.00, 0, 1.00, 0, 0, 30.00f}},
       // Priced at the costing rates of COSTRATE.TXT and billed at the
       // adjusted price.
       {{1, 0, 367.50f},
        {3, 0, 131.25f},
        {4, 12.80f, 102.75f},
        {10, 0, 105.00f},
        {11, 24.00f, 123.75f},
        {12, 282.24f, 1476.075f},
        {13, 26.50f, 49.6875f},
        {14, 0, 88.59375f},
        {15, 12.00f, 140.625f},
        {16, 0, 39.375f}},
       2624.61},
      {23906,
       part_status::kInProgress,
       "MARITIME MUSEUM",
       "MUSEUM CATALOGUE",
       3,
       3,
       1500,
       8.5,
       11,
       364.00,
       0,
       30,
       {"CATALOG INSERT",
        1,
        23,
        35,
        112.80f,
        0,
        "70# OFFSET WHITE 23X35",
        4,
        2,
        11.5,
        17.5,
        kDuplicator,
        0,
        {1, 0, 0},
        0,
        0,
        0,
        {1, 0, 0, 0, 0, 0},
        {{"1B", "BLACK"}},
        {},
        {},
        {Outside("O", "N", 120.00f, "DIE CUTTING")}},
       {{2, 0.50, 0, 0.50, 0, 0, 20.00f},
        {12, 1.50, 0, 1.75, 0, 60.00f, 190.00f},
        {13, 0, 0, 0, 0, 5.00f, 10.00f}}},
  };
  return jobs;
}

// Positive days lie after the date and negative ones before it, the reverse of DateBefore in the
// history.
std::string DaysFrom(const Date& date, std::int64_t days) {
  return PartBlockDate(CivilFromDays(DaysFromCivil(date) + days));
}

// Needs an exact match, and the first one wins. The result indexes the full list with the deleted
// slot still counted, because Part derives the record number from it.
std::size_t CustomerIndex(const std::vector<DemoCustomer>& customers, std::string_view name) {
  for (std::size_t i = 0; i < customers.size(); ++i) {
    if (customers[i].name == name) return i;
  }
  // A customer renamed in the customer list but not in the job table ends here, before a job is
  // written with a wrong record number.
  throw DemoError("the demo jobs name a customer the demo does not have: " + std::string(name));
}

// The bytes the job program writes as blanks at the end of records 12 and 13.
void BlankTail(EstimatePartBlock& block, int k) {
  // These are the block's own bytes, so Part blanks them after setting the record; a later Set of
  // the same record could write over the blanks.
  const layout::Bytes r = block.RecordBytes(k);
  std::fill(r.begin() + 212, r.end(), ' ');
}

// Builds the part in layers: new block, customer, plan, then the job's own header, pricing and
// figures. Later layers replace what earlier ones wrote, so the order matters. Each record is
// fetched only after the plan is applied; a copy taken earlier and set back later would undo the
// plan's fields.
EstimatePartBlock Part(const Date& date, const std::vector<DemoCustomer>& customers,
                       const JobPart& job) {
  EstimatePartBlock block = CreateEstimatePartBlock(DaysFrom(date, -job.ageDays), job.partCount);
  const std::size_t customer = CustomerIndex(customers, job.customer);
  // Customer records start at record 2, so list index 0 is record 2 and index 3 is record 5.
  ApplyEstimateCustomer(block, customers[customer], static_cast<int>(customer) + 2);
  ApplyPartPlan(block, job.plan);

  auto h = block.Get<PartHeaderRecord>();
  h.status = std::string(1, job.status);
  h.jobNumber = job.job;
  // The due date is 14 days after saving: the letterhead, saved 8 days ago, is due in 6 days,
  // while the booklet, saved 16 days ago, was due 2 days ago.
  h.dueDate = DaysFrom(date, 14 - job.ageDays);
  // Replaces the 5,000 copies and the 8.5 x 11 size that the plan left. The raffle tickets become
  // 3,000 copies with a size of 550 by 200 hundredths.
  h.quantity = job.quantity;
  h.finishedWidth = ToHundredths(job.finishedWidth);
  h.finishedLength = ToHundredths(job.finishedLength);
  h.estimatedPrice = job.estimatedPrice;
  h.discountPercent = job.discountPercent;
  h.partCount = job.partCount;
  h.jobTitle = job.title;
  h.partNumber = job.partNumber;
  // The costed catalogue part was saved 30 days ago, due 16 days ago and closed 9 days ago. Open
  // parts keep the completion date and billed amount they already have in the block.
  if (!job.costed.empty()) {
    h.completionDate = DaysFrom(date, -9);
    h.billedAmount = job.billedAmount;
  }
  block.Set(h);

  // Comes after the plan, so every part ends with price type C and without a fixed price or price
  // code, whatever the plan wrote there.
  auto d = block.Get<DescriptionRecord>();
  d.priceType = "C";
  d.fixedPriceAmount = 0;
  d.priceCode = "";
  d.fixedPriceQuantity = 0;
  block.Set(d);

  // The three copies are filled by the loops below and set back once at the end, since the
  // estimates, the costed figures and the outside totals share them.
  auto hours = block.Get<HoursRecord>();
  auto materials = block.Get<MaterialsRecord>();
  auto prices = block.Get<PricesRecord>();
  for (const SlotFigures& f : job.figures) {
    // A slot must be at least 1: the index is unsigned, and slot 0 would wrap to a huge value.
    const auto s = static_cast<std::size_t>(f.slot - 1);
    // Hours are stored in hundredths: slot 12 of the letterhead, with 3.00, 0, 3.25 and 0.50,
    // becomes 300, 0, 325 and 50.
    hours.slots[s] = {ToHundredths(f.estStraight), ToHundredths(f.estOvertime),
                      ToHundredths(f.actualStraight), ToHundredths(f.actualOvertime)};
    materials.slots[s].estimated = f.estMaterial;
    prices.slots[s].estimated = f.estPrice;
  }
  // Writes only the actual side, so the estimates set above stay beside it. For open parts the
  // list is empty and nothing changes.
  for (const CostedSlot& c : job.costed) {
    const auto s = static_cast<std::size_t>(c.slot - 1);
    materials.slots[s].actual = c.actualMaterial;
    prices.slots[s].actual = c.billedPrice;
  }
  // The job program's totals of the outside items by class.
  for (const OutsideItem& item : job.plan.outside) {
    // The position in the string is the index of the total: O is 0, E is 1 and D is 2, so the
    // booklet cover gets 185, 45 and 30. Another class gives npos, which is not below 3, and its
    // amount is left out.
    const std::size_t c = std::string_view("OED").find(item.itemClass);
    if (c < 3) materials.outsideClassTotals[c] += item.amount;
  }
  block.Set(hours);
  block.Set(materials);
  BlankTail(block, MaterialsRecord::kKind);
  if (job.costed.empty()) {
    block.Set(prices);
    BlankTail(block, PricesRecord::kKind);
  } else {
    // A billed part keeps its billed quantity in this record, so the blank tail that open parts
    // get is not applied.
    prices.billedQuantity = job.quantity;
    prices.reserved216 = 0;
    block.Set(prices);
  }
  return block;
}

}  // namespace

std::vector<EstimatePartBlock> DemoJobParts(const Date& date,
                                            const std::vector<DemoCustomer>& customers) {
  std::vector<EstimatePartBlock> parts;
  // One block per table entry in table order: eight parts, which ArchiveOf turns into 1 + 8 x 13 =
  // 105 records.
  for (const JobPart& job : Jobs()) parts.push_back(Part(date, customers, job));
  return parts;
}

// Adds to the quantities already in the records, so it must run once per item file; a second run
// would reserve the same paper twice.
void ReserveJobPaper(DemoFile& itemFile, const std::vector<EstimatePartBlock>& jobs) {
  for (const EstimatePartBlock& block : jobs) {
    const auto h = block.Get<PartHeaderRecord>();
    // Passes over closed parts and paper that has no stock number. The price test also keeps zero
    // out of the division below. In the job table only the booklet inside, on stock 2040, has a
    // stock number.
    if (!IsOpenJob(h.status) || !(h.stockItemNumber > 0) || !(h.paperPrice > 0)) continue;
    // Works back from the estimated material in slot 12 (index 11) and the price per 1,000 sheets.
    // For the booklet inside, 293.28 x 1000 / 112.80 is 2,600 sheets, which adds 2.6 inventory
    // units to the committed quantity.
    const double sheets = block.Get<MaterialsRecord>().slots[11].estimated * 1000.0 / h.paperPrice;
    const std::string key = StockKey(Single(h.stockItemNumber));
    bool found = false;
    // Starts at index 1, so the first record of the file is neither compared nor changed.
    for (std::size_t r = 1; r < itemFile.records.size(); ++r) {
      auto item = codec::Decode<InventoryItemRecord>(itemFile.records[r]);
      // Compares only as many characters as the key has; what follows them in the field does not
      // matter.
      if (item.stockNumber.substr(0, key.size()) != key) continue;
      item.stockQty[3] += sheets / static_cast<double>(kDemoSheetsPerInventoryUnit);
      codec::Encode(item, itemFile.records[r]);
      found = true;
    }
    if (!found) throw DemoError("a demo job's stock item is not in the inventory: " + key);
  }
}

void AddDemoJobFile(std::vector<DemoFile>& files, const Date& date,
                    const std::vector<DemoCustomer>& customers) {
  // The same blocks feed the reservation and the archive, so the committed paper agrees with the
  // estimates stored in JBFILE.EST.
  const std::vector<EstimatePartBlock> parts = DemoJobParts(date, customers);
  bool reserved = false;
  for (DemoFile& f : files) {
    if (f.name != kInventoryItemFile.name) continue;
    ReserveJobPaper(f, parts);
    reserved = true;
  }
  // ITEM.INV must be in the list before this call; without it no paper could be reserved and no
  // job file is added.
  if (!reserved) throw DemoError("the demo jobs need the inventory");
  // Appending waits until the loop is over, because growing the vector inside it could invalidate
  // the loop's iterators and the reference it holds.
  files.push_back(ArchiveOf(documents::kJobFile, parts));
}

void CheckDemoJobs(const PathResolver& resolver, std::string_view jobPath,
                   const std::map<int, std::string>& customerCodes,
                   std::vector<std::string>& problems) {
  const std::string name(documents::kJobFile.fileName);
  RecordFile file =
      RecordFile::Open(resolver, std::string(jobPath) + name, documents::kArchiveRecordLength,
                       ShareMode::kReadShared, IfMissing::kReadAsEmpty);
  if (!file.Exists()) return problems.push_back(name + " is missing");
  // The demo's eight parts give 105, and 104 is 8 x 13. On a mismatch the check stops, since the
  // block boundaries can no longer be relied on.
  const float header = documents::ReadArchiveHeader(file).lastRecordInUse;
  if (header != static_cast<float>(file.RecordCount()) || std::fmod(header - 1, 13.0f) != 0) {
    return problems.push_back(name + ": the header is not 1 + 13 x the parts the file holds");
  }
  // The last block accepted as a stored part. Valid job numbers begin at 1, so starting from 0
  // forces the first block to be a part 1.
  float job = 0;
  int lastPart = 0;
  documents::ForEachArchiveBlock(
      file, documents::kJobFile, [&](std::int64_t first, layout::ConstBytes b) {
        const auto h = codec::Decode<PartHeaderRecord>(b.first(documents::kArchiveRecordLength));
        const std::string where = name + " record " + std::to_string(first);
        // The length is tested because find looks for a substring: a two-character status such as
        // BH would otherwise count as known.
        const bool known = h.status.size() == 1 &&
                           std::string_view("*RBHSCI").find(h.status) != std::string_view::npos;
        // A job number must be whole and at least 1, and the part must lie within its job's count
        // of at most three. The negated comparison also catches a value that is not a number.
        if (!known || !(h.jobNumber >= 1) || h.jobNumber != std::floor(h.jobNumber) ||
            h.partNumber < 1 || h.partNumber > h.partCount || h.partCount > 3) {
          problems.push_back(where + " is not the start of a stored part");
          // Leaves job and lastPart as they were, so the next block is compared with the last
          // sound one: if part 2 is damaged, part 3 is reported as well.
          return true;
        }
        // The parts of one job follow each other, part 1 first.
        if (h.partNumber != 1 && !(h.jobNumber == job && h.partNumber == lastPart + 1)) {
          problems.push_back(where + ": part " + std::to_string(h.partNumber) + " of job " +
                             std::to_string(static_cast<long>(h.jobNumber)) +
                             " does not follow the part before it");
        }
        // Updated even after a sequence message, so one gap is reported once: for a job that
        // starts at part 2 and goes on to part 3, only part 2 is named.
        job = h.jobNumber;
        lastPart = h.partNumber;
        // A walk-in customer has no record.
        const bool walkIn = h.customerRecordNumber == 0 && h.customerCode.rfind("WALK-IN", 0) == 0;
        // The record number and the code must both agree, so a job that points at an existing
        // record but carries another customer's code is reported too.
        const auto customer = customerCodes.find(h.customerRecordNumber);
        if (!walkIn && (customer == customerCodes.end() || customer->second != h.customerCode)) {
          problems.push_back(where + ": the customer of job " +
                             std::to_string(static_cast<long>(h.jobNumber)) +
                             " is not in CUSTOMER.REC");
        }
        return true;
      });
}

}  // namespace torvane::standins::demo
