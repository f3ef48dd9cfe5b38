/*
 * Gathers the job ticket's block fields into one constant table and hands it out as a layout. The
 * field positions themselves come from the header.
 */
#include "documents/job_ticket_parameters.h"

namespace torvane::documents {

namespace {

using namespace jobparams;

// Fields stand in position order without gaps: outFactors is 7 four-byte values from 124, so it
// ends where salespersonName starts, at 152. A field that is added, moved or resized must keep
// this chain.
constexpr layout::Field kAllFields[] = {
    kOutFactors,
    kSalespersonName,
    kJobNumber,
    kUnused160,
    kLetterheadName,
    kUnused168,
    kPartQuantity,
    kQuantityRatio,
    kDiscountPercent,
    kDueDate,
    kDepositPaid,
    kPurchaseOrderNumber,
    kTicketShowsPrice,
    kTicketHidesHours,
    kTicketOmitsEmptySections,
    kTicketOmitsZeroLines,
    kTicketShortRepeatHeader,
    kTicketComments,
    kTicketCommentFlag,
    kPaperPrice,
    kStockItemRecord,
    kPaperNeedDivisor,
    kPaperLineFactor,
    kUnused536,
    kStepRepeatRates,
    kTypesettingHourlyRate,
    kTypesettingHourlyCost1,
    kTypesettingHourlyCost2,
    kTypesettingUnitsPerHour,
    kTypesettingMarkupBPercent,
    kTypesettingMarkupAPercent,
    kPlateRates1,
    kPlateRates1HourlyAddOn,
    kPlateRates1AnnualCost,
    kPlateSetAnnualCost,
    kInkMarkupPercent,
    kPaperRates,
    kMaskPrices,
    kMaskName,
    kPlateName,
    kPlateSetRates,
    kUnused1010,
    kCoverageFactors,
    kInkRunCodeFactor,
    kInkPrice,
    kInkMileage,
    kInkRunCodeDivisor,
    kUnused1138,
    kInkWashUp,
    kSaveWithoutTicket,
    kFixedPriceAmount,
    kFixedPriceQuantity,
    kPriceType,
    kFixedUnit,
};

// The length counts from the start of the block, so it includes the 124 bytes before the first
// field listed.
constexpr layout::Layout kLayout{"JobTicketParameters", kJobTicketParametersLength, kAllFields};

}  // namespace

const layout::Layout& JobTicketParametersLayout() { return kLayout; }

}  // namespace torvane::documents
