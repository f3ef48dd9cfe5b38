// The job ticket: the shop-floor paper of one part of a job, printed on
// "LPT1:" right after the part was costed.  Every print statement goes
// through JOB's printer-error prompt ("E" leaves for BIDMENU with
// everything closed, any other key prints the failed item once more).
//
// The ticket's line forms and page check are TicketLines
// (job_ticket_lines.h); the blocks and sections that use them are
// job_ticket_print.h.
#pragma once

#include <string>
#include <string_view>

#include "documents/programs/job.h"
#include "runtime/single.h"

namespace torvane::documents {

inline constexpr std::string_view kNowPrintingTicket = "NOW PRINTING JOB TICKET";

// Prints part `part`'s ticket as one printout: the page number runs on
// from the run's last ticket, the line counter is the block's lineCount
// and ends at 0.
void PrintJobTicket(JobRun& run, int part);

// The job number part `part` prints: jobNumber + (part - 1) / 10, held as
// the single it is stored as (part 2 of job 1234 is 1234.1).
Single TicketJobNumber(float jobNumber, int part);

// The bill-to phone as the ticket shows it: cut at its first blank (or
// control byte); one with a dash as it stands; else 3-4 digits or
// 3-3-4 digits when longer than 7; an empty phone is "-".
std::string TicketPhone(std::string_view stored);

}  // namespace torvane::documents
