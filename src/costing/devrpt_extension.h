// DeviationReportExtension: DEVRPT1's extension of the shared block
// (positions 124 to 8965).  The costing menu program outside fills it
// before it starts DEVRPT1: the cost-centre names, the three rate tables
// and the list of job parts to report.  DEVRPT1 writes only `jobFileLast`.
//
// Every table is indexed from 0, element 0 unused; centres 1 to 51 as the
// variance report numbers them (1-45 the shop's cost centres, 46-47 the
// paper of press runs 1 and 2, 48-50 outside work, extra charges and
// delivery, 51 the extra-hours slot).  ACTBIL keeps other tables at the same
// positions; these are DEVRPT1's alone.
#pragma once

#include <cstddef>

#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "shared/shared_block.h"

namespace torvane::costing::devrpt {

inline constexpr std::size_t kDeviationReportLength = 8966;
inline constexpr int kCentres = 51;           // rate-table elements 1..51
inline constexpr int kMaxListedParts = 2000;  // jobPartList elements 1..2000

namespace extension {
inline constexpr layout::Field kCostCentreName = TextSlot("costCentreName", 124, 52);
inline constexpr layout::Field kEquipmentRate = layout::Float32("equipmentRate", 332, 52);
inline constexpr layout::Field kOverheadFactor = layout::Float32("overheadFactor", 540, 52);
inline constexpr layout::Field kLabourRate = layout::Float32("labourRate", 748, 52);
inline constexpr layout::Field kJobPartList = layout::Float32("jobPartList", 956, 2001);
inline constexpr layout::Field kJobPartCount = layout::Float32("jobPartCount", 8960);
inline constexpr layout::Field kJobFileLast = layout::Int16("jobFileLast", 8964);
}  // namespace extension

// The extension as a table (positions 124 to 8965), for the layout check.
const layout::Layout& DeviationReportLayout();

// The number of listed parts a report visits: `jobPartCount` rounded to
// the nearest whole number (halves to even); below 0 or not a number it is
// 0, above 2000 it is 2000, so the list is never read past its end.
int ListedPartCount(const SharedBlock& block, Location where = Location::Here());

// `jobFileLast` from the job file's header value: rounded to the nearest
// whole number; a value that is not finite is stored as 0 and one beyond
// the 2-byte range as the nearest end of it (32767 or -32768), so a job
// file of more than 2520 parts still opens.
void StoreJobFileLast(SharedBlock& block, float lastRecordInUse, Location where = Location::Here());

}  // namespace torvane::costing::devrpt
