// WriteJobResults: a costed (or skipped) part's results back into its
// records of the pass file, where the job file and the job costing find
// them: the ticketed header, the bindery slots and outside items scaled to
// the ticketed quantity, part 1's bill-to lines, and the estimated hours,
// materials and prices per cost-centre slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "documents/centre_figures.h"
#include "estimating/cost_line.h"
#include "estimating/working_set.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "runtime/single.h"

namespace torvane::documents {

struct BillToLines {
  std::string name;
  std::string street;
  std::string cityStateZip;
  std::string attention;
};

struct JobResults {
  int part = 0;
  double quantityRatio = 1;
  std::string dueDate;
  float jobNumber = 0;
  std::string entryDate;  // MM-DD-YY
  Single paperPrice;      // per 1000 stock sheets, as the paper line took it
  double price = 0;
  double depositPaid = 0;
  std::int16_t discountPercent = 0;
  std::string purchaseOrderNumber;
  BillToLines billTo;                                  // part 1's, into every part
  const estimating::PartWorkingSet* loaded = nullptr;  // the part as loaded
  const estimating::PartResults* lines = nullptr;      // its cost lines
  const EstimatedCentreFigures* figures = nullptr;
};

// A value of the write-back that does not fit its field: error 6, with a
// line for the error screen naming the part and what does not fit
// ("PART 2 BINDERY SLOT 3: HOURS TOO LARGE TO STORE").
class JobResultTooLarge : public RunError {
 public:
  JobResultTooLarge(std::string note, Location where)
      : RunError(err::kOverflow, where, note), note_(std::move(note)) {}
  const std::string& note() const { return note_; }

 private:
  std::string note_;
};

// The journal of the write-back, under the data path.
inline constexpr std::string_view kJobResultsJournal = "JOBPART.JNL";

// Records r(1), r(4) to r(7) and r(11) to r(13) of part `in.part`, where
// r(k) = 13 part - 13 + k.  All eight are formed in memory and every value
// checked against its field before anything is written, so a value that
// does not fit leaves the part's records as they were; they are then
// written as one journaled change, so a part is never left with a scaled
// header over unscaled slots.  `pass` is the pass file opened under
// `dataPath` through `resolver`.
void WriteJobResults(const PathResolver& resolver, std::string_view dataPath, RecordFile& pass,
                     const JobResults& in, Location where = Location::Here());

}  // namespace torvane::documents
