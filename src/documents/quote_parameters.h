// QuoteParameters: QUOTE's extension of the shared block (positions 124 to
// 1205).  The program that starts QUOTE fills it with copies of the rate
// files, the quantities to quote, the letterhead, the quote number and the
// quote's options; QUOTE writes back only the additional thousand's slot,
// the price type and discount of each part, the quote style and whether
// the quote has been saved.
//
// A table indexed by part holds part p (1..3) at element p, element 0
// never used; a table of part and quantity slot q (1..4) holds element
// 5 p + q.  The positions are fixed by the programs that fill the block, so
// they are declared here once and nowhere else.  Positions the table does
// not name carry nothing QUOTE reads; they are listed as unused so the
// table accounts for every byte of the extension.
#pragma once

#include <cstddef>

#include "documents/extension_index.h"
#include "platform/record_layout.h"
#include "shared/shared_block.h"

namespace torvane::documents {

inline constexpr std::size_t kQuoteParametersLength = 1206;
inline constexpr int kQuoteSlots = 4;  // quantity slots 1..4; 4 is the additional thousand

namespace quoteparams {
using layout::Double;
using layout::Float32;
using layout::Int16;

// Elements 1..6: OUT.EST records 2 to 7 (element 6 is the overtime factor).
inline constexpr layout::Field kOutFactors = Float32("outFactors", 124, 7);
inline constexpr layout::Field kSalespersonName = TextSlot("salespersonName", 152);
inline constexpr layout::Field kUnused156 = layout::Raw("unused156", 156, 8);
// The letterhead of the quote and its footer.
inline constexpr layout::Field kLetterheadName = TextSlot("letterheadName", 164);
inline constexpr layout::Field kLetterheadAddress = TextSlot("letterheadAddress", 168);
inline constexpr layout::Field kLetterheadCity = TextSlot("letterheadCity", 172);
inline constexpr layout::Field kLetterheadPhone = TextSlot("letterheadPhone", 176);
inline constexpr layout::Field kLetterheadFax = TextSlot("letterheadFax", 180);
// (p): the part's quantity in copies.
inline constexpr layout::Field kPartQuantity = Float32("partQuantity", 184, 4);
// (p, q) as SlotIndex: the factor on the part's quantity.
inline constexpr layout::Field kQuantitySlot = Float32("quantitySlot", 200, 20);
// (p)
inline constexpr layout::Field kDiscountPercent = Int16("discountPercent", 280, 4);
inline constexpr layout::Field kUnused288 = layout::Raw("unused288", 288, 4);
inline constexpr layout::Field kPaperPrice = Float32("paperPrice", 292, 4);
inline constexpr layout::Field kUnused308 = layout::Raw("unused308", 308, 20);
// (p, q) as SlotIndex: the paper stock's price factor at the slot, 0 none.
inline constexpr layout::Field kStockMarkupFactor = Float32("stockMarkupFactor", 328, 20);
// Elements 1..13: SAR.EST's parameters (no slot for its annual amount).
inline constexpr layout::Field kStepRepeatRates = Float32("stepRepeatRates", 408, 14);
// TYPE.EST kinds k = 1..3 at element k.
inline constexpr layout::Field kTypesettingHourlyRate =
    Float32("typesettingRates.hourlyRate", 464, 4);
inline constexpr layout::Field kTypesettingHourlyCost1 =
    Float32("typesettingRates.hourlyCost1", 480, 4);
inline constexpr layout::Field kTypesettingHourlyCost2 =
    Float32("typesettingRates.hourlyCost2", 496, 4);
inline constexpr layout::Field kTypesettingUnitsPerHour =
    Float32("typesettingRates.unitsPerHour", 512, 4);
inline constexpr layout::Field kTypesettingMarkupBPercent =
    Float32("typesettingRates.markupBPercent", 528, 4);
inline constexpr layout::Field kTypesettingMarkupAPercent =
    Float32("typesettingRates.markupAPercent", 544, 4);
// PLATES.EST record 2 (the plates line).  Elements 1..4: plateTable 1-4.
inline constexpr layout::Field kPlateRates1 = Float32("plateRates1", 560, 5);
inline constexpr layout::Field kPlateRates1DivisorA = Float32("plateRates1.rateDivisorA", 580);
inline constexpr layout::Field kPlateRates1DivisorB = Float32("plateRates1.rateDivisorB", 584);
inline constexpr layout::Field kPlateRates1LabourRate = Float32("plateRates1.labourRate", 588);
inline constexpr layout::Field kPlateRates1Efficiency =
    Float32("plateRates1.efficiencyPercent", 592);
inline constexpr layout::Field kPlateRates1MarkupA = Float32("plateRates1.markupAPercent", 596);
inline constexpr layout::Field kPlateRates1MarkupB = Float32("plateRates1.markupBPercent", 600);
// Elements 0..3: plateTable 5-8.
inline constexpr layout::Field kPlateRates1Hours = Float32("plateRates1.plateHours", 604, 4);
inline constexpr layout::Field kPlateRates1HourlyAddOn = Float32("plateRates1.hourlyAddOn", 620);
inline constexpr layout::Field kPlateRates1AnnualCost = Double("plateRates1.annualCost", 624);
// PLATES.EST record 3 (the plate sets): its annual amount.
inline constexpr layout::Field kPlateSetAnnualCost = Double("plateSetAnnualCost", 632);
// INK.EST record 2's tenths, each divided by 10 and rounded: element 0
// markup B, 1 markup A; the second side per mille.
inline constexpr layout::Field kInkMarkupPercent = Int16("inkMarkupPercent", 640, 2);
inline constexpr layout::Field kInkSecondSide = Int16("inkSecondSide", 644);
// PAPER.EST record 1's paperParam 3 and 4: element 0 markup B, 1 markup A.
inline constexpr layout::Field kPaperMarkups = Float32("paperMarkups", 646, 2);
inline constexpr layout::Field kUnused654 = layout::Raw("unused654", 654, 4);
// PLATES.EST record 3: elements 1..3 plateTable 1-3.
inline constexpr layout::Field kPlateSetRates = Float32("plateSetRates", 658, 4);
inline constexpr layout::Field kQuoteNumber = Float32("quoteNumber", 674);
inline constexpr layout::Field kQuoteFooterText = TextSlot("quoteFooterText", 678);
// (p): "Y" asks for the additional thousand, the "/M" line, the " EA." line.
inline constexpr layout::Field kAdditionalThousandFlag = TextSlot("additionalThousandFlag", 682, 4);
inline constexpr layout::Field kPerThousandPricing = TextSlot("perThousandPricing", 698, 4);
inline constexpr layout::Field kEachPricing = TextSlot("eachPricing", 714, 4);
// "N" every part's lines, "Y" totals only, another value unit lines only.
inline constexpr layout::Field kTotalsOnly = TextSlot("totalsOnly", 730);
inline constexpr layout::Field kQuoteSaved = Float32("quoteSaved", 734);
// Mask j (1..4), price i (1..6) as MaskPriceIndex: MASKMAT.EST maskPrice / 100.
inline constexpr layout::Field kMaskPrices = Float32("maskPrices", 738, 35);
inline constexpr layout::Field kUnused878 = layout::Raw("unused878", 878, 24);
// (p)
inline constexpr layout::Field kPartDescription = TextSlot("partDescription", 902, 4);
inline constexpr layout::Field kUnused918 = layout::Raw("unused918", 918, 16);
// PLATES.EST record 3's other values.
inline constexpr layout::Field kPlateSetLabourRate = Float32("plateSetRates.labourRate", 934);
inline constexpr layout::Field kPlateSetDivisorA = Float32("plateSetRates.rateDivisorA", 938);
inline constexpr layout::Field kPlateSetDivisorB = Float32("plateSetRates.rateDivisorB", 942);
inline constexpr layout::Field kPlateSetMarkupA = Float32("plateSetRates.markupAPercent", 946);
inline constexpr layout::Field kPlateSetMarkupB = Float32("plateSetRates.markupBPercent", 950);
inline constexpr layout::Field kPlateSetEfficiency =
    Float32("plateSetRates.efficiencyPercent", 954);
inline constexpr layout::Field kPlateSetHourlyAddOn = Float32("plateSetRates.hourlyAddOn", 958);
// Elements 1..10: the factors of the code letters "A".."J".
inline constexpr layout::Field kCoverageFactors = Float32("coverageFactors", 962, 11);
// INK.EST record 2's tables, elements 1.. (element 0 unused).
inline constexpr layout::Field kInkRunCodeFactor = Int16("inkRunCodeFactor", 1006, 5);
inline constexpr layout::Field kInkPrice = Int16("inkPrice", 1016, 9);
inline constexpr layout::Field kInkMileage = Float32("inkMileage", 1034, 9);
inline constexpr layout::Field kInkRunCodeDivisor = Float32("inkRunCodeDivisor", 1070, 5);
inline constexpr layout::Field kUnused1090 = layout::Raw("unused1090", 1090, 4);
// Element 0 the wash-up ink, 1 its divisor.
inline constexpr layout::Field kInkWashUp = Float32("inkWashUp", 1094, 2);
// (p): "C" computed, "F" fixed price.
inline constexpr layout::Field kPriceType = TextSlot("priceType", 1102, 4);
inline constexpr layout::Field kUnused1118 = layout::Raw("unused1118", 1118, 16);
inline constexpr layout::Field kFixedPriceQuantity = Double("fixedPriceQuantity", 1134, 4);
inline constexpr layout::Field kFixedPriceAmount = Double("fixedPriceAmount", 1166, 4);
inline constexpr layout::Field kSuppressLetterheadFooter = Int16("suppressLetterheadFooter", 1198);
inline constexpr layout::Field kWholeUnitPrices = TextSlot("wholeUnitPrices", 1200);
inline constexpr layout::Field kQuoteTopMargin = Int16("quoteTopMargin", 1204);

namespace ink_markup {
inline constexpr std::size_t kMarkupB = 0;
inline constexpr std::size_t kMarkupA = 1;
}  // namespace ink_markup

namespace paper_markup {
inline constexpr std::size_t kMarkupB = 0;
inline constexpr std::size_t kMarkupA = 1;
}  // namespace paper_markup

namespace ink_wash_up {
inline constexpr std::size_t kWashUpInk = 0;
inline constexpr std::size_t kWashUpDivisor = 1;
}  // namespace ink_wash_up
}  // namespace quoteparams

// The extension as a table (positions 124 to 1205), for the layout check.
const layout::Layout& QuoteParametersLayout();

// Element of part p (1..3) at quantity slot q (1..4).
inline constexpr std::size_t SlotIndex(int part, int slot) {
  return static_cast<std::size_t>(5 * part + slot);
}

}  // namespace torvane::documents
