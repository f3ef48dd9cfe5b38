// One part's job ticket as it prints: the page header and the customer,
// ship-to and description blocks (job_ticket.cpp), then the sections of
// the work in its order (job_ticket_sections.cpp) and the end.
#pragma once

#include <string>
#include <string_view>

#include "documents/job_costing.h"
#include "documents/programs/job.h"
#include "documents/programs/job_ticket_lines.h"
#include "estimating/press_planning.h"
#include "estimating/working_set.h"
#include "platform/path_resolver.h"
#include "runtime/print_channel.h"
#include "shared/shared_block.h"

namespace torvane::documents {

// The ticket's switches, as the block holds them when the ticket starts.
struct TicketOptions {
  bool showsPrice = false;          // ticketShowsPrice 1
  bool hidesHours = false;          // ticketHidesHours not 0
  bool omitsEmptySections = false;  // ticketOmitsEmptySections 1
  bool omitsZeroLines = false;      // ticketOmitsZeroLines 1
  bool shortRepeatHeader = false;   // ticketShortRepeatHeader 1

  static TicketOptions From(const SharedBlock& block);
  // Either omit switch: what most sections test before a zero figure.
  bool omitsAny() const { return omitsEmptySections || omitsZeroLines; }
};

class TicketPrint {
 public:
  TicketPrint(JobRun& run, int part, PrintChannel& out);

  // The whole ticket, from the start of the part to the final eject.
  void Print();

 private:
  // ---- the heading (job_ticket.cpp) ----
  void PageHeader();
  void CustomerBlock();
  void ShipToBlock();
  void DescriptionBlock();
  void PriceLine();
  void Comments();
  // The page check's new page: the header, then the blocks again unless
  // the short header is asked for and the part's first page is out.
  void NewPage();
  void FullBlocks();

  // ---- the work (job_ticket_sections.cpp) ----
  void Typesetting();
  void Camera();
  void Stripping();
  void MaskSizes();
  void Plates();
  void StepRepeatLines(int side, const std::string& plateName);
  void Ink();
  void InkSide(int side, double sheetArea);
  void VarnishAndDriers();
  void PressRuns();
  void Paper();
  void Bindery();
  void End();

  // The repeat factor when flag digit `flag` is 0, else 1.
  double Multiplier(int flag) const;
  // The press side `side` (1, 2) is printed on.
  const estimating::PressRateRecord& SidePress(int side) const;
  // `dataPath` + `name`, for the rate files the ticket reads shared.
  RecordFile OpenShared(const estimating::RateFileSpec& spec) const;

  JobRun& run_;
  const int part_;
  Session& session_;
  SharedBlock& block_;
  const JobEstimate& estimate_;
  const estimating::PartWorkingSet& ws_;
  const JobPartCosting& costing_;
  const estimating::PartResults& lines_;
  const TicketOptions options_;
  const estimating::RunPlan plan_;
  const double ratio_;  // quantityRatio(part)
  PathResolver resolver_;
  const std::string dataPath_;
  TicketLines out_;
  bool firstPageDone_ = false;
};

// ---- text as the ticket cuts and tests it ----
namespace ticket_text {

// The first `n` characters (all when shorter).
std::string Left(std::string_view text, std::size_t n);
// `n` characters from character `from` (counted from 1).
std::string Mid(std::string_view text, std::size_t from, std::size_t n);
// The last `n` characters.
std::string Right(std::string_view text, std::size_t n);
// True when `text` sorts above `blanks` blanks (bytes compared unsigned).
bool SortsAboveBlanks(std::string_view text, std::size_t blanks);
// A rate file's name that holds only blanks, or only the NUL bytes of a
// record past the end of the file: no name.
bool IsBlankName(std::string_view name);
}  // namespace ticket_text

}  // namespace torvane::documents
