// A small demonstration of the window kit on the real terminal: a shaded
// backdrop, a framed pick list that scrolls, a field in a second window and
// the message boxes.  ENTER shows the chosen name, F3 edits the name field,
// ESC asks whether to leave.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/palette.h"
#include "kit/terminal.h"
#include "kit/window_kit.h"

namespace {

using namespace torvane::kit;

// The batch object lives until the function returns, so all the backdrop's writes fall within its
// lifetime.
void DrawBackdrop(Screen& screen) {
  Screen::Batch batch(screen);
  const std::string shade(kColumns, static_cast<char>(176));
  for (int row = 2; row <= 24; ++row) screen.Write(row, 1, shade, 0x19);
  std::string title(kColumns, static_cast<char>(178));
  const std::string name = " TORVANE WINDOW KIT ";
  // Replaces as many shade bytes as the name has, so the row keeps its width; at 80 columns the
  // 20-byte name starts after 30 shade bytes.
  title.replace((kColumns - name.size()) / 2, name.size(), name);
  screen.Write(1, 1, title, 0x1F);
  // The arrow bytes have a literal of their own because a hex escape swallows any hex digits that
  // follow it.
  std::string keys =
      " ENTER=Show  F3=Edit Name  "
      "\x18\x19"
      "=Move  HOME/END  <ESC>=Exit";
  // Pads or cuts the text to exactly one row.
  keys.resize(kColumns, ' ');
  screen.Write(25, 1, keys, 0x70);
}

void SetUpKit(WindowKit& kit) {
  kit.InitWindowKit(4);
  kit.SetBlinkMode(1);
  if (kit.GetVideoInfo().mode == 7) kit.SetMonochromeMode(1);
  kit.ResetWindowMap();
  kit.SetKitOption(kOptionShowErrors, 1);
}

// Edits the caller's string in place, then prints it again at the field's position. The ending key
// and state are not looked at, so every way out of the field is handled alike.
void EditName(WindowKit& kit, std::string& name) {
  kit.SetWindowCursor(2, 8, 2);
  Key ending;
  int state = 0;
  kit.EditWindowField(2, name, 0, 0x2020, 0x4000, "", ending, state);
  kit.PrintInWindow(2, 8, 2, palette::kWindow, name);
}

int RunDemo() {
  // Declared before the kit that refers to it, so it is destroyed after the kit.
  TerminalConsole console;
  WindowKit kit(console);
  SetUpKit(kit);
  console.screen().ShowCursor(false);
  DrawBackdrop(console.screen());

  std::vector<std::string> names;
  for (int i = 1; i <= 24; ++i)
    names.push_back("SALESMAN " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  kit.OpenWindow(3, 4, 38, 20, kSingleFrame, palette::kWindow, "View Salesmen", 0, 1);
  kit.PrintCentredInWindow(1, 15, palette::kHelpLine, " ENTER=Select ");
  kit.OpenWindow(3, 44, 77, 8, kDoubleFrame, palette::kWindow, "Name Field", 0, 2);
  std::string name = "WALK-IN             ";
  kit.PrintInWindow(2, 2, 2, palette::kWindow, "Name:");
  kit.PrintInWindow(2, 8, 2, palette::kWindow, name);

  kit.BeginPickDialog(1, 1, 1);
  kit.DefinePickList(1, 3, 2, 20, 12, 1, 1, static_cast<int>(names.size()), names,
                     palette::kPickSelected, palette::kPickItem, palette::kPickEmpty, 2);
  for (;;) {
    // Both results are cleared on each turn, so an earlier choice cannot be taken for a new one.
    int state = 0;
    int result = 0;
    kit.RunPickDialog(1, state, result);
    if (state != 0) {
      // A choice is numbered from 1, so result 1 shows names[0], "SALESMAN 01".
      kit.ShowOneButtonBox("Ok", 2, palette::kButton,
                           "You chose " + names[static_cast<std::size_t>(result - 1)], 1, 40,
                           palette::kButtonBox);
    } else if (result == 0x3D00) {
      // F3 arrives as its scan code, 3D hex, in the high byte above a zero low byte.
      EditName(kit, name);
    } else if (result == 27) {
      int answer = 0;
      kit.ShowTwoButtonBox("Yes", "No", 2, palette::kButton, "Leave the demonstration?", 1, 40,
                           palette::kButtonBox, answer);
      // Only the first button, Yes, leaves; any other answer goes back to the list.
      if (answer == 1) return 0;
    }
  }
}

}  // namespace

int main() {
  try {
    // If this throws, the kit and console are destroyed before the handler prints its message.
    return RunDemo();
  } catch (const torvane::kit::TerminalError& e) {
    std::fprintf(stderr, "kitdemo: %s\n", e.what());
    return 1;
  }
}
