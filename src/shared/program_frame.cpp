/*
 * Brings keyboard, colours, window kit and screen to the state a program starts from, and refuses
 * a program entered without an accepted access value. StartProgram runs the frame and then the
 * guard, except that the inverted guard runs within the frame. Colours, title and access value all
 * come from the session's shared block, whose length is declared before they are read.
 * ShowScreenTitle later uses the same colours and the half title length the caller worked out
 * beforehand.
 */
#include "shared/program_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "shared/chain.h"

namespace torvane {

namespace {

using G = EntryGuard;
// program, module name, block length, guard, monochrome always, title sets
// colours, denial sets colours.
constexpr std::array<FrameVariant, 9> kVariants = {{
    {"SKEDRPT", "SKEDRPT", 308, G::kAtStart, false, false, false},
    {"ACTBIL", "", 4408, G::kAtStartAndAfterSave, false, false, false},
    {"KAVSTART", "KAVSTART", 124, G::kNone, false, false, false},
    {"ROSTER", "ROSTER", kBlockShortLength, G::kInverted, false, false, false},
    {"OLDJOBS", "OLDJOBS", 124, G::kAtStart, false, false, false},
    {"DEVRPT1", "DEVRPT1", 8966, G::kNeverRun, false, false, false},
    {"CALCKAV", "CALCKAV", 6038, G::kAtStart, false, false, false},
    {"JOB", "JOB1", 1250, G::kAtStart, false, true, false},
    {"QUOTE", "QUOTE1", 1206, G::kAtStart, true, true, true},
}};

constexpr std::uint8_t kKeyboardFlagsAtStart = 0x60;  // Num Lock and Caps Lock on

void SetUpWindowKit(Session& session, const FrameVariant& variant) {
  kit::WindowKit& kit = session.kit();
  kit.InitWindowKit(4);
  kit.SetBlinkMode(1);
  const kit::VideoInfo video = kit.GetVideoInfo();
  // Mode 7 is the PC's monochrome text mode; a row can ask for the same treatment in the other
  // modes.
  if (video.mode == 7 || variant.monochromeAlways) kit.SetMonochromeMode(1);
  kit.ResetWindowMap();
  kit.SetKitOption(kit::kOptionShowErrors, 1);
}

}  // namespace

// Matches the program name exactly, not the module name: "JOB" finds its row, while "JOB1" throws.
const FrameVariant& FrameVariantOf(std::string_view program) {
  for (const FrameVariant& v : kVariants) {
    if (v.program == program) return v;
  }
  throw std::out_of_range("no frame variant for " + std::string(program));
}

void SetScreenColours(Session& session) {
  const SharedBlock& b = session.block();
  const double fg = std::nearbyint(b.Float32(slot::kForegroundColour));
  const double bg = std::nearbyint(b.Float32(slot::kBackgroundColour));
  // One bad value replaces both colours: 14 on 20 shows as 7 on 0. The test follows the rounding,
  // so 15.4 passes as 15 while 15.5 becomes 16 and fails.
  const bool valid = fg >= 0 && fg <= 15 && bg >= 0 && bg <= 15;  // false for NaN too
  session.screen().Color(valid ? static_cast<int>(fg) : 7, valid ? static_cast<int>(bg) : 0);
}

void InitProgramFrame(Session& session, const FrameVariant& variant, Location where) {
  session.block().Declare(variant.blockLength);
  session.console().SetKeyboardFlags(kKeyboardFlagsAtStart);
  SharedBlock& b = session.block();
  // Two zeros would give black on black, so the foreground becomes 7 in the block itself, where
  // later readers see it too. A zero foreground on another background is kept.
  if (b.Float32(slot::kForegroundColour) == 0 && b.Float32(slot::kBackgroundColour) == 0) {
    b.SetFloat32(slot::kForegroundColour, 7.0f);
  }
  SetScreenColours(session);
  if (variant.guard == EntryGuard::kInverted) CheckMenuEntry(session, variant, where);
  SetUpWindowKit(session, variant);
  session.screen().Clear();
}

void StartProgram(Session& session, const FrameVariant& variant, Location where) {
  InitProgramFrame(session, variant, where);
  // The inverted guard has already run inside the frame. For the guard that also runs after a
  // save, the repeat is up to the caller.
  if (variant.guard == EntryGuard::kAtStart || variant.guard == EntryGuard::kAtStartAndAfterSave) {
    CheckMenuEntry(session, variant, where);
  }
}

// Kept as a float so that an odd length keeps its half: 13 characters give 6.5.
float HalfTitleLength(const SharedBlock& block) {
  return static_cast<float>(block.Text(slot::kScreenTitle).size()) / 2.0f;
}

int CentredColumn(float halfLength, int centre) {
  // A half length of 6.5 gives 33.5 and so column 34, but 7.5 gives 32.5 and so column 32, since
  // halves go to the even number. Long texts can give zero or a negative column, which
  // PrintCentred raises to 1.
  return static_cast<int>(std::nearbyint(centre - static_cast<double>(halfLength)));
}

void PrintCentred(kit::Screen& screen, int row, std::string_view text, float halfLength,
                  Location where) {
  // The cut uses the room left from the starting column: from column 34, 47 characters fit on an
  // 80-column row. It measures the text itself, so a half length that does not belong to the text
  // cannot make it run past the edge.
  const int column = std::max(1, CentredColumn(halfLength));
  text = text.substr(0, std::min<std::size_t>(text.size(), kit::kColumns + 1 - column));
  screen.Locate(row, column, where);
  if (!text.empty()) screen.Print(text);
}

void ShowScreenTitle(Session& session, const FrameVariant& variant, float halfTitleLength,
                     Location where) {
  if (variant.titleSetsColours) SetScreenColours(session);
  kit::Screen& screen = session.screen();
  screen.Clear();
  PrintCentred(screen, 1, session.block().Text(slot::kScreenTitle), halfTitleLength, where);
  screen.Locate(2, 1, where);
  screen.Print(std::string(79, '_'));
  screen.Locate(3, 1, where);
}

void CheckMenuEntry(Session& session, const FrameVariant& variant, Location where) {
  const float given = session.block().Float32(slot::kAccessValue);
  // The inverted guard takes any value but zero. Otherwise a missing setting refuses everyone, and
  // a present one is narrowed to float so that both sides have the slot's precision when compared.
  const bool admitted = variant.guard == EntryGuard::kInverted
                            ? given != 0.0f
                            : session.settings().accessValue.has_value() &&
                                  given == static_cast<float>(*session.settings().accessValue);
  if (admitted) return;
  if (variant.denialSetsColours) SetScreenColours(session);
  kit::Screen& screen = session.screen();
  screen.Clear();
  screen.Locate(13, 15, where);
  screen.PrintLine(kAccessDeniedText);
  screen.PrintLine();
  screen.PrintLine();
  EndProgram(session, kAccessDeniedText, where);
}

}  // namespace torvane
