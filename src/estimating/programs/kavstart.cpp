/*
 * Runs the opening menu of an estimate: start-up opens the pass file and loads the present job
 * into `values_`, and the menu then loops until a choice chains to another program. A chain does
 * not come back, so the menu has no normal exit. Changes that touch all parts are staged in a
 * PassChange and committed through one journal, which start-up recovers from before it opens the
 * file. `values_` carries the customer between the file, the entry screen and the save, so it is
 * read again before each entry.
 */
#include "estimating/programs/kavstart.h"

#include <string>

#include "estimating/pass_file.h"
#include "platform/clock.h"
#include "platform/journal.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "shared/chain.h"
#include "shared/error_handler.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"
#include "shared/prompt.h"

namespace torvane::estimating {

namespace {

constexpr std::string_view kProgramName = "KAVSTART";
// The journal of KAVSTART's changes of several pass-file records.
constexpr std::string_view kJournalName = "KAVSTART.JNL";

// Prints `text` at the cursor in the reverse of the current colours.
void PrintReversed(kit::Screen& screen, std::string_view text) {
  // The attribute in force is saved and put back, so reversed text can sit in the middle of a line
  // whatever colours the caller uses.
  const std::uint8_t normal = screen.Attribute();
  screen.SetAttribute(kit::Reversed(normal));
  screen.Print(text);
  screen.SetAttribute(normal);
}

class Kavstart {
 public:
  explicit Kavstart(Session& session)
      : session_(session),
        frame_(FrameVariantOf(kProgramName)),
        editor_(FieldEditorVariantOf(kProgramName)) {}

  // Start must come first: the menu relies on the open pass file, the title length and the
  // customer fields it sets.
  void Run() {
    Start();
    Menu();
  }

 private:
  kit::Screen& screen() { return session_.screen(); }

  void Start() {
    StartProgram(session_, frame_);
    session_.block().SetText(slot::kPassFileName, kPassFileName);
    session_.CloseEverything();
    // A change cut off by a crash is finished before the pass file is read.
    RecoverJournals(resolver_, session_.block().Text(slot::kDataPath));
    pass_ = OpenPassFile(resolver_, session_.block().Text(slot::kDataPath),
                         session_.block().Text(slot::kPassFileName));
    halfTitle_ = HalfTitleLength(session_.block());

    // An empty file has no header record to read, so `values_` keeps its initial contents.
    if (pass_.ByteLength() == 0) return;
    const auto header = ReadPassRecord<PartHeaderRecord>(pass_, 1);
    // The header holds at most 20 characters of the name. When an estimate is present, the full
    // bill-to name replaces it, which is why that copy follows the read.
    values_.menuCustomerName = header.customerName;
    if (IsEstimatePresent(header.status)) {
      ReadEstimateCustomer(session_, pass_, 1, values_);
      values_.menuCustomerName = values_.billToName;
    }
  }

  bool PresentJobShown() const {
    return IsAboveBlanks(values_.jobTitle) || IsAboveBlanks(values_.menuCustomerName);
  }

  void DrawMenu() {
    ShowScreenTitle(session_, frame_, halfTitle_);
    kit::Screen& s = screen();
    s.Locate(10, 15);
    s.Print("1.  NEW ESTIMATE");
    s.Locate(11, 15);
    s.Print("2.  RE-ESTIMATE  PRIOR JOB OR QUOTE");
    if (!PresentJobShown()) return;
    s.Locate(12, 15);
    s.Print("3.  USE PRESENT JOB: ");
    PrintReversed(s, " " + values_.jobTitle + " ");
    s.Locate(13, 25);
    s.Print("PRESENT CUSTOMER=");
    PrintReversed(s, " " + values_.menuCustomerName);
    s.Locate(14, 15);
    s.Print("4.  USE PRESENT JOB, BUT ENTER NEW CUSTOMER INFORMATION");
  }

