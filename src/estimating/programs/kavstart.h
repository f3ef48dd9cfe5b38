// KAVSTART, the first program of an estimate: it opens the pass file, shows
// whether an estimate is present and offers a new estimate, a re-estimate
// (KAVRET), the present estimate as it is, or the present estimate with new
// customer data, then hands over to the estimate entry menu KAVMENU.
#pragma once

#include "estimating/pass_file.h"
#include "estimating/programs/customer_entry.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "shared/session.h"

namespace torvane::estimating {

// The whole program, error screen included (every run-time error shows
// KAVSTART's error screen and hands over to BIDMENU).
void RunKavstart(Session& session);

// Reads part `part`'s customer fields (k=1, 5, 6 and 8) into `values`,
// showing "NOW READING DATA".  The tax code value is not stored, so it is
// forgotten here.
void ReadEstimateCustomer(Session& session, const RecordFile& pass, int part,
                          EstimateCustomer& values, Location where = Location::Here());

// Stages the customer fields of `values` into part `part` of a pass-file
// change, each record read, changed and written back, so every other byte
// keeps what the file held.  Part 1 shows "NOW SAVING DATA".  A price type
// other than "F" in k=9 becomes "C" with no fixed price.
void SaveEstimateCustomer(Session& session, PassChange& pass, int part,
                          const EstimateCustomer& values, Location where = Location::Here());

}  // namespace torvane::estimating
