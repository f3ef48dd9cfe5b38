// The sample job: 5,000 twelve-page saddle-stitched booklets, 8.5 x 11.
// Part 1 is the cover, four colours on the four-colour press and black on
// the back on the two-colour press (two runs), on the shop's own cover
// stock; part 2 the eight-page inside, black both sides in one pass, on a
// stock from the inventory, folded, stitched and trimmed.
#include <cmath>
#include <utility>
#include <vector>

#include "estimating/pass_file.h"
#include "shared/customer_record.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;

std::int16_t H(double v) { return ToHundredths(v); }
// Rounds to whole thousandths of an inch before the conversion: 17.5 becomes 17500.
std::int16_t Size(double inches) { return ToOffsetSize(std::round(inches * 1000)); }

// Camera work of operation `op` (1..4), size `s`, item `c` in k=2.
void SetCameraWork(PrepressRecord& r, int op, int s, int c, std::int16_t count) {
  // Each operation has 18 entries, six for each of its three sizes. Operation 2, size 1, item 1 is
  // entry 18, and its factor is entry 3. All three numbers count from 1; a 0 would point before
  // the first entry.
  r.cameraWork[static_cast<std::size_t>((op - 1) * 18 + (s - 1) * 6 + (c - 1))] = count;
  r.cameraFactors[static_cast<std::size_t>((op - 1) * 3 + (s - 1))] = 10;
}

// A run has six ink places, run 1 from entry 0 and run 2 from entry 6, so `inks` may hold six
// pairs at most; a seventh would land in the next run's places. An empty list sets the run's
// colour count to 0 and leaves its codes as they are.
void SetInks(PressInkRecord& r, int run,
             const std::vector<std::pair<const char*, const char*>>& inks) {
  std::size_t i = 0;
  for (const auto& [code, name] : inks) {
    const std::size_t at = static_cast<std::size_t>(run - 1) * 6 + i++;
    r.inkCodes[at] = code;
    r.inkColourNames[at] = name;
  }
  r.colourCounts[static_cast<std::size_t>(run - 1)] = static_cast<std::int16_t>(inks.size());
}

}  // namespace

// Uses the first of the three counts and quantities and sets the others to 0. `operation` and
// `spoilage` must fit 16 bits.
BinderySlot BinderyStep(int operation, float quantity, int spoilage) {
  BinderySlot s;
  s.stepCounts = {1, 0, 0};
  s.stepQuantities = {quantity, 0, 0};
  s.spoilagePercent = static_cast<std::int16_t>(spoilage);
  s.binderyOperation = static_cast<std::int16_t>(operation);
  return s;
}

namespace {

// Bindery operations of the demo's BINDERY.EST.
constexpr int kFolding = 1, kStitching = 2, kTrimming = 3, kScoring = 7;
// Presses of PRESS.EST.
constexpr int kTwoColour = 2, kFourColour = 3;
constexpr float kQuantity = 5000;

// The plans are built on the first call and live to the end of the program, so the reference stays
// valid. Their values are matched to PartPlan's fields by position: a field put in or moved there
// must be put in or moved in both lists.
const PartPlan& Plan(int part) {
  static const PartPlan cover{
      "COVER 4/1 80# GLOSS",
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
      kTwoColour,
      {4, 2, 0},  // composition and layout of the cover
      2,
      1,
      3,  // three halftones
      {0, 4, 0, 0, 1, 0},
      {{"2D", "CYAN"}, {"3D", "MAGENTA"}, {"4D", "YELLOW"}, {"1D", "BLACK"}},
      {{"1B", "BLACK"}},
      {BinderyStep(kScoring, kQuantity, 1)},
      {OutsideItem{"O", "Y", 185.00f, 0, "COLOUR PROOFS"}}};
  // The inside gives an inventory item and a paper price of 0, where the cover gives a price and
  // item 0. Its second press is 0, since one pass prints both sides.
  static const PartPlan inside{
      "INSIDE 8 PP 70# OFFSET",
      1,
      23,
      35,
      0,
      kSampleInsideStock,
      "70# OFFSET WHITE 23X35",
      2,
      1,
      17.5,
      23,
      kTwoColour,
      0,
      {8, 0, 4},  // eight pages set, paste-ups
      1,
      2,
      8,  // eight line shots
      {1, 0, 0, 1, 0, 0},
      {{"1B", "BLACK"}},
      {{"1B", "BLACK"}},  // the back, in the same pass
      {BinderyStep(kFolding, kQuantity, 2), BinderyStep(kStitching, kQuantity, 1),
       BinderyStep(kTrimming, kQuantity, 1)},
      {}};
  return part == 1 ? cover : inside;
}

// The address line as the estimate start keeps it: the zip at character 26.
std::string CityStateZip(std::string cityState, const std::string& zip) {
  // Pads a short city and state with blanks and cuts a long one, which keeps the zip in its place
  // either way. The parameter is a copy, so the caller's string is untouched.
  cityState.resize(25, ' ');
  return cityState + zip;
}

}  // namespace

