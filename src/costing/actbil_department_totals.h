// DEPTTOT.EST: the shop's running totals of estimated and actual hours and
// materials per department, which every part closed as billed adds to once.
// Built here as the file's 51 record images from what the file holds; the
// close writes them under its journal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "costing/actbil_working_set.h"
#include "estimating/rate_files.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"

namespace torvane::costing::actbil {

namespace department_fields {
using layout::Double;
using layout::Raw;
// Record 1: 48 NUL bytes, rewritten on every update.
inline constexpr layout::Field kHeaderNuls = Raw("nul", 0, 48);
inline constexpr layout::Field kHeaderUnused = Raw("notUsed48", 48, 52);
inline constexpr layout::Field kHeaderAll[] = {kHeaderNuls, kHeaderUnused};
// Records 2-51: department 1-50 (record = department + 1), whole numbers.
inline constexpr layout::Field kEstStraightHours = Double("estStraightHours", 0, 1, "hundredths");
inline constexpr layout::Field kEstOvertimeHours = Double("estOvertimeHours", 8, 1, "hundredths");
inline constexpr layout::Field kActualStraightHours =
    Double("actualStraightHours", 16, 1, "hundredths");
inline constexpr layout::Field kActualOvertimeHours =
    Double("actualOvertimeHours", 24, 1, "hundredths");
inline constexpr layout::Field kEstMaterial = Double("estMaterial", 32, 1, "cents");
inline constexpr layout::Field kActualMaterial = Double("actualMaterial", 40, 1, "cents");
inline constexpr layout::Field kUnused = Raw("notUsed48", 48, 52);
inline constexpr layout::Field kAll[] = {
    kEstStraightHours, kEstOvertimeHours, kActualStraightHours, kActualOvertimeHours, kEstMaterial,
    kActualMaterial,   kUnused,
};
inline constexpr layout::Layout kLayout{"DEPTTOT.EST", 100, kAll};
inline constexpr layout::Layout kHeaderLayout{"DEPTTOT.EST/1", kLayout.recordLength, kHeaderAll};
}  // namespace department_fields

// Under SharedBlock.dataPath.
inline constexpr estimating::RateFileSpec kDepartmentTotalsFile =
    estimating::FileOf(department_fields::kLayout);
inline constexpr std::size_t kDepartmentTotalsRecordLength = kDepartmentTotalsFile.recordLength;
inline constexpr int kDepartments = 50;

using DepartmentTotalsRecord = std::array<std::uint8_t, kDepartmentTotalsRecordLength>;
// Records 1 to 51 at 0 to 50.
using DepartmentTotalsImage = std::array<DepartmentTotalsRecord, kDepartments + 1>;

// Records 1 to 51 as the file holds them; records the file does not hold
// (an empty or short file) read as zeros.
DepartmentTotalsImage ReadDepartmentTotals(const RecordFile& file,
                                           Location where = Location::Here());

// The file after the part's figures are added: each slot's hours and
// materials in hundredths, INT(x x 100 + 0.5), estimated hours as positive
// values, into the department of the slot (cost centres 1-11 themselves,
// the presses of the press runs with their hours only, the bindery
// operations of the bindery slots, the extra hours into department 11, the
// outside work, extra charges and delivery into 48 to 50 with materials
// only); record 1 is 48 NUL bytes, departments 46 and 47 stay as read.  A
// press number outside 0-10 or a bindery operation outside 0-24 is error 9,
// a total that is not finite error 6, both before any image is made.
DepartmentTotalsImage UpdateDepartmentTotals(const CostingWorkingSet& ws,
                                             const DepartmentTotalsImage& asRead,
                                             Location where = Location::Here());

}  // namespace torvane::costing::actbil
