// The estimate part block as record types.  One type per record kind, each
// member in its stored form (texts padded as stored, hundredths and offset
// sizes as the stored integers; the helpers below convert).  A block keeps
// its thirteen records as raw bytes and decodes or encodes one kind at a
// time, so changing a field rewrites only that field's bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "estimating/part_block_layout.h"
#include "platform/record_codec.h"
#include "platform/run_error.h"

namespace torvane::estimating {

// ---- stored units ----

// A hundredths field's value (hours, inches, percentages).
inline double FromHundredths(std::int16_t stored) { return stored / 100.0; }
// The stored integer for a value; error 6 when it does not fit.
std::int16_t ToHundredths(double value, Location where = Location::Here());
// An offset size's value in thousandths of an inch (the stored -32768 is 0).
inline double OffsetSizeThousandths(std::int16_t stored) { return stored + 32768.0; }
// The stored integer for a size in thousandths (0 to 65535); error 6 outside.
std::int16_t ToOffsetSize(double thousandths, Location where = Location::Here());
inline constexpr std::int16_t kZeroOffsetSize = -32768;

// ---- record kinds ----

struct PartHeaderRecord {
  static constexpr int kKind = 1;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::string status;
  std::string customerCode;
  std::string customerName;
  std::int16_t customerRecordNumber = 0;
  float jobNumber = 0;
  float quoteNumber = 0;
  std::string entryDate;
  std::string dueDate;
  std::string completionDate;
  std::string partDescription;
  float quantity = 0;
  std::int16_t finishedWidth = 0;   // hundredths
  std::int16_t finishedLength = 0;  // hundredths
  std::int16_t jobClass = 0;
  std::array<std::int16_t, 6> partSettings{};  // [1] is the repeatFactor
  std::int16_t stockWidth = kZeroOffsetSize;   // offset size
  std::int16_t stockLength = kZeroOffsetSize;  // offset size
  std::int16_t unitFactor = 0;
  float paperPrice = 0;
  float stockItemNumber = 0;
  std::string stockDescription;
  std::string headerFlag;
  std::int16_t sheetsPerStockSheet = 0;
  std::int16_t copiesPerSheet = 0;
  std::int16_t sheetWidth = kZeroOffsetSize;   // offset size
  std::int16_t sheetLength = kZeroOffsetSize;  // offset size
  std::int16_t runEfficiencyPercent = 0;
  std::int16_t pressNumber1 = 0;
  std::int16_t pressNumber2 = 0;
  double estimatedPrice = 0;
  double billedAmount = 0;
  std::int16_t discountPercent = 0;
  double depositPaid = 0;
  std::int16_t partCount = 0;
  std::string jobTitle;
  std::int16_t partNumber = 0;

  std::int16_t repeatFactor() const { return partSettings[1]; }

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::header;
    v(f::kStatus, r.status);
    v(f::kCustomerCode, r.customerCode);
    v(f::kCustomerName, r.customerName);
    v(f::kCustomerRecordNumber, r.customerRecordNumber);
    v(f::kJobNumber, r.jobNumber);
    v(f::kQuoteNumber, r.quoteNumber);
    v(f::kEntryDate, r.entryDate);
    v(f::kDueDate, r.dueDate);
    v(f::kCompletionDate, r.completionDate);
    v(f::kPartDescription, r.partDescription);
    v(f::kQuantity, r.quantity);
    v(f::kFinishedWidth, r.finishedWidth);
    v(f::kFinishedLength, r.finishedLength);
    v(f::kJobClass, r.jobClass);
    v(f::kPartSettings, r.partSettings);
    v(f::kStockWidth, r.stockWidth);
    v(f::kStockLength, r.stockLength);
    v(f::kUnitFactor, r.unitFactor);
    v(f::kPaperPrice, r.paperPrice);
    v(f::kStockItemNumber, r.stockItemNumber);
    v(f::kStockDescription, r.stockDescription);
    v(f::kHeaderFlag, r.headerFlag);
    v(f::kSheetsPerStockSheet, r.sheetsPerStockSheet);
    v(f::kCopiesPerSheet, r.copiesPerSheet);
    v(f::kSheetWidth, r.sheetWidth);
    v(f::kSheetLength, r.sheetLength);
    v(f::kRunEfficiencyPercent, r.runEfficiencyPercent);
    v(f::kPressNumber1, r.pressNumber1);
    v(f::kPressNumber2, r.pressNumber2);
    v(f::kEstimatedPrice, r.estimatedPrice);
    v(f::kBilledAmount, r.billedAmount);
    v(f::kDiscountPercent, r.discountPercent);
    v(f::kDepositPaid, r.depositPaid);
    v(f::kPartCount, r.partCount);
    v(f::kJobTitle, r.jobTitle);
    v(f::kPartNumber, r.partNumber);
  }
};

