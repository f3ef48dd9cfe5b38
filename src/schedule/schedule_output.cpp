/*
 * Takes the user's choice of device, opens the report channel on it and passes print calls through
 * one printer object. Choose must succeed before Open, because Open works from the device name
 * that Choose stores; printing follows, then Close. Opening and closing run under the printer
 * retry, which can abandon the channel. The line count that drives the screen's page prompt lives
 * in the session's block, not in this object.
 */
#include "schedule/schedule_output.h"

#include "kit/keyboard.h"
#include "runtime/single.h"
#include "schedule/schedule_prompts.h"

namespace torvane::schedule {

namespace {

constexpr int kChoiceRow = 22;
constexpr int kChoiceColumn = 10;
constexpr int kFileNameRow = 23;
constexpr std::size_t kFileNameLength = 8;
constexpr int kPagePromptRow = 25;
constexpr int kPagePromptColumn = 10;
constexpr double kScreenPageLines = 22;
constexpr double kNewPage = 60;

// Lower-case letters, blanks, dots and path separators are refused. An empty name passes, so
// Choose tests for that first.
bool IsPlainFileName(std::string_view name) {
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

// The printer object is built on the output and retry members, so those two must stay declared
// ahead of it.
ScheduleOutput::ScheduleOutput(Session& session)
    : session_(session),
      output_(session, session.kit(), ReportVariant{}),
      retry_(session, PrinterPromptVariantOf(kProgram)),
      printer_(output_, retry_) {
  retry_.SetAbandonPrintout([this] { output_.AbandonChannel(); });
}

bool ScheduleOutput::Choose(Location where) {
  kit::Screen& screen = session_.screen();
  for (;;) {
    PrintAt(screen, kChoiceRow, kChoiceColumn,
            "LIST ON <P>rinter, <S>creen, <F>ile, <ESC>=Exit -->", where);
    const InputField choice = AskField(session_, 1, where);
    // Leaving here keeps the device of an earlier choice unchanged.
    if (choice.lastKey == kit::kEscKey) return false;
    if (choice.fieldText == "S" || choice.fieldText == "P") {
      device_ = choice.fieldText == "S" ? "SCRN:" : "LPT1:";
      return true;
    }
    if (choice.fieldText != "F") continue;
    for (;;) {
      PrintAt(screen, kFileNameRow, 1, "NAME OF FILE (No spaces or punctuation), <ESC>=Exit -->",
              where);
      const InputField name = AskField(session_, kFileNameLength, where);
      // ESC at the file name only goes back to the device question; a second ESC there leaves the
      // chooser.
      if (name.lastKey == kit::kEscKey) break;
      if (name.fieldText.empty()) continue;
      if (!IsPlainFileName(name.fieldText)) {
        ClearRow(screen, kFileNameRow, where);
        continue;
      }
      // Path and name are joined with nothing between them, so any separator has to come from the
      // stored path.
      device_ = session_.block().Text(slot::kDataPath, 0, where) + name.fieldText;
      return true;
    }
  }
}

void ScheduleOutput::Open(Location where) {
  // The width comes from the device name, since the channel's own kind describes the new device
  // only once it is open.
  const int width =
      DeviceKindOf(device_) == ReportTargetKind::kConsole ? kConsoleWidth : kPrinterWidth;
  WithPrinterRetry(
      retry_, [&] { output_.OpenDeviceChannel(device_, width, where); }, where);
}

void ScheduleOutput::Close(Location where) {
  WithPrinterRetry(
      retry_, [&] { output_.CloseChannel(where); }, where);
}

bool ScheduleOutput::onScreen() const {
  return output_.channelKind() == ReportTargetKind::kConsole;
}

bool ScheduleOutput::onPrinter() const {
  return output_.channelKind() == ReportTargetKind::kPrinter;
}

void ScheduleOutput::Text(std::string_view text, Location where) { printer_.Text(text, where); }

void ScheduleOutput::At(int column, std::string_view text, Location where) {
  printer_.Column(column, where);
  printer_.Text(text, where);
}

void ScheduleOutput::Line(std::string_view text, Location where) { printer_.Line(text, where); }

// The width must not be negative, as it becomes an unsigned length; 0 gives an empty line.
void ScheduleOutput::Rule(char c, int width, Location where) {
  printer_.Line(std::string(static_cast<std::size_t>(width), c), where);
}

void ScheduleOutput::PrinterInit(Location where) {
  if (onPrinter()) printer_.Control(session_.block().Text(slot::kPrinterInit, 0, where), where);
}

// A file gets the bytes just as the printer does; only the screen drops them.
void ScheduleOutput::Eject(std::string_view bytes, Location where) {
  if (!onScreen()) {
    printer_.Control(bytes, where);
    printer_.Line({}, where);
    return;
  }
  // The channel's column must follow the screen's cursor back to column 1.
  if (output_.channel(where).column() != 1) printer_.Line({}, where);
  session_.screen().Clear();
}

void ScheduleOutput::PageEject(Location where) {
  Eject(session_.block().Text(slot::kPageEject, 0, where), where);
}

void ScheduleOutput::FormFeed(Location where) { Eject("\f", where); }

void ScheduleOutput::ClearScreenPage(Location where) {
  if (!onScreen()) return;
  if (output_.channel(where).column() != 1) printer_.Line({}, where);
  session_.screen().Color(7, 0, where);
  session_.screen().Clear();
}

void ScheduleOutput::CheckPage(Location where) {
  if (!onScreen() || lineCount(where) < kScreenPageLines) return;
  kit::Screen& screen = session_.screen();
  PrintAt(screen, kPagePromptRow, kPagePromptColumn, "<ENTER>=CONTINUE, <ESC>=Exit -->", where);
  if (session_.console().WaitKey() == kit::kEscKey) {
    // Closing comes before the throw, so whoever catches it finds the channel already closed.
    Close(where);
    throw ReportLeft{};
  }
  // As 60 is also above the limit of 22, another call before the count is reset prompts again.
  SetLineCount(kNewPage, where);
}

double ScheduleOutput::lineCount(Location where) const {
  return session_.block().Float32(slot::kLineCount, 0, where);
}

void ScheduleOutput::SetLineCount(double n, Location where) {
  session_.block().SetFloat32(slot::kLineCount, Single(n, where).value(), 0, where);
}

// With 20 lines counted, adding 2 gives 22, and the next CheckPage on the screen prompts.
void ScheduleOutput::AddLines(int n, Location where) { SetLineCount(lineCount(where) + n, where); }

}  // namespace torvane::schedule
