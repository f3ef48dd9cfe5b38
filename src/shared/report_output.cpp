/*
 * Lets the user choose a report's destination, opens a channel to it and breaks its pages.
 * ChooseReportOutput moves between two field edits until one asks to open or to leave, and
 * OpenChannel then resolves the device and sends the printer's set-up codes. The open channel sits
 * in a holder shared with the session's closer and abandoner, and an empty holder means no channel
 * is open. Opening a channel first closes the one before it.
 */
#include "shared/report_output.h"

#include "kit/keyboard.h"
#include "kit/palette.h"
#include "platform/path_resolver.h"
#include "runtime/text.h"
#include "shared/printer_retry.h"
#include "shared/session.h"
#include "shared/shared_block.h"

namespace torvane {
namespace {

constexpr int kWindow = 2;
constexpr int kFieldOptions1 = 0x0781;
constexpr int kFieldOptions2 = 0x7C13;
constexpr int kFieldColumn = 34;
constexpr int kChoiceRow = 4;
constexpr int kFileNameRow = 5;
constexpr std::size_t kFileNameWidth = 40;
// The window spans columns 2 to 78, which is 77, and its frame takes one on each side, leaving 75.
// This must change together with the OpenWindow call.
constexpr int kInteriorWidth = 78 - 2 - 1;

const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);
const kit::Key kPgDn = kit::ExtendedKey(kit::scan::kPgDn);
const kit::Key kPgUp = kit::ExtendedKey(kit::scan::kPgUp);
const kit::Key kShiftTab = kit::ExtendedKey(kit::scan::kShiftTab);

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Owns the sink and the layers that write to it. The sink must stay declared before the adapter
// and the channel, because members are initialised in declaration order and the adapter is built
// on `*sink`.
struct ReportChannel {
  ReportChannel(std::unique_ptr<PrinterSink> printout, ReportTargetKind targetKind, int width)
      : sink(std::move(printout)),
        adapter(*sink),
        kind(targetKind),
        out(adapter, width,
            targetKind == ReportTargetKind::kConsole ? LineEnd::kLf : LineEnd::kCrLf) {}
  ReportChannel(const ReportChannel&) = delete;
  ReportChannel& operator=(const ReportChannel&) = delete;

