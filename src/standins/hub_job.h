// HUBMENU's step before it starts JOB: JOB's extension of the block filled
// from the rate files, the pass file and the files it names, a screen for
// the values no file holds (the quantities to ticket, due dates, deposits,
// the purchase order and the ticket's options) and a job number drawn from
// JOBCOUNT.DAT.
#pragma once

#include "shared/session.h"

namespace torvane::standins {

// Fills JOB's extension and shows the parameter screen.  Returns with the
// block ready for JOB once the user confirms and a number is drawn; ESC
// starts BIDMENU with the block and the counter as they were.  When JOB
// itself handed over, the extension it left is shown again and its job
// number kept.
void PrepareJobTicket(Session& session);

}  // namespace torvane::standins