// Each record is fetched as a copy, changed and stored back, so a change counts only after its
// Set. Fields not assigned here keep what the block held, which lets a plan go on top of customer
// data already entered.
void ApplyPartPlan(EstimatePartBlock& block, const PartPlan& plan) {
  auto h = block.Get<PartHeaderRecord>();
  h.partDescription = plan.description;
  h.quantity = kQuantity;
  h.finishedWidth = H(8.5);
  h.finishedLength = H(11);
  h.jobClass = plan.jobClass;
  h.stockWidth = Size(plan.stockWidth);
  h.stockLength = Size(plan.stockLength);
  h.unitFactor = 1;
  h.paperPrice = plan.paperPrice;
  h.stockItemNumber = plan.stockItem;
  h.stockDescription = plan.stockDescription;
  h.headerFlag = "A";  // cut with the grain
  h.sheetsPerStockSheet = plan.sheetsPerStockSheet;
  h.copiesPerSheet = plan.copiesPerSheet;
  h.sheetWidth = Size(plan.sheetWidth);
  h.sheetLength = Size(plan.sheetLength);
  h.runEfficiencyPercent = 90;
  h.pressNumber1 = plan.press1;
  h.pressNumber2 = plan.press2;
  block.Set(h);

  auto pre = block.Get<PrepressRecord>();
  pre.typesettingUnits = plan.typesettingUnits;
  // Operation 0 means the part has no camera work; SetCameraWork must not be called with it, as
  // its index would fall before the table.
  if (plan.cameraOperation > 0) {
    SetCameraWork(pre, plan.cameraOperation, plan.cameraSize, 1, plan.cameraCount);
  }
  pre.plateSetCounts = plan.plateSetCounts;
  pre.sidesCode = "  ";
  pre.inkClass1 = " ";
  pre.inkClass2 = " ";
  pre.inkFactor = 1000;
  block.Set(pre);

  auto ink = block.Get<PressInkRecord>();
  SetInks(ink, 1, plan.inks1);
  SetInks(ink, 2, plan.inks2);
  ink.runCode = {"  ", "  "};
  block.Set(ink);

  auto a = block.Get<BinderyRecordA>();
  // Steps fill the slots from the first one on, and slots beyond the plan's last step are left
  // alone. The plan must not have more steps than the record has slots.
  for (std::size_t i = 0; i < plan.bindery.size(); ++i) a.slots[i] = plan.bindery[i];
  block.Set(a);

  auto outside = block.Get<OutsideItemsRecord>();
  for (std::size_t i = 0; i < plan.outside.size(); ++i) outside.items[i] = plan.outside[i];
  block.Set(outside);
}