  std::unique_ptr<PrinterSink> sink;
  WriterSink<PrinterSink> adapter;
  ReportTargetKind kind;
  PrintChannel out;
};

ReportOutput::ReportOutput(Session& session, kit::WindowKit& kit, ReportVariant variant)
    : session_(session),
      kit_(kit),
      variant_(variant),
      channel_(std::make_shared<std::unique_ptr<ReportChannel>>()) {
  // A hand-over closes channel 10 like every other file, handing the
  // report over.  The closer holds the channel, since the hand-over unwinds
  // the program (and this object) before the session closes its files.
  session_.AddCloser([held = channel_] {
    if (*held) {
      (*held)->sink->Close();
      // Emptying the holder keeps the abandoner, or a later CloseChannel, from acting on a sink
      // that is already closed.
      held->reset();
    }
  });
  // The counterpart of the closer: it drops the report instead of handing it over. Whichever of
  // the two finishes first leaves the other nothing to do.
  session_.AddAbandoner([held = channel_] {
    if (*held) {
      (*held)->sink->Discard();
      held->reset();
    }
  });
}

// Does not close an open channel, because the session's two callbacks still share the holder.
ReportOutput::~ReportOutput() = default;

bool ReportOutput::channelOpen() const { return *channel_ != nullptr; }

// The reference lasts only until the channel is closed, abandoned or replaced by another open, so
// fetch it again after those.
PrintChannel& ReportOutput::channel(Location where) {
  if (!channelOpen()) Raise(err::kBadFileMode, where, "report channel not open");
  return (*channel_)->out;
}

void ReportOutput::CloseChannel(Location where) {
  // A failed hand-over keeps the channel, so the printer-error prompt's
  // retry closes it again with the whole printout.
  if (*channel_) (*channel_)->sink->Close(where);
  channel_->reset();
}

// Suits an abandon hook: it does nothing when no channel is open. Being noexcept, it would end the
// whole process if Discard threw.
void ReportOutput::AbandonChannel() noexcept {
  if (*channel_) (*channel_)->sink->Discard();
  channel_->reset();
}

void ReportOutput::BlankRow(int row) {
  kit_.PrintInWindow(kWindow, 1, row, kit::palette::kWindow, std::string(kInteriorWidth, ' '));
}

// Sets `status` to 0 once the channel is open and to 2 when the user leaves. On leaving, `width`
// is untouched, a channel opened earlier stays open, and `device` may already hold what was chosen
// or typed.
void ReportOutput::ChooseReportOutput(int& status, std::string& device, int& width,
                                      Location where) {
  std::string choice = "P";
  device = "LPT1:";
  status_ = 0;
  kit_.ResetWindowMap();
  session_.screen().Clear();
  kit_.OpenWindow(2, 2, 78, 23, kit::kDoubleFrame, kit::palette::kWindow, "Output Information", 0,
                  kWindow);
  // The label is padded to 33 characters from column 1, so the choice lands in column 34, where
  // kFieldColumn puts the edit.
  kit_.PrintInWindow(kWindow, 1, kChoiceRow, kit::palette::kWindow,
                     PadTo("Print to P/F/C ------------->", 33) + choice);
  kit_.PrintCentredInWindow(kWindow, 20, kit::palette::kHelpLine, " F1 = Start Report ");
  kit_.PrintCentredInWindow(kWindow, 21, kit::palette::kHelpLine, "ESC = Exit - Do Not Print");

  Step step = Step::kChoice;
  while (step == Step::kChoice || step == Step::kFileName) {
    step = step == Step::kChoice ? EditChoice(choice, device) : EditFileName(device);
  }
  if (step == Step::kLeave) {
    status = 2;
    return;
  }
  OpenChannel(device, width, where);
  status = 0;
}

ReportOutput::Step ReportOutput::EditChoice(std::string& choice, std::string& device) {
  status_ = 1;
  kit_.PrintCentredInWindow(kWindow, 17, kit::palette::kFieldHelp,
                            " Print Report to <P>rinter, <C>onsole or <F>ile ");
  kit_.SetWindowCursor(kWindow, kFieldColumn, kChoiceRow);
  kit::Key key;
  kit_.EditWindowField(kWindow, choice, 0, kFieldOptions1, kFieldOptions2, "pPcCfF", key, status_);
  // An emptied field becomes a blank, which matches none of the three letters and so leaves
  // `device` as it was.
  choice = std::string(1, Upper(choice.empty() ? ' ' : choice[0]));
  // F sets no device here, so the file name field opens with the current one, "LPT1:" the first
  // time.
  if (choice == "P") device = "LPT1:";
  if (choice == "C") device = "CONS:";
  kit_.PrintInWindow(kWindow, kFieldColumn, kChoiceRow, kit::palette::kWindow, choice);
  BlankRow(17);
  // When the edit ends without handing a key back, F moves on to the file name and other letters
  // edit the choice again.
  if (status_ != kit::kEditKeyHandedBack) return choice == "F" ? Step::kFileName : Step::kChoice;
  if (key == kF1) return Step::kOpen;
  if (key == kit::kEscKey) return Step::kLeave;
  if ((key == kPgDn || key == kit::kTabKey) && choice == "F") return Step::kFileName;
  return Step::kChoice;
}

ReportOutput::Step ReportOutput::EditFileName(std::string& device) {
  status_ = 1;
  kit_.PrintCentredInWindow(kWindow, 17, kit::palette::kFieldHelp,
                            " Enter Name of File to Print Report to. ");
  kit_.PrintCentredInWindow(kWindow, 18, kit::palette::kFieldHelp,
                            " NOTE: Be sure to Include Drive and/or Subdirectory in name ");
  // The padding stays in `device` until OpenChannel trims it, so a user who leaves from this field
  // gets the name back with its trailing blanks.
  device = PadTo(device, kFileNameWidth);
  kit_.SetWindowCursor(kWindow, kFieldColumn, kFileNameRow);
  kit::Key key;
  kit_.EditWindowField(kWindow, device, 0, kFieldOptions1, kFieldOptions2, "", key, status_);
  kit_.PrintInWindow(kWindow, kFieldColumn, kFileNameRow, kit::palette::kWindow, device);
  BlankRow(17);
  BlankRow(18);
  // Ending the edit in another way stays on this field; only the four keys tested below lead out
  // of it.
  if (status_ != kit::kEditKeyHandedBack) return Step::kFileName;
  if (key == kPgUp || key == kShiftTab) return Step::kChoice;
  if (key == kF1) return Step::kOpen;
  if (key == kit::kEscKey) return Step::kLeave;
  return Step::kFileName;
}

void ReportOutput::OpenChannel(std::string& device, int& width, Location where) {
  status_ = 0;
  CloseChannel(where);
  device = TrimRight(device);
  // A name of blanks only is empty after the trim and falls back to the printer.
  if (device.empty()) device = "LPT1:";
  const PathResolver resolver(session_.platform());
  const ReportTarget target = ResolveReportTarget(device, resolver, where);
  width = target.kind == ReportTargetKind::kConsole ? kConsoleWidth : kPrinterWidth;
  // The open and each code are separate statements, so a retry repeats only the one that failed
  // and codes already sent are not sent twice. An abort leaves by exception, before
  // ChooseReportOutput sets `status`.
  Statement(
      [&] {
        OpenOn(target,
               variant_.fileSharedWithAll ? OutputShare::kSharedWithAll : OutputShare::kExclusive,
               width, where);
      },
      where);
  const SharedBlock& block = session_.block();
  // Taken after the open, since OpenOn puts a new channel object in the holder.
  PrintChannel& out = (*channel_)->out;
  Statement([&] { out.PrintControl(block.Text(slot::kPrinterInit), where); }, where);
  Statement([&] { out.PrintControl(block.Text(slot::kPrinterCodeB), where); }, where);
  Statement([&] { out.PrintControl(block.Text(slot::kPrinterCodeC), where); }, where);
  Statement([&] { out.EndLine(where); }, where);
}

void ReportOutput::Statement(const std::function<void()>& statement, Location where) {
  Statement(retry_, statement, where);
}

void ReportOutput::Statement(PrinterRetry* retry, const std::function<void()>& statement,
                             Location where) {
  // Without a policy the statement runs once and its error goes straight to the caller.
  if (retry == nullptr) {
    statement();
  } else {
    WithPrinterRetry(*retry, statement, where);
  }
}

// The sink is opened before the holder is assigned, so a failed open leaves the holder unchanged
// and can be tried again.
void ReportOutput::OpenOn(const ReportTarget& target, OutputShare fileShare, int width,
                          Location where) {
  *channel_ = std::make_unique<ReportChannel>(OpenReportSink(session_, target, fileShare, where),
                                              target.kind, width);
}

// Sends no set-up codes and uses no retry policy, unlike OpenChannel; printer errors reach the
// caller.
void ReportOutput::OpenPrinterChannel(int width, Location where) {
  status_ = 0;
  CloseChannel(where);
  OpenOn(ReportTarget{ReportTargetKind::kPrinter, {}}, OutputShare::kExclusive, width, where);
}

// The line width is the caller's, whatever kind the device turns out to be, and no set-up codes
// are sent.
void ReportOutput::OpenDeviceChannel(std::string_view device, int width, Location where) {
  status_ = 0;
  CloseChannel(where);
  const PathResolver resolver(session_.platform());
  OpenOn(ResolveReportTarget(device, resolver, where), OutputShare::kExclusive, width, where);
}

// Also answers printer when nothing is open, so check channelOpen where the difference matters.
ReportTargetKind ReportOutput::channelKind() const {
  return channelOpen() ? (*channel_)->kind : ReportTargetKind::kPrinter;
}

// Remembers the last device only, so repeated page checks on one device work out its kind once.
// Another spelling, even just trailing blanks, is worked out anew and replaces it.
ReportTargetKind ReportOutput::KindOf(std::string_view device) {
  if (!deviceKind_ || deviceKind_->first != device) {
    deviceKind_.emplace(std::string(device), DeviceKindOf(device));
  }
  return deviceKind_->second;
}

void ReportOutput::CheckPageBreak(int& lines, int& pageFlag, std::string_view device,
                                  Location where) {
  // The null policy means no retry at all here, even when retry_ is set; use the overload with a
  // policy to get the prompt.
  PageBreak(lines, pageFlag, device, nullptr, where);
}

void ReportOutput::CheckPageBreak(int& lines, int& pageFlag, std::string_view device,
                                  PrinterRetry& retry, Location where) {
  PageBreak(lines, pageFlag, device, &retry, where);
}

// Does nothing until `lines` reaches the page length for the device's kind. The kind comes from
// `device`, not from the open channel, so the caller must pass the device that channel was opened
// on.
void ReportOutput::PageBreak(int& lines, int& pageFlag, std::string_view device,
                             PrinterRetry* retry, Location where) {
  const bool console = KindOf(device) == ReportTargetKind::kConsole;
  if (lines < (console ? kConsolePageLength : kPageLength)) return;
  // Both counters are reset before anything is sent, so they already stand for a new page if an
  // abort throws out of the statements below.
  pageFlag = 0;
  lines = 0;
  if (!console) {
    PrintChannel& out = channel(where);
    // Eject and line end are separate statements, so a retry of the line end does not eject a
    // second page.
    Statement(
        retry, [&] { out.PrintControl(session_.block().Text(slot::kPageEject), where); }, where);
    Statement(
        retry, [&] { out.EndLine(where); }, where);
    return;
  }
  kit::Screen& screen = session_.screen();
  screen.Locate(25, variant_.pagePromptColumn, where);
  screen.Print("Press Any Key to Continue, <ESC>=Exit");
  // The -1 tells the caller that the user wants to stop. It must be tested before the next line is
  // counted, since adding one makes it 0, the same as a fresh page.
  if (session_.console().WaitKey() == kit::kEscKey) lines = -1;
  kit_.ResetWindowMap();
  screen.Clear();
}

}  // namespace torvane
