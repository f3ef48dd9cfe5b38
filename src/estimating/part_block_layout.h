// The estimate part block: thirteen 220-byte records per part, the same in
// the pass file, the job file, the history file and (records 1 to 10) the
// quote archive.  Every field of every record kind is declared here once;
// the record types of part_block.h, the dump tool and the tests all read
// these tables.
//
// Units: "hundredths" holds the value times 100; "thousandths-32768" holds
// a size in thousandths of an inch less 32768, so -32768 reads as 0.
#pragma once

#include <array>
#include <cstddef>

#include "platform/record_codec.h"
#include "platform/record_layout.h"

namespace torvane::estimating {

// The fields of each record kind, with its Raw fillers, add up to exactly this length, so widening
// one field means moving or shrinking others.
inline constexpr std::size_t kPartRecordLength = 220;
// Record numbers k run from 1 to this value, while the arrays that hold records and layouts are
// indexed by k - 1.
inline constexpr int kPartRecordKinds = 13;

namespace part_fields {
using namespace layout;
using codec::Join;
using codec::Shifted;
using codec::Strided;
using layout::Float32;

// A label only: the record members keep the stored integer, and FromHundredths and ToHundredths
// convert it. A width of 8.5 is stored as 850.
inline constexpr std::string_view kHundredths = "hundredths";
// 17500 thousandths (17.5 inches) is stored as 17500 - 32768 = -15268. A field of NUL bytes
// therefore does not mean size 0 but 32768 thousandths.
inline constexpr std::string_view kOffsetSize = "thousandths-32768";

// k=1 PartHeaderRecord
namespace header {
// The status tests in part_block.h take this text and look at its first character.
inline constexpr Field kStatus = Text("status", 0, 1);
inline constexpr Field kCustomerCode = Text("customerCode", 1, 9);
inline constexpr Field kCustomerName = Text("customerName", 10, 20);
inline constexpr Field kCustomerRecordNumber = Int16("customerRecordNumber", 30);
inline constexpr Field kJobNumber = Float32("jobNumber", 32);
inline constexpr Field kQuoteNumber = Float32("quoteNumber", 36);
inline constexpr Field kEntryDate = Text("entryDate", 40, 8);
inline constexpr Field kDueDate = Text("dueDate", 48, 8);
inline constexpr Field kCompletionDate = Text("completionDate", 56, 8);
inline constexpr Field kPartDescription = Text("partDescription", 64, 25);
// Offset 89 is odd, and so are many that follow, because the fields are packed without alignment
// gaps. A plain C++ struct laid over the bytes would not match.
inline constexpr Field kQuantity = Float32("quantity", 89);
inline constexpr Field kFinishedWidth = Int16("finishedWidth", 93, 1, kHundredths);
inline constexpr Field kFinishedLength = Int16("finishedLength", 95, 1, kHundredths);
inline constexpr Field kJobClass = Int16("jobClass", 97);
// Six integers in bytes 99 to 110; repeatFactor() reads the second one, at byte 101.
inline constexpr Field kPartSettings = Int16("partSettings", 99, 6);
// The stock and sheet sizes need -32768 for "no size", which is why PartHeaderRecord defaults them
// to kZeroOffsetSize rather than 0.
inline constexpr Field kStockWidth = Int16("stockWidth", 111, 1, kOffsetSize);
inline constexpr Field kStockLength = Int16("stockLength", 113, 1, kOffsetSize);
inline constexpr Field kUnitFactor = Int16("unitFactor", 115);
inline constexpr Field kPaperPrice = Float32("paperPrice", 117);
inline constexpr Field kStockItemNumber = Float32("stockItemNumber", 121);
inline constexpr Field kStockDescription = Text("stockDescription", 125, 25);
inline constexpr Field kHeaderFlag = Text("headerFlag", 150, 1);
inline constexpr Field kSheetsPerStockSheet = Int16("sheetsPerStockSheet", 151);
inline constexpr Field kCopiesPerSheet = Int16("copiesPerSheet", 153);
inline constexpr Field kSheetWidth = Int16("sheetWidth", 155, 1, kOffsetSize);
inline constexpr Field kSheetLength = Int16("sheetLength", 157, 1, kOffsetSize);
inline constexpr Field kRunEfficiencyPercent = Int16("runEfficiencyPercent", 159);
// SlotCostCentre reads the two press numbers for cost slots 12 and 13; 0 means that the slot has
// no press.
inline constexpr Field kPressNumber1 = Int16("pressNumber1", 161);
inline constexpr Field kPressNumber2 = Int16("pressNumber2", 163);
inline constexpr Field kEstimatedPrice = Double("estimatedPrice", 165);
inline constexpr Field kBilledAmount = Double("billedAmount", 173);
inline constexpr Field kDiscountPercent = Int16("discountPercent", 181);
inline constexpr Field kDepositPaid = Double("depositPaid", 183);
inline constexpr Field kPartCount = Int16("partCount", 191);
inline constexpr Field kJobTitle = Text("jobTitle", 193, 25);
// The last two bytes, 218 and 219, complete the 220.
inline constexpr Field kPartNumber = Int16("partNumber", 218);

// This list feeds the layout table, while Get and Set go through PartHeaderRecord::Fields. A new
// field has to be added to both: left out here, it would still be read and written but be absent
// from the layout.
inline constexpr Field kAll[] = {
    kStatus,
    kCustomerCode,
    kCustomerName,
    kCustomerRecordNumber,
    kJobNumber,
    kQuoteNumber,
    kEntryDate,
    kDueDate,
    kCompletionDate,
    kPartDescription,
    kQuantity,
    kFinishedWidth,
    kFinishedLength,
    kJobClass,
    kPartSettings,
    kStockWidth,
    kStockLength,
    kUnitFactor,
    kPaperPrice,
    kStockItemNumber,
    kStockDescription,
    kHeaderFlag,
    kSheetsPerStockSheet,
    kCopiesPerSheet,
    kSheetWidth,
    kSheetLength,
    kRunEfficiencyPercent,
    kPressNumber1,
    kPressNumber2,
    kEstimatedPrice,
    kBilledAmount,
    kDiscountPercent,
    kDepositPaid,
    kPartCount,
    kJobTitle,
    kPartNumber,
};
}  // namespace header

// k=2 PrepressRecord
namespace prepress {
// Arrays with several subscripts are stored flat, the last subscript running fastest. In
// cameraFactors, operation 2 with size 3 is element (2 - 1) x 3 + 2 = 5, at byte 6 + 5 x 2 = 16.
inline constexpr Field kTypesettingUnits = Int16("typesettingUnits", 0, 3);
// [op 1..6][size 1..3] at 6 + (op - 1) x 6 + (size - 1) x 2, in tenths
inline constexpr Field kCameraFactors = Int16("cameraFactors", 6, 18, "tenths");
// camera operations 1-4, each [size 1..3][item 1..6], 36 bytes apiece
inline constexpr Field kCameraWork = Int16("cameraWork", 42, 72);
// The 72 values of cameraWork take 144 bytes from 42, which puts this field at 186. Operation 3,
// size 2, item 4 there is element 2 x 18 + 6 + 3 = 45, at byte 132.
inline constexpr Field kCameraCounts = Int16("cameraCounts", 186, 6, kHundredths);
// [run 1..2][size 1..3]
inline constexpr Field kPlateSetCounts = Int16("plateSetCounts", 198, 6);
inline constexpr Field kExtraPlateSets = Int16("extraPlateSets", 210);
inline constexpr Field kPlateSpeedTenths = Int16("plateSpeedTenths", 212);
// Texts sit between the integers here, and a new part writes blanks to them, since the NUL bytes
// that serve as 0 for a number are not blanks in a text.
inline constexpr Field kSidesCode = Text("sidesCode", 214, 2);
inline constexpr Field kInkClass1 = Text("inkClass1", 216, 1);
inline constexpr Field kInkClass2 = Text("inkClass2", 217, 1);
inline constexpr Field kInkFactor = Int16("inkFactor", 218);

inline constexpr Field kAll[] = {
    kTypesettingUnits, kCameraFactors, kCameraWork, kCameraCounts, kPlateSetCounts, kExtraPlateSets,
    kPlateSpeedTenths, kSidesCode,     kInkClass1,  kInkClass2,    kInkFactor,
};
}  // namespace prepress

// k=3 PressInkRecord
namespace press_ink {
// camera operations 5 and 6, same form as in k=2
inline constexpr Field kCameraWork = Int16("cameraWork56", 0, 36);
// [run 1..2][plate kind 1..4]
inline constexpr Field kPlateKindCounts = Int16("plateKindCounts", 72, 8);
// One value for the whole record, not one per run like the arrays around it.
inline constexpr Field kStripHundredths = Int16("stripHundredths", 88, 1, kHundredths);
// Two texts of two bytes each: the stride equals the text width, so the code of run 1 is at 90 and
// that of run 2 at 92.
inline constexpr Field kRunCode = Strided(Text("runCode", 90, 2), 2, 2);
inline constexpr Field kColourCounts = Int16("colourCounts", 94, 2);
// [run 1..2][ink 1..6]
inline constexpr Field kInkCodes = Strided(Text("inkCodes", 98, 2), 12, 2);
// Names follow the same [run][ink] order as inkCodes, so one index serves both. Run 2, ink 3 is
// element 6 + 2 = 8, at byte 122 + 8 x 8 = 186.
inline constexpr Field kInkColourNames = Strided(Text("inkColourNames", 122, 8), 12, 8);
// PressInkRecord has no member for these bytes, so Set leaves them as they are; the entry lets the
// table cover the record to its end.
inline constexpr Field kUnused218 = Raw("notUsed218", 218, 2);

inline constexpr Field kAll[] = {
    kCameraWork,   kPlateKindCounts, kStripHundredths, kRunCode,
    kColourCounts, kInkCodes,        kInkColourNames,  kUnused218,
};
}  // namespace press_ink

// BinderySlot: 30 bytes, slots 1-7 in k=4 and 8-12 in k=5, both from 0.
struct BinderySlotFieldSet {
  // Each step has a Field of its own, because the element index passed with a Field already
  // selects the slot.
  std::array<Field, 3> stepCounts;
  Field hoursDivisor;
  std::array<Field, 3> stepQuantities;
  Field itemDivisor;
  Field thirdMethodFactor;
  Field spoilagePercent;
  // An operation of 0 marks the slot as empty, and SlotCostCentre then returns 0.
  Field binderyOperation;

