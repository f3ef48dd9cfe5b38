// Twelve jobs, 23 parts.  Customer 1 has seven of them (23911-23917),
// 23911 is the three-part job.  The open parts carry time cards below, at
// and above their estimates; the closed ones ("C" billed, "I" not billed)
// carry everything ACTBIL leaves: actual hours with overtime, materials,
// the actual outside work, extra charges and delivery, a completion date
// and the billed amount.  Every hour figure is a whole number of
// hundredths, as the time cards post them.
#include "standins/demo_costed_jobs.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "estimating/pass_file.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;

// How a part's actual hours stand against its estimate.
enum class Actual { kNone, kBelow, kAt, kAbove, kClosed };

struct CostedPart {
  int job;  // offset from kFirstCostedJob
  int part, parts;
  char status;
  int customer;  // index among the customers with a code
  const char* description;
  const char* title;
  double size;  // scales the hours and material
  Actual actual;
  int press1, press2;
  std::array<int, 3> bindery;  // operations of bindery slots 1-3 (0 empty)
  bool extraHours = false;
  bool negativeEstimate = false;
  bool outsideItems = false;
  bool billedZero = false;
};

constexpr CostedPart kParts[] = {
    {0,
     1,
     3,
     'B',
     0,
     "ANNUAL REPORT COVER",
     "ANNUAL REPORT 2026",
     1.0,
     Actual::kBelow,
     2,
     0,
     {1, 3, 0}},
    {0,
     2,
     3,
     '*',
     0,
     "ANNUAL REPORT INSIDE",
     "ANNUAL REPORT 2026",
     2.0,
     Actual::kAt,
     3,
     0,
     {1, 2, 3}},
    {0,
     3,
     3,
     '*',
     0,
     "ANNUAL REPORT INSERT",
     "ANNUAL REPORT 2026",
     0.5,
     Actual::kAbove,
     1,
     0,
     {4, 0, 0}},
    {1,
     1,
     1,
     'C',
     0,
     "PRODUCT SHEETS",
     "SPRING PRODUCT LINE",
     1.2,
     Actual::kClosed,
     3,
     3,
     {4, 0, 0}},
    {2, 1, 2, 'C', 0, "PRICE LIST", "DEALER PRICE LIST", 0.8, Actual::kClosed, 2, 0, {1, 1, 0}},
    {2,
     2,
     2,
     'C',
     0,
     "PRICE LIST ORDER FORM",
     "DEALER PRICE LIST",
     0.4,
     Actual::kClosed,
     1,
     0,
     {4, 5, 0}},
    {3,
     1,
     1,
     'I',
     0,
     "SAMPLE LABELS",
     "TRADE SHOW SAMPLES",
     0.3,
     Actual::kClosed,
     1,
     0,
     {4, 0, 0},
     false,
     false,
     false,
     true},
    {4,
     1,
     2,
     'B',
     0,
     "CATALOGUE COVER",
     "FALL CATALOGUE",
     1.0,
     Actual::kBelow,
     3,
     0,
     {3, 0, 0},
     true},
    {4, 2, 2, '*', 0, "CATALOGUE INSIDE", "FALL CATALOGUE", 2.5, Actual::kNone, 3, 0, {1, 2, 3}},
    {5,
     1,
     2,
     'C',
     0,
     "EVENT PROGRAM",
     "GALA EVENING",
     1.0,
     Actual::kClosed,
     2,
     0,
     {1, 2, 0},
     false,
     false,
     true},
    {5, 2, 2, 'C', 0, "EVENT TICKETS", "GALA EVENING", 0.4, Actual::kClosed, 1, 0, {10, 4, 0}},
    {6,
     1,
     2,
     'B',
     0,
     "WINDOW POSTERS",
     "HOLIDAY SALE",
     0.6,
     Actual::kAbove,
     3,
     0,
     {3, 0, 0},
     false,
     true},
    {6, 2, 2, '*', 0, "COUNTER CARDS", "HOLIDAY SALE", 0.4, Actual::kBelow, 2, 0, {7, 4, 0}},
    {7, 1, 2, 'B', 1, "NEWSLETTER", "WINTER NEWSLETTER", 1.5, Actual::kBelow, 2, 0, {1, 0, 0}},
    {7,
     2,
     2,
     '*',
     1,
     "NEWSLETTER INSERT",
     "WINTER NEWSLETTER",
     0.5,
     Actual::kNone,
     1,
     0,
     {1, 0, 0}},
    {8, 1, 2, 'B', 3, "MENUS", "NEW YEAR MENU", 0.7, Actual::kAt, 2, 0, {3, 8, 0}},
    {8, 2, 2, '*', 3, "TABLE TENTS", "NEW YEAR MENU", 0.3, Actual::kBelow, 1, 0, {7, 1, 0}},
    {9, 1, 2, 'I', 4, "LETTERHEAD", "STATIONERY REORDER", 0.5, Actual::kClosed, 1, 0, {0, 0, 0}},
    {9, 2, 2, 'I', 4, "#10 ENVELOPES", "STATIONERY REORDER", 0.5, Actual::kClosed, 1, 0, {0, 0, 0}},
    {10, 1, 2, 'B', 1, "FORMS 3-PART", "ORDER FORMS", 0.9, Actual::kAbove, 1, 0, {9, 6, 10}},
    {10, 2, 2, '*', 1, "FORMS 2-PART", "ORDER FORMS", 0.6, Actual::kBelow, 1, 0, {9, 6, 0}},
    {11, 1, 2, 'C', 5, "BROCHURE", "TOURISM BROCHURE", 1.3, Actual::kClosed, 3, 0, {1, 2, 0}},
    {11, 2, 2, 'C', 5, "RACK CARDS", "TOURISM BROCHURE", 0.6, Actual::kClosed, 2, 0, {3, 0, 0}},
};