struct PrepressRecord {
  static constexpr int kKind = 2;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<std::int16_t, 3> typesettingUnits{};
  std::array<std::int16_t, 18> cameraFactors{};  // [op][size], tenths
  std::array<std::int16_t, 72> cameraWork{};     // operations 1-4, [op][size][item]
  std::array<std::int16_t, 6> cameraCounts{};    // hundredths
  std::array<std::int16_t, 6> plateSetCounts{};  // [run][size]
  std::int16_t extraPlateSets = 0;
  std::int16_t plateSpeedTenths = 0;
  std::string sidesCode;
  std::string inkClass1;
  std::string inkClass2;
  std::int16_t inkFactor = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::prepress;
    v(f::kTypesettingUnits, r.typesettingUnits);
    v(f::kCameraFactors, r.cameraFactors);
    v(f::kCameraWork, r.cameraWork);
    v(f::kCameraCounts, r.cameraCounts);
    v(f::kPlateSetCounts, r.plateSetCounts);
    v(f::kExtraPlateSets, r.extraPlateSets);
    v(f::kPlateSpeedTenths, r.plateSpeedTenths);
    v(f::kSidesCode, r.sidesCode);
    v(f::kInkClass1, r.inkClass1);
    v(f::kInkClass2, r.inkClass2);
    v(f::kInkFactor, r.inkFactor);
  }
};

struct PressInkRecord {
  static constexpr int kKind = 3;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<std::int16_t, 36> cameraWork{};      // operations 5-6
  std::array<std::int16_t, 8> plateKindCounts{};  // [run][kind]
  std::int16_t stripHundredths = 0;
  std::array<std::string, 2> runCode;
  std::array<std::int16_t, 2> colourCounts{};
  std::array<std::string, 12> inkCodes;        // [run][ink]
  std::array<std::string, 12> inkColourNames;  // [run][ink]

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::press_ink;
    v(f::kCameraWork, r.cameraWork);
    v(f::kPlateKindCounts, r.plateKindCounts);
    v(f::kStripHundredths, r.stripHundredths);
    v(f::kRunCode, r.runCode);
    v(f::kColourCounts, r.colourCounts);
    v(f::kInkCodes, r.inkCodes);
    v(f::kInkColourNames, r.inkColourNames);
  }
};

struct BinderySlot {
  std::array<std::int16_t, 3> stepCounts{};
  std::int16_t hoursDivisor = 0;  // hundredths
  std::array<float, 3> stepQuantities{};
  std::int16_t itemDivisor = 0;
  float thirdMethodFactor = 0;
  std::int16_t spoilagePercent = 0;
  std::int16_t binderyOperation = 0;  // 0 = empty slot

  // Element `i` of the slot fields `f`.
  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v, const part_fields::BinderySlotFieldSet& f, std::size_t i) {
    for (std::size_t j = 0; j < 3; ++j) v(f.stepCounts[j], s.stepCounts[j], i);
    v(f.hoursDivisor, s.hoursDivisor, i);
    for (std::size_t j = 0; j < 3; ++j) v(f.stepQuantities[j], s.stepQuantities[j], i);
    v(f.itemDivisor, s.itemDivisor, i);
    v(f.thirdMethodFactor, s.thirdMethodFactor, i);
    v(f.spoilagePercent, s.spoilagePercent, i);
    v(f.binderyOperation, s.binderyOperation, i);
  }
};