  // Lists the fields in byte order. The size 11 counts each step separately (3 + 1 + 3 + 4) and
  // has to change together with the members.
  constexpr std::array<Field, 11> All() const {
    return {stepCounts[0],     stepCounts[1],     stepCounts[2],     hoursDivisor,
            stepQuantities[0], stepQuantities[1], stepQuantities[2], itemDivisor,
            thirdMethodFactor, spoilagePercent,   binderyOperation};
  }
};
// Three counts (6 bytes), a divisor (2), three floats (12), a divisor (2), a float (4) and two
// integers (4) make 30.
inline constexpr std::size_t kBinderySlotLength = 30;
// Describes the first slot and repeats each field every 30 bytes, so binderyOperation of the third
// slot is at 2 x 30 + 28 = 88. The initialisers are matched to the members by position, so their
// order must follow the struct.
constexpr BinderySlotFieldSet BinderySlotFields(std::size_t slots) {
  auto s = [slots](Field f) { return Strided(f, slots, kBinderySlotLength); };
  return {
      {s(Int16("slot.stepCount1", 0)), s(Int16("slot.stepCount2", 2)),
       s(Int16("slot.stepCount3", 4))},
      s(Int16("slot.hoursDivisor", 6, 1, kHundredths)),
      {s(Float32("slot.stepQuantity1", 8)), s(Float32("slot.stepQuantity2", 12)),
       s(Float32("slot.stepQuantity3", 16))},
      s(Int16("slot.itemDivisor", 20)),
      s(Float32("slot.thirdMethodFactor", 22)),
      s(Int16("slot.spoilagePercent", 26)),
      s(Int16("slot.binderyOperation", 28)),
  };
}

// k=4 BinderyRecordA
namespace bindery_a {
// Seven slots fill bytes 0 to 209, so the fields after them start at 210. EstimatePartBlock::Slot
// also uses this number as the boundary between the two bindery records.
inline constexpr int kSlots = 7;
inline constexpr BinderySlotFieldSet kSlot = BinderySlotFields(kSlots);
inline constexpr Field kOvertimePercent = Int16("overtimePercent", 210, 4);
inline constexpr Field kSingleRunFlag = Text("singleRunFlag", 218, 1);
// One filler byte, which BinderyRecordA does not decode.
inline constexpr Field kUnused219 = Raw("notUsed219", 219, 1);
// Slot fields come first, then the tail. Each slot field stands once in the list and carries its
// repetition itself, so the list does not grow with kSlots.
inline constexpr auto kAll =
    Join(kSlot.All(), std::array<Field, 3>{kOvertimePercent, kSingleRunFlag, kUnused219});
}  // namespace bindery_a

// k=5 BinderyRecordB
namespace bindery_b {
// Slots 8 to 12 start again at byte 0 of this record, so slot 8 has index 0 here; five slots end
// at byte 150.
inline constexpr int kSlots = 5;
inline constexpr BinderySlotFieldSet kSlot = BinderySlotFields(kSlots);
// One character per operation flag, flag j at byte 149 + j. OperationFlag takes its upper limit
// from this width, so changing 51 also changes which j it accepts.
inline constexpr Field kOperationFlags = Text("operationFlags", 150, 51);
// Unlike the Raw bytes after it, this field has a member in BinderyRecordB and is therefore
// decoded and written back by Set.
inline constexpr Field kReserved201 = Float32("reserved201", 201);
inline constexpr Field kUnused205 = Raw("notUsed205", 205, 6);
inline constexpr Field kEstimatorCode = Text("estimatorCode", 211, 3);
inline constexpr Field kSalesmanNumber = Int16("salesmanNumber", 214);
// Two integers in bytes 216 to 219, stored as hundredths: 1.25 hours is 125.
inline constexpr Field kExtraRunHours = Int16("extraRunHours", 216, 2, kHundredths);
inline constexpr auto kAll =
    Join(kSlot.All(), std::array<Field, 6>{kOperationFlags, kReserved201, kUnused205,
                                           kEstimatorCode, kSalesmanNumber, kExtraRunHours});
}  // namespace bindery_b

// k=6 BillToRecord
namespace bill_to {
// [mask 1..4][entry 1..6]
inline constexpr Field kMaskCounts = Int16("maskCounts", 0, 24);
inline constexpr Field kBillToName = Text("billToName", 48, 25);
inline constexpr Field kBillToStreet = Text("billToStreet", 73, 25);
inline constexpr Field kBillToCityStateZip = Text("billToCityStateZip", 98, 34);
inline constexpr Field kBillToAttention = Text("billToAttention", 132, 20);
// The value is a double but still scaled: 150.00 is stored as 15000. The record member holds that
// scaled number, unlike fixedPriceAmount in k=9, which carries no unit.
inline constexpr Field kCreditAvailable =
    Double("creditAvailable", 152, 1, "hundredths of the currency unit");
inline constexpr Field kPurchaseOrderNumber = Text("purchaseOrderNumber", 160, 10);
inline constexpr Field kTaxDistricts = Int16("taxDistricts", 170, 3);
inline constexpr Field kCustomerFlagB = Int16("customerFlagB", 176);
// Ten characters, while the phone and fax texts of k=8 have fifteen, so a number copied from there
// may not fit.
inline constexpr Field kBillToPhone = Text("billToPhone", 178, 10);
// Sixteen integers take the last 32 bytes, so this record has no filler.
inline constexpr Field kStrippingCounts = Int16("strippingCounts", 188, 16);

inline constexpr Field kAll[] = {
    kMaskCounts,      kBillToName,      kBillToStreet,        kBillToCityStateZip,
    kBillToAttention, kCreditAvailable, kPurchaseOrderNumber, kTaxDistricts,
    kCustomerFlagB,   kBillToPhone,     kStrippingCounts,
};
}  // namespace bill_to

// k=7 OutsideItemsRecord: seven 30-byte OutsideItem from 0, then the step
// and repeat values.
namespace outside {
// Seven items of 30 bytes end at byte 210, where the step and repeat values begin.
inline constexpr int kItems = 7;
inline constexpr std::size_t kItemLength = 30;
// Offsets are given for the first item. The third item starts at 60, so its itemText occupies
// bytes 70 to 89.
inline constexpr Field kItemClass = Strided(Text("item.itemClass", 0, 1), kItems, kItemLength);
inline constexpr Field kScaleFlag = Strided(Text("item.scaleFlag", 1, 1), kItems, kItemLength);
inline constexpr Field kAmount = Strided(Float32("item.amount", 2), kItems, kItemLength);
inline constexpr Field kSecondAmount =
    Strided(Float32("item.secondAmount", 6), kItems, kItemLength);
inline constexpr Field kItemText = Strided(Text("item.itemText", 10, 20), kItems, kItemLength);
inline constexpr Field kStepRepeatKind = Int16("stepRepeatKind", 210);
inline constexpr Field kStepRepeatSteps = Int16("stepRepeatSteps", 212);
// Two integers, at 214 and 216, followed by the two filler bytes.
inline constexpr Field kStepRepeatPlates = Int16("stepRepeatPlates", 214, 2);
inline constexpr Field kUnused218 = Raw("notUsed218", 218, 2);

inline constexpr Field kAll[] = {
    kItemClass,      kScaleFlag,       kAmount,           kSecondAmount, kItemText,
    kStepRepeatKind, kStepRepeatSteps, kStepRepeatPlates, kUnused218,
};
}  // namespace outside

// k=8 ShipToRecord
namespace ship_to {
// The fields of this record are all texts, which suits its creation as blanks throughout: a new
// part reads as blank texts without any field being set.
inline constexpr Field kShipToCode = Text("shipToCode", 0, 9);
inline constexpr Field kShipToName = Text("shipToName", 9, 25);
inline constexpr Field kShipToStreet = Text("shipToStreet", 34, 25);
inline constexpr Field kShipToCityStateZip = Text("shipToCityStateZip", 59, 34);
inline constexpr Field kShipToAttention = Text("shipToAttention", 93, 20);
inline constexpr Field kShipToPhone = Text("shipToPhone", 113, 15);
inline constexpr Field kShipToFax = Text("shipToFax", 128, 15);
inline constexpr Field kShipVia = Text("shipVia", 143, 15);
inline constexpr Field kBillToFax = Text("billToFax", 158, 15);
inline constexpr Field kOrderNumber = Text("orderNumber", 173, 10);
// The 37 bytes up to the end of the record; a new part holds blanks here, not NUL bytes.
inline constexpr Field kUnused183 = Raw("notUsed183", 183, 37);

inline constexpr Field kAll[] = {
    kShipToCode, kShipToName, kShipToStreet, kShipToCityStateZip, kShipToAttention, kShipToPhone,
    kShipToFax,  kShipVia,    kBillToFax,    kOrderNumber,        kUnused183,
};
}  // namespace ship_to

// k=9 DescriptionRecord
namespace description {
inline constexpr Field kJobDescriptionRest = Text("jobDescriptionRest", 0, 80);
inline constexpr Field kPriceType = Text("priceType", 80, 1);
// A new part has this record filled with blanks, so until a price is set these eight bytes are
// 0x20 each, which is not a stored zero. The same holds for fixedPriceQuantity.
inline constexpr Field kFixedPriceAmount = Double("fixedPriceAmount", 81);
inline constexpr Field kPriceCode = Text("priceCode", 89, 3);
inline constexpr Field kFixedPriceQuantity = Double("fixedPriceQuantity", 92);
// More than half of the record, bytes 100 to 219; Set on a DescriptionRecord keeps them unchanged.
inline constexpr Field kUnused100 = Raw("notUsed100", 100, 120);

inline constexpr Field kAll[] = {
    kJobDescriptionRest, kPriceType, kFixedPriceAmount, kPriceCode, kFixedPriceQuantity, kUnused100,
};
}  // namespace description

// k=10 ReservedRecord: carried whole, no field read.
namespace reserved {
// One field spans the whole record. No record type has kind 10, so its content is reached through
// RecordBytes(10) or records().
inline constexpr Field kAll[] = {Raw("reserved", 0, 220)};
}  // namespace reserved

// HoursSlot (8 bytes) and AmountPair (8 bytes), 25 of them from 0 in
// k=11, k=12 and k=13.
inline constexpr int kCostSlots = 25;
// Twenty-five slots of 8 bytes end at 200, which is where the remaining fields of k=11, k=12 and
// k=13 start.
inline constexpr std::size_t kCostSlotLength = 8;

// Four 16-bit values, estimated before actual and straight before overtime within each pair.
struct HoursSlotFieldSet {
  Field estStraightHours, estOvertimeHours, actualStraightHours, actualOvertimeHours;
  constexpr std::array<Field, 4> All() const {
    return {estStraightHours, estOvertimeHours, actualStraightHours, actualOvertimeHours};
  }
};
// Serves both the 25 cost slots and the single extraHours group, hence the names, start and count
// as parameters. Value i lies 2 x i bytes into the slot: actualStraightHours of slot 12 is at 11 x
// 8 + 4 = 92.
constexpr HoursSlotFieldSet HoursSlotFields(const std::array<std::string_view, 4>& names,
                                            std::size_t offset, std::size_t count) {
  auto s = [&](std::size_t i) {
    return Strided(Int16(names[i], offset + 2 * i, 1, kHundredths), count, kCostSlotLength);
  };
  return {s(0), s(1), s(2), s(3)};
}

struct AmountPairFieldSet {
  Field estimated, actual;
  constexpr std::array<Field, 2> All() const { return {estimated, actual}; }
};
// Shared by k=12 and k=13, whose slots have the same form. The actual amount of slot 14 is at 13 x
// 8 + 4 = 108.
inline constexpr AmountPairFieldSet kAmountPairs{
    Strided(Float32("slot.estimated", 0), kCostSlots, kCostSlotLength),
    Strided(Float32("slot.actual", 4), kCostSlots, kCostSlotLength)};

// k=11 HoursRecord
namespace hours {
inline constexpr HoursSlotFieldSet kSlot =
    HoursSlotFields({"slot.estStraightHours", "slot.estOvertimeHours", "slot.actualStraightHours",
                     "slot.actualOvertimeHours"},
                    0, kCostSlots);
inline constexpr Field kBilledOutsidePrices = Float32("billedOutsidePrices", 200, 3);
// The same four values as a cost slot, present once at bytes 212 to 219. With a count of 1,
// HoursRecord reads it as element 0.
inline constexpr HoursSlotFieldSet kExtraHours =
    HoursSlotFields({"extraHours.estStraightHours", "extraHours.estOvertimeHours",
                     "extraHours.actualStraightHours", "extraHours.actualOvertimeHours"},
                    212, 1);
// The joins are nested to keep byte order: slots, outside prices at 200, extra hours at 212.
inline constexpr auto kAll =
    Join(Join(kSlot.All(), std::array<Field, 1>{kBilledOutsidePrices}), kExtraHours.All());
}  // namespace hours

// k=12 MaterialsRecord
namespace materials {
inline constexpr Field kOutsideClassTotals = Float32("outsideClassTotals", 200, 3);
// MaterialsRecord does not decode these eight bytes, though k=11 and k=13 have fields in the same
// place.
inline constexpr Field kUnused212 = Raw("notRead212", 212, 8);
inline constexpr auto kAll =
    Join(kAmountPairs.All(), std::array<Field, 2>{kOutsideClassTotals, kUnused212});
}  // namespace materials

// k=13 PricesRecord
namespace prices {
inline constexpr Field kActualOutsideMaterials = Float32("actualOutsideMaterials", 200, 3);
inline constexpr Field kBilledQuantity = Float32("billedQuantity", 212);
// Has a member in PricesRecord, so its value is read and written back with the others.
inline constexpr Field kReserved216 = Float32("reserved216", 216);
// The slots take 200 bytes, the three outside amounts 12 and the last two floats 8, which makes
// 220 with no filler.
inline constexpr auto kAll =
    Join(kAmountPairs.All(),
         std::array<Field, 3>{kActualOutsideMaterials, kBilledQuantity, kReserved216});
}  // namespace prices

}  // namespace part_fields

// One layout per record kind, k = 1..13 at index k - 1, named "PASSB.EST/k"
// after the file where the block is made.
inline constexpr layout::Layout kPartBlockLayouts[kPartRecordKinds] = {
    {"PASSB.EST/1", kPartRecordLength, part_fields::header::kAll},
    {"PASSB.EST/2", kPartRecordLength, part_fields::prepress::kAll},
    {"PASSB.EST/3", kPartRecordLength, part_fields::press_ink::kAll},
    {"PASSB.EST/4", kPartRecordLength, part_fields::bindery_a::kAll},
    {"PASSB.EST/5", kPartRecordLength, part_fields::bindery_b::kAll},
    {"PASSB.EST/6", kPartRecordLength, part_fields::bill_to::kAll},
    {"PASSB.EST/7", kPartRecordLength, part_fields::outside::kAll},
    {"PASSB.EST/8", kPartRecordLength, part_fields::ship_to::kAll},
    {"PASSB.EST/9", kPartRecordLength, part_fields::description::kAll},
    {"PASSB.EST/10", kPartRecordLength, part_fields::reserved::kAll},
    {"PASSB.EST/11", kPartRecordLength, part_fields::hours::kAll},
    {"PASSB.EST/12", kPartRecordLength, part_fields::materials::kAll},
    {"PASSB.EST/13", kPartRecordLength, part_fields::prices::kAll},
};

}  // namespace torvane::estimating