// Estimated straight-time hours of slots 1-11 for a part of size 1:
// typesetting, layouts, pasteups, camera operation 1, stripping, plates.
constexpr std::array<double, 11> kPrepressHours = {1.5, 0.75, 0.5, 0.75, 0, 0, 0, 0, 0, 1.25, 0.5};
constexpr double kPressHours = 3.0;    // a press run, size 1
constexpr double kBinderyHours = 1.0;  // a bindery step, size 1

std::int16_t H(double hours) { return estimating::ToHundredths(hours); }

std::string DateFrom(const Date& date, std::int64_t days) {
  return PartBlockDate(CivilFromDays(DaysFromCivil(date) + days));
}

// The actual hours against an estimate of `est` hundredths.  An open
// part's slots take turns from its own case: below, at, then above the
// estimate, so that each open part has centres left to schedule and
// centres with nothing left.
std::int16_t ActualOf(std::int16_t est, Actual a, int salt) {
  const double e = est;
  if (a == Actual::kNone) return 0;
  if (a == Actual::kClosed)
    return static_cast<std::int16_t>(std::lround(e * (0.85 + 0.05 * (salt % 6))));
  switch ((static_cast<int>(a) - static_cast<int>(Actual::kBelow) + salt) % 3) {
    case 0:
      return static_cast<std::int16_t>(std::lround(e * 0.4));
    case 1:
      return est;
    default:
      return static_cast<std::int16_t>(std::lround(e * 1.3));
  }
}

void SetSlot(HoursSlot& s, double estStraight, double estOvertime, Actual a, int salt) {
  s.estStraightHours = H(estStraight);
  s.estOvertimeHours = H(estOvertime);
  s.actualStraightHours = ActualOf(s.estStraightHours, a, salt);
  // Overtime is worked on the closed jobs, a quarter hour over on some.
  s.actualOvertimeHours =
      a == Actual::kClosed
          ? static_cast<std::int16_t>(s.estOvertimeHours + (salt % 3 == 0 ? H(0.25) : 0))
          : ActualOf(s.estOvertimeHours, a, salt);
}

// A customer with a code and its record in CUSTOMER.REC.
struct Listed {
  const DemoCustomer* customer;
  int record;
};