struct BinderyRecordA {
  static constexpr int kKind = 4;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<BinderySlot, part_fields::bindery_a::kSlots> slots{};  // slots 1-7
  std::array<std::int16_t, 4> overtimePercent{};
  std::string singleRunFlag;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::bindery_a;
    for (std::size_t i = 0; i < r.slots.size(); ++i)
      BinderySlot::Fields(r.slots[i], v, f::kSlot, i);
    v(f::kOvertimePercent, r.overtimePercent);
    v(f::kSingleRunFlag, r.singleRunFlag);
  }
};

struct BinderyRecordB {
  static constexpr int kKind = 5;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<BinderySlot, part_fields::bindery_b::kSlots> slots{};  // slots 8-12
  std::string operationFlags;
  float reserved201 = 0;
  std::string estimatorCode;
  std::int16_t salesmanNumber = 0;
  std::array<std::int16_t, 2> extraRunHours{};  // hundredths

  // Flag digit j (1..51, else error 9): a blank or any non-digit is 0.
  int OperationFlag(int j, Location where = Location::Here()) const;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::bindery_b;
    for (std::size_t i = 0; i < r.slots.size(); ++i)
      BinderySlot::Fields(r.slots[i], v, f::kSlot, i);
    v(f::kOperationFlags, r.operationFlags);
    v(f::kReserved201, r.reserved201);
    v(f::kEstimatorCode, r.estimatorCode);
    v(f::kSalesmanNumber, r.salesmanNumber);
    v(f::kExtraRunHours, r.extraRunHours);
  }
};

struct BillToRecord {
  static constexpr int kKind = 6;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<std::int16_t, 24> maskCounts{};  // [mask][entry]
  std::string billToName;
  std::string billToStreet;
  std::string billToCityStateZip;
  std::string billToAttention;
  double creditAvailable = 0;
  std::string purchaseOrderNumber;
  std::array<std::int16_t, 3> taxDistricts{};
  std::int16_t customerFlagB = 0;
  std::string billToPhone;
  std::array<std::int16_t, 16> strippingCounts{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::bill_to;
    v(f::kMaskCounts, r.maskCounts);
    v(f::kBillToName, r.billToName);
    v(f::kBillToStreet, r.billToStreet);
    v(f::kBillToCityStateZip, r.billToCityStateZip);
    v(f::kBillToAttention, r.billToAttention);
    v(f::kCreditAvailable, r.creditAvailable);
    v(f::kPurchaseOrderNumber, r.purchaseOrderNumber);
    v(f::kTaxDistricts, r.taxDistricts);
    v(f::kCustomerFlagB, r.customerFlagB);
    v(f::kBillToPhone, r.billToPhone);
    v(f::kStrippingCounts, r.strippingCounts);
  }
};

struct OutsideItem {
  std::string itemClass;  // "O", "E" or "D"
  std::string scaleFlag;
  float amount = 0;
  float secondAmount = 0;
  std::string itemText;
};

struct OutsideItemsRecord {
  static constexpr int kKind = 7;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<OutsideItem, part_fields::outside::kItems> items;
  std::int16_t stepRepeatKind = 0;
  std::int16_t stepRepeatSteps = 0;
  std::array<std::int16_t, 2> stepRepeatPlates{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::outside;
    for (std::size_t i = 0; i < r.items.size(); ++i) {
      v(f::kItemClass, r.items[i].itemClass, i);
      v(f::kScaleFlag, r.items[i].scaleFlag, i);
      v(f::kAmount, r.items[i].amount, i);
      v(f::kSecondAmount, r.items[i].secondAmount, i);
      v(f::kItemText, r.items[i].itemText, i);
    }
    v(f::kStepRepeatKind, r.stepRepeatKind);
    v(f::kStepRepeatSteps, r.stepRepeatSteps);
    v(f::kStepRepeatPlates, r.stepRepeatPlates);
  }
};

