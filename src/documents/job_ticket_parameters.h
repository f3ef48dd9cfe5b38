// JobTicketParameters: JOB's extension of the shared block (positions 124
// to 1249).  The program that starts JOB fills it with the ticket options,
// the per-part figures the estimate does not hold and copies of the rate
// files; JOB writes back only the part quantities, the quantity ratios and
// the price type of a part whose price it computes.
//
// A table indexed by part holds part p (1..3) at element p; element 0 is
// never used.  The positions are fixed by the program that fills the block,
// so they are declared here once and nowhere else.  Positions the table
// does not name carry nothing JOB reads; they are listed as unused so the
// table accounts for every byte of the extension.
#pragma once

#include <cstddef>

#include "documents/extension_index.h"
#include "estimating/estimate_results.h"
#include "platform/record_layout.h"
#include "shared/shared_block.h"

namespace torvane::documents {

inline constexpr std::size_t kJobTicketParametersLength = 1250;

namespace jobparams {
using layout::Double;
using layout::Float32;
using layout::Int16;

// Elements 1..6: the outside-item markups of OUT.EST records 2 to 7 (element
// 6 is the overtime factor).
inline constexpr layout::Field kOutFactors = Float32("outFactors", 124, 7);
inline constexpr layout::Field kSalespersonName = TextSlot("salespersonName", 152);
inline constexpr layout::Field kJobNumber = Float32("jobNumber", 156);
inline constexpr layout::Field kUnused160 = layout::Raw("unused160", 160, 4);
inline constexpr layout::Field kLetterheadName = TextSlot("letterheadName", 164);
inline constexpr layout::Field kUnused168 = layout::Raw("unused168", 168, 12);
// (p)
inline constexpr layout::Field kPartQuantity = Float32("partQuantity", 180, 4);
inline constexpr layout::Field kQuantityRatio = Float32("quantityRatio", 196, 4);
inline constexpr layout::Field kDiscountPercent = Int16("discountPercent", 212, 4);
inline constexpr layout::Field kDueDate = TextSlot("dueDate", 220, 4);
inline constexpr layout::Field kDepositPaid = Double("depositPaid", 236, 4);
inline constexpr layout::Field kPurchaseOrderNumber = TextSlot("purchaseOrderNumber", 268);
// The ticket's options.
inline constexpr layout::Field kTicketShowsPrice = Float32("ticketShowsPrice", 272);
inline constexpr layout::Field kTicketHidesHours = Float32("ticketHidesHours", 276);
inline constexpr layout::Field kTicketOmitsEmptySections = Float32("ticketOmitsEmptySections", 280);
inline constexpr layout::Field kTicketOmitsZeroLines = Float32("ticketOmitsZeroLines", 284);
inline constexpr layout::Field kTicketShortRepeatHeader = Float32("ticketShortRepeatHeader", 288);
// (p, line 1..10) as CommentIndex.
inline constexpr layout::Field kTicketComments = TextSlot("ticketComments", 292, 44);
// (p)
inline constexpr layout::Field kTicketCommentFlag = Float32("ticketCommentFlag", 468, 4);
inline constexpr layout::Field kPaperPrice = Float32("paperPrice", 484, 4);
inline constexpr layout::Field kStockItemRecord = Float32("stockItemRecord", 500, 4);
inline constexpr layout::Field kPaperNeedDivisor = Float32("paperNeedDivisor", 516);
inline constexpr layout::Field kPaperLineFactor = Float32("paperLineFactor", 520, 4);
inline constexpr layout::Field kUnused536 = layout::Raw("unused536", 536, 4);
// SAR.EST's parameters 1..13 as StepRepeatIndex (the table has no element 0).
inline constexpr layout::Field kStepRepeatRates = Float32("stepRepeatRates", 540, 13);
// TYPE.EST records 2 to 4: kind k (1..3) at element k.
inline constexpr layout::Field kTypesettingHourlyRate =
    Float32("typesettingRates.hourlyRate", 592, 4);
inline constexpr layout::Field kTypesettingHourlyCost1 =
    Float32("typesettingRates.hourlyCost1", 608, 4);
inline constexpr layout::Field kTypesettingHourlyCost2 =
    Float32("typesettingRates.hourlyCost2", 624, 4);
inline constexpr layout::Field kTypesettingUnitsPerHour =
    Float32("typesettingRates.unitsPerHour", 640, 4);
inline constexpr layout::Field kTypesettingMarkupBPercent =
    Float32("typesettingRates.markupBPercent", 656, 4);
inline constexpr layout::Field kTypesettingMarkupAPercent =
    Float32("typesettingRates.markupAPercent", 672, 4);
// PLATES.EST record 2 (the stripping line's plate kinds), elements as
// namespace plate_rates below.
inline constexpr layout::Field kPlateRates1 = Float32("plateRates1", 688, 15);
inline constexpr layout::Field kPlateRates1HourlyAddOn = Float32("plateRates1.hourlyAddOn", 748);
inline constexpr layout::Field kPlateRates1AnnualCost = Double("plateRates1.annualCost", 752);
// PLATES.EST record 3's annual amount.
inline constexpr layout::Field kPlateSetAnnualCost = Double("plateSetAnnualCost", 760);
// INK.EST record 2's markups in tenths, each divided by 10 and rounded:
// elements as namespace ink_markup below.
inline constexpr layout::Field kInkMarkupPercent = Int16("inkMarkupPercent", 768, 3);
// PAPER.EST record 1's paper-line markups, elements as namespace
// paper_rates below.
inline constexpr layout::Field kPaperRates = Float32("paperRates", 774, 3);
// Mask kind k (1..4) in size j (1..6) as MaskPriceIndex.
inline constexpr layout::Field kMaskPrices = Float32("maskPrices", 786, 35);
// Elements 1..4: the plate kinds of PLATES.EST record 2.
inline constexpr layout::Field kMaskName = TextSlot("maskName", 926, 5);
// Elements 1..3: the plate-set sizes of PLATES.EST record 3.
inline constexpr layout::Field kPlateName = TextSlot("plateName", 946, 4);
// PLATES.EST record 3 (the plate sets), elements as namespace plate_set
// below.
inline constexpr layout::Field kPlateSetRates = Float32("plateSetRates", 962, 12);
inline constexpr layout::Field kUnused1010 = layout::Raw("unused1010", 1010, 4);
// COVERAGE.EST's factors 1..10 (code letters "A".."J") as CoverageIndex.
inline constexpr layout::Field kCoverageFactors = Float32("coverageFactors", 1014, 10);
// INK.EST record 2's tables, elements 1.. (element 0 unused).
inline constexpr layout::Field kInkRunCodeFactor = Int16("inkRunCodeFactor", 1054, 5);
inline constexpr layout::Field kInkPrice = Int16("inkPrice", 1064, 9);
inline constexpr layout::Field kInkMileage = Float32("inkMileage", 1082, 9);
inline constexpr layout::Field kInkRunCodeDivisor = Float32("inkRunCodeDivisor", 1118, 5);
inline constexpr layout::Field kUnused1138 = layout::Raw("unused1138", 1138, 4);
// Element 0 the wash-up ink, 1 its divisor.
inline constexpr layout::Field kInkWashUp = Float32("inkWashUp", 1142, 2);
inline constexpr layout::Field kSaveWithoutTicket = Float32("saveWithoutTicket", 1150);
// (p)
inline constexpr layout::Field kFixedPriceAmount = Double("fixedPriceAmount", 1154, 4);
inline constexpr layout::Field kFixedPriceQuantity = Double("fixedPriceQuantity", 1186, 4);
inline constexpr layout::Field kPriceType = TextSlot("priceType", 1218, 4);
inline constexpr layout::Field kFixedUnit = TextSlot("fixedUnit", 1234, 4);

// Elements of plateRates1.
namespace plate_rates {
inline constexpr std::size_t kPlatePrice = 1;  // kinds 1..4 at 1..4
inline constexpr std::size_t kRateDivisorA = 5;
inline constexpr std::size_t kRateDivisorB = 6;
inline constexpr std::size_t kLabourRate = 7;
inline constexpr std::size_t kEfficiencyPercent = 8;
inline constexpr std::size_t kMarkupAPercent = 9;
inline constexpr std::size_t kMarkupBPercent = 10;
inline constexpr std::size_t kPlateHours = 11;  // kinds 1..4 at 11..14
}  // namespace plate_rates

// Elements of plateSetRates (element 4 is not used).
namespace plate_set {
inline constexpr std::size_t kImpressionsPerSet = 1;  // sizes 1..3 at 1..3
inline constexpr std::size_t kLabourRate = 5;
inline constexpr std::size_t kRateDivisorA = 6;
inline constexpr std::size_t kRateDivisorB = 7;
inline constexpr std::size_t kMarkupAPercent = 8;
inline constexpr std::size_t kMarkupBPercent = 9;
inline constexpr std::size_t kEfficiencyPercent = 10;
inline constexpr std::size_t kHourlyAddOn = 11;
}  // namespace plate_set

namespace ink_markup {
inline constexpr std::size_t kMarkupB = 0;
inline constexpr std::size_t kMarkupA = 1;
inline constexpr std::size_t kSecondSide = 2;
}  // namespace ink_markup

// Element 1 (778) carries nothing JOB reads.
namespace paper_rates {
inline constexpr std::size_t kMarkupB = 0;
inline constexpr std::size_t kMarkupA = 2;
}  // namespace paper_rates

namespace ink_wash_up {
inline constexpr std::size_t kWashUpInk = 0;
inline constexpr std::size_t kWashUpDivisor = 1;
}  // namespace ink_wash_up
}  // namespace jobparams

// The extension as a table (positions 124 to 1249), for the layout check.
const layout::Layout& JobTicketParametersLayout();

// Comment line (1..10) of part p: element 4 line + p.
inline constexpr std::size_t CommentIndex(int part, int line) {
  return estimating::PartIndex(part, line);
}
// Parameter k (1..13) of the step-and-repeat rates and factor n (1..10) of
// the coverage table: these two tables start at their first value.  A 0
// wraps to an index past the table, which the block refuses with error 9.
inline constexpr std::size_t StepRepeatIndex(int k) { return static_cast<std::size_t>(k - 1); }
inline constexpr std::size_t CoverageIndex(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace torvane::documents