void ApplySampleJob(EstimatePartBlock& block, int part) {
  // Must come before the header is fetched below: a copy taken earlier would overwrite the plan's
  // header fields when it is stored.
  ApplyPartPlan(block, Plan(part));
  auto h = block.Get<PartHeaderRecord>();
  h.partCount = kSamplePartCount;
  h.jobTitle = "SPRING CATALOGUE 12 PAGES";
  block.Set(h);

  auto b = block.Get<BinderyRecordB>();
  b.estimatorCode = "JR";
  block.Set(b);

  auto ship = block.Get<ShipToRecord>();
  ship.orderNumber = "PO-2291";
  block.Set(ship);

  auto d = block.Get<DescriptionRecord>();
  d.jobDescriptionRest = ", SADDLE STITCHED, 8.5 X 11, COVER 4/1, INSIDE 1/1";
  block.Set(d);
}

// Fills the customer's fields in four records and leaves the others in them alone, so
// ApplySampleJob can follow on the same block without losing them.
void ApplyEstimateCustomer(EstimatePartBlock& block, const DemoCustomer& c, int customerRecord) {
  auto h = block.Get<PartHeaderRecord>();
  h.customerCode = c.code;
  h.customerRecordNumber = static_cast<std::int16_t>(customerRecord);
  // The header keeps the first 20 characters; the bill-to and ship-to records get the whole name.
  h.customerName = c.name.substr(0, 20);
  block.Set(h);
  auto b = block.Get<BinderyRecordB>();
  b.salesmanNumber = static_cast<std::int16_t>(c.salesman);
  block.Set(b);
  auto bill = block.Get<BillToRecord>();
  bill.billToName = c.name;
  bill.billToStreet = c.street;
  bill.billToCityStateZip = CityStateZip(c.cityState, c.zip);
  bill.billToAttention = c.attention;
  // In cents, and negative when the balance is above the credit limit.
  bill.creditAvailable = c.creditLimitCents - c.balanceCents;
  // With another tax code the districts stay as the new block has them.
  if (c.taxCode == "1") {
    for (std::size_t i = 0; i < 3; ++i)
      bill.taxDistricts[i] = static_cast<std::int16_t>(c.taxDistricts[i]);
  }
  bill.billToPhone = c.phone;
  block.Set(bill);
  auto ship = block.Get<ShipToRecord>();
  ship.shipToCode = c.code;
  ship.shipToName = c.name;
  ship.shipToStreet = c.shipStreet;
  ship.shipToCityStateZip = CityStateZip(c.shipCityState, c.shipZip);
  ship.shipToAttention = c.attention;
  ship.shipToPhone = c.phone;
  ship.billToFax = c.fax;
  ship.shipVia = "OUR TRUCK";
  block.Set(ship);
}

DemoFile SamplePassFile(const Date& date, const DemoCustomer& c, int customerRecord) {
  DemoFile f{std::string(kPassFileName), kPartRecordLength, {}};
  for (int part = 1; part <= kPassFileParts; ++part) {
    // A new block for each part, so nothing of one part's plan carries over into the next.
    EstimatePartBlock block = CreateEstimatePartBlock(PartBlockDate(date), 1);
    // The customer data as the estimate start saves it into every slot.
    ApplyEstimateCustomer(block, c, customerRecord);
    auto h = block.Get<PartHeaderRecord>();
    h.status = std::string(1, part_status::kInProgress);
    h.partNumber = 0;
    block.Set(h);
    // Stored before the sample job is applied. That step fetches this record again and changes
    // just the rest of the job description, so the price fields set here remain.
    auto d = block.Get<DescriptionRecord>();
    d.priceType = "C";
    d.fixedPriceAmount = 0;
    d.priceCode = "";
    d.fixedPriceQuantity = 0;
    block.Set(d);

    // Parts beyond the sample's count keep the customer data and the starting values without a
    // plan.
    if (part <= kSamplePartCount) ApplySampleJob(block, part);
    // The records of a part follow one another, and parts follow in order. With r records to a
    // block, part p starts at record (p - 1) * r + 1, so the order of both loops fixes the file's
    // layout.
    for (const auto& rec : block.records()) f.records.emplace_back(rec.begin(), rec.end());
  }
  return f;
}

}  // namespace torvane::standins::demo