struct ShipToRecord {
  static constexpr int kKind = 8;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::string shipToCode;
  std::string shipToName;
  std::string shipToStreet;
  std::string shipToCityStateZip;
  std::string shipToAttention;
  std::string shipToPhone;
  std::string shipToFax;
  std::string shipVia;
  std::string billToFax;
  std::string orderNumber;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::ship_to;
    v(f::kShipToCode, r.shipToCode);
    v(f::kShipToName, r.shipToName);
    v(f::kShipToStreet, r.shipToStreet);
    v(f::kShipToCityStateZip, r.shipToCityStateZip);
    v(f::kShipToAttention, r.shipToAttention);
    v(f::kShipToPhone, r.shipToPhone);
    v(f::kShipToFax, r.shipToFax);
    v(f::kShipVia, r.shipVia);
    v(f::kBillToFax, r.billToFax);
    v(f::kOrderNumber, r.orderNumber);
  }
};

struct DescriptionRecord {
  static constexpr int kKind = 9;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::string jobDescriptionRest;
  std::string priceType;  // "F" = fixed price
  double fixedPriceAmount = 0;
  std::string priceCode;
  double fixedPriceQuantity = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::description;
    v(f::kJobDescriptionRest, r.jobDescriptionRest);
    v(f::kPriceType, r.priceType);
    v(f::kFixedPriceAmount, r.fixedPriceAmount);
    v(f::kPriceCode, r.priceCode);
    v(f::kFixedPriceQuantity, r.fixedPriceQuantity);
  }
};

struct HoursSlot {
  std::int16_t estStraightHours = 0;  // all four in hundredths
  std::int16_t estOvertimeHours = 0;
  std::int16_t actualStraightHours = 0;
  std::int16_t actualOvertimeHours = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v, const part_fields::HoursSlotFieldSet& f, std::size_t i) {
    v(f.estStraightHours, s.estStraightHours, i);
    v(f.estOvertimeHours, s.estOvertimeHours, i);
    v(f.actualStraightHours, s.actualStraightHours, i);
    v(f.actualOvertimeHours, s.actualOvertimeHours, i);
  }
};

struct AmountPair {
  float estimated = 0;
  float actual = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& s, Visit& v, std::size_t i) {
    v(part_fields::kAmountPairs.estimated, s.estimated, i);
    v(part_fields::kAmountPairs.actual, s.actual, i);
  }
};

struct HoursRecord {
  static constexpr int kKind = 11;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<HoursSlot, part_fields::kCostSlots> slots{};
  std::array<float, 3> billedOutsidePrices{};  // classes "O", "E", "D"
  HoursSlot extraHours;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::hours;
    for (std::size_t i = 0; i < r.slots.size(); ++i) HoursSlot::Fields(r.slots[i], v, f::kSlot, i);
    v(f::kBilledOutsidePrices, r.billedOutsidePrices);
    HoursSlot::Fields(r.extraHours, v, f::kExtraHours, 0);
  }
};

struct MaterialsRecord {
  static constexpr int kKind = 12;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<AmountPair, part_fields::kCostSlots> slots{};
  std::array<float, 3> outsideClassTotals{};

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    for (std::size_t i = 0; i < r.slots.size(); ++i) AmountPair::Fields(r.slots[i], v, i);
    v(part_fields::materials::kOutsideClassTotals, r.outsideClassTotals);
  }
};

struct PricesRecord {
  static constexpr int kKind = 13;
  static constexpr std::size_t kLength = kPartRecordLength;

