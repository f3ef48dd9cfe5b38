// The window-kit colours the programs share, named by what they colour.
// Each is a DOS attribute (foreground + 16 x background); the kit maps them
// to monochrome where the screen has no colour.
#pragma once

namespace torvane::kit::palette {

// A window's blanks, frame, title and text: light grey on blue.
inline constexpr int kWindow = 23;
// The help and key lines of the list windows and the output chooser's key
// lines (F1, ESC): light grey on red.
inline constexpr int kHelpLine = 71;
// The output chooser's help on the field being edited: black on cyan.
inline constexpr int kFieldHelp = 48;
// A pick list's chosen item, its other items and its empty places.
inline constexpr int kPickSelected = 64;  // black on red
inline constexpr int kPickItem = 49;      // blue on cyan
inline constexpr int kPickEmpty = 113;    // blue on light grey
// A button box: its buttons (red on light grey) and its message and blanks
// (blue on light grey).
inline constexpr int kButton = 116;
inline constexpr int kButtonBox = 113;

}  // namespace torvane::kit::palette
