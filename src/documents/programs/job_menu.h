// JOB's after-ticket menu and its save step: another copy of the tickets,
// the job saved into the job file with its paper reserved, or a hand-over
// (the order acknowledgement, the quote, the calculation, or leaving).
#pragma once

#include <string_view>

#include "documents/programs/job.h"

namespace torvane::documents {

inline constexpr std::string_view kJobMenuPrompt = "ENTER CHOICE, <ESC>=Exit------>";
inline constexpr std::string_view kPaperOrderPrompt = "<C>ontinue, <ESC>=Exit Without Saving--->";
inline constexpr std::string_view kSavingJobText = "NOW SAVING JOB ";

class JobAfterTicketMenu {
 public:
  // After the last part: the save step first when `saveFirst`, then the
  // menu.  Returns when another copy of the tickets is asked for; every
  // other way out hands over.
  void AfterLastPart(JobRun& run, bool saveFirst);

  // The job-saved flag: false at start, true once a save has completed,
  // never cleared in the run (another copy of the tickets keeps it, so a
  // saved job is neither stored nor reserved twice).
  bool saved() const { return saved_; }

 private:
  void DrawMenu(JobRun& run);
  // True for another copy; false once the save step ran.
  bool Choose(JobRun& run);
  void SaveStep(JobRun& run);
  // The paper prompt of a part whose need is above the stock: true for
  // "C", false for ESC.
  bool AskToOrderPaper(JobRun& run, int part);

  bool saved_ = false;
};

}  // namespace torvane::documents
