/*
 * Gathers the fields of QUOTE's block extension into one table and hands it out as a layout, so
 * that the declared positions can be checked as a whole.
 */
#include "documents/quote_parameters.h"

namespace torvane::documents {

namespace {

using namespace quoteparams;

// In ascending position, each entry starting where the one before it ends: four text slots of 4
// bytes at 902 reach 918, where kUnused918 begins. A field added inside an unused stretch has to
// shorten or split that entry, or the two would overlap.
constexpr layout::Field kAllFields[] = {
    kOutFactors,
    kSalespersonName,
    kUnused156,
    kLetterheadName,
    kLetterheadAddress,
    kLetterheadCity,
    kLetterheadPhone,
    kLetterheadFax,
    kPartQuantity,
    kQuantitySlot,
    kDiscountPercent,
    kUnused288,
    kPaperPrice,
    kUnused308,
    kStockMarkupFactor,
    kStepRepeatRates,
    kTypesettingHourlyRate,
    kTypesettingHourlyCost1,
    kTypesettingHourlyCost2,
    kTypesettingUnitsPerHour,
    kTypesettingMarkupBPercent,
    kTypesettingMarkupAPercent,
    kPlateRates1,
    kPlateRates1DivisorA,
    kPlateRates1DivisorB,
    kPlateRates1LabourRate,
    kPlateRates1Efficiency,
    kPlateRates1MarkupA,
    kPlateRates1MarkupB,
    kPlateRates1Hours,
    kPlateRates1HourlyAddOn,
    kPlateRates1AnnualCost,
    kPlateSetAnnualCost,
    kInkMarkupPercent,
    kInkSecondSide,
    kPaperMarkups,
    kUnused654,
    kPlateSetRates,
    kQuoteNumber,
    kQuoteFooterText,
    kAdditionalThousandFlag,
    kPerThousandPricing,
    kEachPricing,
    kTotalsOnly,
    kQuoteSaved,
    kMaskPrices,
    kUnused878,
    kPartDescription,
    kUnused918,
    kPlateSetLabourRate,
    kPlateSetDivisorA,
    kPlateSetDivisorB,
    kPlateSetMarkupA,
    kPlateSetMarkupB,
    kPlateSetEfficiency,
    kPlateSetHourlyAddOn,
    kCoverageFactors,
    kInkRunCodeFactor,
    kInkPrice,
    kInkMileage,
    kInkRunCodeDivisor,
    kUnused1090,
    kInkWashUp,
    kPriceType,
    kUnused1118,
    kFixedPriceQuantity,
    kFixedPriceAmount,
    kSuppressLetterheadFooter,
    kWholeUnitPrices,
    kQuoteTopMargin,
};

// The length counts from position 0 and is one past the last byte: kQuoteTopMargin takes 1204 and
// 1205, which gives 1206.
constexpr layout::Layout kLayout{"QuoteParameters", kQuoteParametersLength, kAllFields};

}  // namespace

const layout::Layout& QuoteParametersLayout() { return kLayout; }

}  // namespace torvane::documents
