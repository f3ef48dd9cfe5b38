// The job-costing menu COST's step before ACTBIL: the shop's costing rates,
// factors and material tables, kept in the text file COSTRATE.TXT beside
// the data, go into ACTBIL's extension of the block.
//
// One value a line, `#` starting a comment:
//
//     fieldName index ... = value
//
// The names and indexes are those of the extension's own field table
// (costing/actbil_extension.h), so this reader keeps no list of its own:
// `labourRate 12 = 24.00`, `cameraSizeName 1 2 = 11 X 14`,
// `overtimeFactor = 1.5`.  A text may stand in double quotes, which keeps
// blanks at its ends.  A value the file does not give is 0 (an empty text).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_layout.h"
#include "shared/session.h"
#include "shared/shared_block.h"

namespace torvane::standins {

inline constexpr std::string_view kCostRatesFileName = "COSTRATE.TXT";

// One value of the file: element `element` of `field`.
struct CostRateValue {
  const layout::Field* field = nullptr;
  std::size_t element = 0;
  double number = 0;  // a number field's value
  std::string text;   // a text slot's value, code page 437
};

struct CostRateProblem {
  int line = 0;
  std::string what;
};

struct CostRates {
  std::vector<CostRateValue> values;      // in file order; a later line wins
  std::vector<CostRateProblem> problems;  // by line, in file order
};

// Reads the text of COSTRATE.TXT (UTF-8, lines ending in LF or CR LF).  A
// line that names no field of the extension, gives the wrong number of
// indexes or one out of range, or a value that is not a number (a whole
// number within range for a 2-byte field) is a problem of its line.
CostRates ParseCostRates(std::string_view fileText);

// "COSTRATE.TXT LINE 7: ..." as the costing menu shows it.
std::string CostRateProblemText(const CostRateProblem& problem);

// Declares ACTBIL's 4408 positions on `block`, sets every position of the
// extension to 0 and stores the values.
void FillCostingExtension(SharedBlock& block, const CostRates& rates);

// Reads `dataPath` + COSTRATE.TXT of the session.  When the file cannot be
// read or a line is wrong, the menu's message line says so (naming
// `program`, which is then not started) and the result is empty.
std::optional<CostRates> ReadCostRatesFile(Session& session, std::string_view program);

// COST before it starts ACTBIL: reads `dataPath` + COSTRATE.TXT and fills
// the session's block.  When the file cannot be read or a line is wrong,
// the menu's message line says so, the block is left as it was and the
// result is false: ACTBIL is not started.
bool PrepareCosting(Session& session);

}  // namespace torvane::standins