  std::array<AmountPair, part_fields::kCostSlots> slots{};
  std::array<float, 3> actualOutsideMaterials{};
  float billedQuantity = 0;
  float reserved216 = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& r, Visit& v) {
    namespace f = part_fields::prices;
    for (std::size_t i = 0; i < r.slots.size(); ++i) AmountPair::Fields(r.slots[i], v, i);
    v(f::kActualOutsideMaterials, r.actualOutsideMaterials);
    v(f::kBilledQuantity, r.billedQuantity);
    v(f::kReserved216, r.reserved216);
  }
};

// ---- the block ----

class EstimatePartBlock {
 public:
  using Record = std::array<std::uint8_t, kPartRecordLength>;

  EstimatePartBlock() = default;  // thirteen records of NUL bytes

  // Record k (1..13; else error 9).
  layout::Bytes RecordBytes(int k, Location where = Location::Here());
  layout::ConstBytes RecordBytes(int k, Location where = Location::Here()) const;

  template <typename R>
  R Get() const {
    return codec::Decode<R>(records_[R::kKind - 1]);
  }
  // Writes R's fields into its record; bytes outside them stay as they are.
  template <typename R>
  void Set(const R& r) {
    codec::Encode(r, records_[R::kKind - 1]);
  }

  // Bindery slot s (1..12; else error 9): 1-7 in k=4, 8-12 in k=5.
  BinderySlot Slot(int s, Location where = Location::Here()) const;

  const std::array<Record, kPartRecordKinds>& records() const { return records_; }

 private:
  std::array<Record, kPartRecordKinds> records_{};
};

// A new part as the estimate start creates it: every creation value, today
// (eight characters, MM-DD-YY) as the entry date, `partCount` as the part
// count and partSettings 1, 1, 1, 1, 0, 0.
EstimatePartBlock CreateEstimatePartBlock(std::string_view today, std::int16_t partCount);

// ---- status ----

namespace part_status {
inline constexpr char kInProgress = '*';
inline constexpr char kSetOutside = 'R';
inline constexpr char kSaved = 'B';
inline constexpr char kHeld = 'H';
inline constexpr char kScheduled = 'S';
inline constexpr char kBilled = 'C';
inline constexpr char kNotBilled = 'I';
}  // namespace part_status

// "*", "R" or "B": the start program counts an estimate as present.
bool IsEstimatePresent(std::string_view status);
// "*", "H", "B" or "S": costing treats the part as an open job.
bool IsOpenJob(std::string_view status);
// Blank or a byte below the blank (NUL-filled): the history listing skips it.
bool IsEmptyStatus(std::string_view status);

// ---- cost centres ----

namespace cost_centre {
inline constexpr int kTypesetting = 1;
inline constexpr int kLayouts = 2;
inline constexpr int kPasteups = 3;
inline constexpr int kStripping = 10;
inline constexpr int kPlates = 11;
inline constexpr int kCount = 45;
inline constexpr int kCameraOperations = 6;
inline constexpr int kPresses = 10;
inline constexpr int kBinderyOperations = 24;
}  // namespace cost_centre

// Cost centre of camera operation 1..6 (4..9), press 1..10 (12..21) and
// bindery operation 1..24 (22..45); any other number is error 9, so that a
// bad number from a file never lands on another centre.
int CameraCostCentre(int operation, Location where = Location::Here());
int PressCostCentre(int press, Location where = Location::Here());
int BinderyCostCentre(int operation, Location where = Location::Here());

// The cost centre of slot 1..25 of k=11, k=12 and k=13 (slot outside is
// error 9): 1-11 themselves, 12 and 13 the presses of runs 1 and 2, 14-25
// the operations of bindery slots 1-12.  0 when the slot's press number or
// bindery operation is 0 (nothing in the slot); a number beyond its range
// is error 9.
int SlotCostCentre(const EstimatePartBlock& block, int slot, Location where = Location::Here());

// Part p of job n as the ticket and the schedule reports show it:
// n + (p - 1) / 10.
double PartQualifiedJobNumber(double jobNumber, int partNumber);

}  // namespace torvane::estimating