  [[noreturn]] void Menu() {
    for (;;) {
      DrawMenu();
      bool redraw = false;
      while (!redraw) {
        const InputField choice = Ask(session_, editor_, {23, 2, "ENTER CHOICE, <ESC>=Exit----->"});
        if (choice.lastKey == kit::kEscKey) ChainToProgram(session_, "BIDMENU");
        if (choice.fieldText == "1") NewEstimate();
        if (choice.fieldText == "2") ChainToProgram(session_, "KAVRET");
        // Choices 1 and 2 must match as typed text, but 3 and 4 are compared by value. A choice
        // that fits nothing simply asks again, without redrawing.
        const double value = NumberFromText(choice.fieldText);
        if (value == 4 && PresentJobShown()) {
          NewCustomerForPresentJob();
          // The entry has drawn over the menu, even when it ended with ESC, so the outer loop must
          // draw it again.
          redraw = true;
        } else if (value == 3 && IsAboveBlanks(values_.jobTitle)) {
          // A job title is required here; a customer name alone is enough for choice 4 but not for
          // 3.
          UsePresentJob();
        }
      }
    }
  }

  // The new parts are committed before the customer is asked for, so ESC in the entry leaves for
  // BIDMENU with the files already set up.
  [[noreturn]] void NewEstimate() {
    kit::Screen& s = screen();
    s.Clear();
    constexpr std::int16_t kPartCount = 1;
    s.Locate(10, 30);
    PrintReversed(s, "  SETTING UP FILES  ");
    const std::string today = PartBlockDate(SystemDate(session_.platform()));
    PassChange created(pass_);
    for (int p = 1; p <= kPassFileParts; ++p) InitEstimatePart(created, p, kPartCount, today);
    Commit(created);
    // Replaces the previous job's customer fields, loaded at start, with those of the new part 1.
    ReadEstimateCustomer(session_, pass_, 1, values_);
    if (CustomerEntry(session_, values_, halfTitle_) == EntryEnd::kEscape) {
      ChainToProgram(session_, "BIDMENU");
    }
    SaveAllParts();
    ChainToProgram(session_, "KAVMENU");
  }

  [[noreturn]] void UsePresentJob() {
    // One record changes, so it is written directly, without a staged change or the journal.
    UpdatePassRecord<PartHeaderRecord>(pass_, 1, [](PartHeaderRecord& h) { h.partNumber = 0; });
    ChainToProgram(session_, "KAVMENU");
  }

  void NewCustomerForPresentJob() {
    // Reading again drops what an earlier entry ended with ESC may have left in `values_`.
    ReadEstimateCustomer(session_, pass_, 1, values_);
    // ESC means the user gave up on the change: saving then would write
    // whatever the entry held half-done (a blank code) into every part.
    if (CustomerEntry(session_, values_, halfTitle_) == EntryEnd::kEscape) return;
    SaveAllParts();
  }

  // Every part is staged before the single commit, so an error while staging, such as a number too
  // large for its field, stops the save with no part changed.
  void SaveAllParts() {
    PassChange saved(pass_);
    for (int p = 1; p <= kPassFileParts; ++p) SaveEstimateCustomer(session_, saved, p, values_);
    Commit(saved);
  }

  void Commit(PassChange& change) {
    change.Commit(resolver_, session_.block().Text(slot::kDataPath), kJournalName);
  }

  Session& session_;
  // Built from `session_`, so it must stay declared after it: members are initialised in
  // declaration order.
  const PathResolver resolver_{session_.platform()};
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  RecordFile pass_;
  float halfTitle_ = 0;
  EstimateCustomer values_;
};

}  // namespace

void RunKavstart(Session& session) {
  ErrorHandler handler(session, kProgramName);
  // The object is built inside the handler's call, so an error in its constructor is handled like
  // one from the menu.
  handler.Run([&] { Kavstart(session).Run(); });
}

}  // namespace torvane::estimating
