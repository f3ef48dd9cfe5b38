// JOB, the job-ticket program: it costs the parts of the estimate in the
// pass file one at a time with the job ticket's calculation, checks the
// customer's credit after the last part, has each part's ticket printed,
// writes each part's results back into the pass file and then hands the
// run to the after-ticket menu.  The ticket and the menu are steps of their
// own (JobTicketSteps); RunJob drives them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "documents/job_costing.h"
#include "documents/job_results.h"
#include "estimating/part_block.h"
#include "platform/record_file.h"
#include "runtime/single.h"
#include "shared/session.h"

namespace torvane::documents {

inline constexpr std::string_view kJobProgram = "JOB";
inline constexpr std::string_view kJobMoneyPicture = "$$######.##";
inline constexpr std::string_view kCalculatingText = "CALCULATING - PLEASE BE PATIENT";

// What JOB keeps of the estimate for the whole run, read at start-up.
struct JobEstimate {
  std::array<std::string, 4> partDescription;  // parts 1..3
  int partCount = 0;                           // pass record 1's
  std::string customerCode;
  float quoteNumber = 0;
  std::string estimatorCode;  // part 1's
  BillToLines billTo;         // part 1's
  std::string billToPhone;
  double creditAvailable = 0;  // hundredths of the currency unit
  // Part 1's ship-to record (the ticket shows its code's first 9
  // characters, the bill-to fax and the order number with it).
  estimating::ShipToRecord shipTo;
  std::string jobDescription;  // the job title followed by the rest
};

// The run as the ticket and the after-ticket menu see it.
class JobRun {
 public:
  virtual ~JobRun() = default;
  virtual Session& session() = 0;
  virtual const JobEstimate& estimate() const = 0;
  virtual RecordFile& passFile() = 0;
  // ITEM.INV, held for the whole run; not open when the shop has none.
  virtual RecordFile& inventoryFile() = 0;
  // The calculation's files (BINDERY.EST), closed while a ticket reads
  // them shared.
  virtual JobCalculation& calculation() = 0;
  // Price (after the discount) and sheets needed of part 1..3 as the last
  // calculation left them; a part not costed has 0.
  virtual double Price(int part) const = 0;
  virtual Single SheetsNeeded(int part) const = 0;
  // The lines and figures of the part being ticketed.
  virtual const JobPartCosting& Costing() const = 0;
  // The part being ticketed as its calculation left it (the side values
  // the centres handed on included), or as loaded when it was not costed.
  virtual const estimating::PartWorkingSet& WorkingSet() const = 0;
  virtual int& ticketPage() = 0;
  virtual float halfTitle() const = 0;
};

// The two steps the part loop hands over to.
class JobTicketSteps {
 public:
  virtual ~JobTicketSteps() = default;
  // Part `part`'s ticket, after its calculation and before its write-back;
  // not called when saveWithoutTicket is 1.
  virtual void PrintTicket(JobRun& run, int part) = 0;
  // After the last part's write-back: the save step first when `saveFirst`
  // (saveWithoutTicket is 1), then the after-ticket menu.  Returns only
  // when another copy of the tickets is asked for; the loop then sets every
  // quantity ratio to 1 and the page number to 0 and starts at part 1.
  // Every other choice hands over.
  virtual void AfterLastPart(JobRun& run, bool saveFirst) = 0;
};

// The whole program, error screen included ("JOB1", BIDMENU); without
// `steps`, the program's own (job_menu.h).
void RunJob(Session& session, JobTicketSteps& steps);
void RunJob(Session& session);

// The credit check's figures.
struct CreditCheck {
  double available = 0;  // the credit / 100
  double remaining = 0;  // available - price(1) - price(2) - price(3) + deposit
  double totalDue = 0;   // price(1) + price(2) + price(3) - deposit
};
// Error 6 when the credit, the deposit or a price is not a finite number
// (a damaged customer record is copied into the pass file as it stands).
CreditCheck FormCreditCheck(double creditHundredths, const std::array<double, 4>& prices,
                            double deposit, Location where = Location::Here());

}  // namespace torvane::documents