EstimatePartBlock CostedBlock(const Date& date, const std::vector<Listed>& listed,
                              const CostedPart& p, int index) {
  const Listed& l = listed.at(static_cast<std::size_t>(p.customer) % listed.size());
  const DemoCustomer& c = *l.customer;
  const bool closed = p.actual == Actual::kClosed;
  EstimatePartBlock block =
      CreateEstimatePartBlock(DateFrom(date, -40 + p.job), static_cast<std::int16_t>(p.parts));

  // ---- k=4, k=5: the bindery steps and the flag digits ----
  auto a = block.Get<BinderyRecordA>();
  for (std::size_t s = 0; s < p.bindery.size(); ++s) {
    a.slots[s].binderyOperation = static_cast<std::int16_t>(p.bindery[s]);
    if (p.bindery[s] != 0) a.slots[s].stepCounts[0] = 1;
  }
  block.Set(a);
  auto b = block.Get<BinderyRecordB>();
  b.operationFlags = std::string(51, '0');
  if (p.outsideItems) b.operationFlags[38] = '1';  // flag 39: item 2 is not multiplied
  block.Set(b);

  // ---- k=7: outside work, extra charges and delivery ----
  const double q = p.outsideItems ? 2 : 1;  // the quantity multiplier
  if (p.outsideItems) {
    auto o = block.Get<OutsideItemsRecord>();
    o.items[0] = {"O", " ", 85.00f, 0, "FOIL STAMPING"};
    o.items[1] = {"E", " ", 40.00f, 0, "RUSH CHARGE"};
    o.items[2] = {"D", " ", 25.50f, 0, "DELIVERY TO HALL"};
    block.Set(o);
  }

  // ---- k=11: the hours ----
  auto hours = block.Get<HoursRecord>();
  for (std::size_t i = 0; i < kPrepressHours.size(); ++i) {
    if (kPrepressHours[i] == 0) continue;
    SetSlot(hours.slots[i], kPrepressHours[i] * p.size, 0, p.actual, index + static_cast<int>(i));
  }
  if (p.negativeEstimate) {
    // A correction entered on the estimate: the pasteups taken back.
    hours.slots[2].estStraightHours = H(-0.5);
    hours.slots[2].actualStraightHours = H(0.25);
  }
  SetSlot(hours.slots[11], kPressHours * p.size, 0.5 * p.size, p.actual, index + 11);
  if (p.press2 != 0) SetSlot(hours.slots[12], kPressHours * p.size * 0.5, 0, p.actual, index + 12);
  for (std::size_t s = 0; s < p.bindery.size(); ++s) {
    if (p.bindery[s] == 0) continue;
    SetSlot(hours.slots[13 + s], kBinderyHours * p.size * (1 + 0.25 * static_cast<double>(s)), 0,
            p.actual, index + 13 + static_cast<int>(s));
  }
  if (p.extraHours) SetSlot(hours.extraHours, 0.75, 0.25, p.actual, index);
  block.Set(hours);

  // ---- k=12 and k=13: material, and what was spent outside ----
  auto materials = block.Get<MaterialsRecord>();
  const double paper = 140 * p.size;
  materials.slots[11].estimated = static_cast<float>(paper);
  if (p.press2 != 0) materials.slots[12].estimated = static_cast<float>(paper * 0.5);
  materials.slots[10].estimated = static_cast<float>(18 * (p.press2 != 0 ? 2 : 1));
  if (closed) {
    materials.slots[11].actual = static_cast<float>(paper * (1 + 0.04 * (index % 3)));
    materials.slots[12].actual = materials.slots[12].estimated;
    materials.slots[10].actual = materials.slots[10].estimated;
  }
  block.Set(materials);
  if (closed) {
    auto prices = block.Get<PricesRecord>();
    if (p.outsideItems) prices.actualOutsideMaterials = {180.00f, 40.00f, 31.75f};
    block.Set(prices);
  }

  // ---- k=1: the header ----
  auto h = block.Get<PartHeaderRecord>();
  h.status = std::string(1, p.status);
  h.customerCode = c.code;
  h.customerName = c.name.substr(0, 20);
  h.customerRecordNumber = static_cast<std::int16_t>(l.record);
  h.jobNumber = kFirstCostedJob + static_cast<float>(p.job);
  h.dueDate = DateFrom(date, closed ? -10 + p.job : 5 + 3 * p.job);
  if (closed) h.completionDate = DateFrom(date, -12 + p.job);
  h.partDescription = p.description;
  h.jobTitle = p.title;
  h.quantity = static_cast<float>(1000 * std::ceil(p.size * 4));
  h.jobClass = 1;
  h.partSettings[2] = static_cast<std::int16_t>(q);
  h.pressNumber1 = static_cast<std::int16_t>(p.press1);
  h.pressNumber2 = static_cast<std::int16_t>(p.press2);
  h.estimatedPrice = std::floor(420 * p.size * 100 + 0.5) / 100 + 35;
  if (closed && !p.billedZero) h.billedAmount = h.estimatedPrice + (index % 2 == 0 ? 15 : -10);
  h.partCount = static_cast<std::int16_t>(p.parts);
  h.partNumber = static_cast<std::int16_t>(p.part);
  block.Set(h);
  return block;
}

}  // namespace

std::vector<EstimatePartBlock> DemoCostedJobParts(const Date& date,
                                                  const std::vector<DemoCustomer>& customers) {
  std::vector<Listed> listed;
  for (std::size_t i = 0; i < customers.size(); ++i) {
    if (!customers[i].code.empty()) listed.push_back({&customers[i], static_cast<int>(i) + 2});
  }
  if (listed.size() <= kSevenJobCustomerIndex) throw DemoError("the costed jobs need customers");
  std::vector<EstimatePartBlock> parts;
  int index = 0;
  for (const CostedPart& p : kParts) parts.push_back(CostedBlock(date, listed, p, index++));
  return parts;
}

}  // namespace torvane::standins::demo
