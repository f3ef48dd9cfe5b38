// Stand-ins for the suite's programs outside the nine: the menus, the
// dispatcher HUBMENU, and one-line stubs for the programs this installation
// does not have.  They set what the nine rely on (the prefix comes from the
// launcher; a menu that starts ROSTER names itself in `nextProgram`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/program_frame.h"
#include "shared/session.h"

namespace torvane::standins {

struct MenuEntry {
  std::string_view program;
  std::string_view label;
  bool viaHub = false;       // started through HUBMENU
  bool namesItself = false;  // `nextProgram` := the menu's name first (ROSTER)
  // Run before the program is started; false: it is not started (the step
  // has said why on the message line).
  bool (*prepare)(Session&) = nullptr;
};

struct Menu {
  std::string_view name;      // heading, "BIDMENU"
  std::string_view escapeTo;  // ESC starts it; empty: ESC leaves the session
  std::vector<MenuEntry> entries;
};

// BIDMENU, COST, SCHEDULE, RECEIVE; std::out_of_range for another name.
const Menu& MenuNamed(std::string_view name);

// Shows the menu until an entry is started or ESC is pressed.  Arrow keys
// move, a digit (1-9, 0 for the tenth) or ENTER starts.  An entry whose
// program is not there says so and the menu stays.
void RunMenu(Session& session, const Menu& menu);
// The menu's screen with entry `selected` (from 0) highlighted, as RunMenu
// shows it after each key (the frame comes first: InitProgramFrame).
void ShowMenu(Session& session, const Menu& menu, std::size_t selected);

// The frame of a stand-in: its name as title and module, the prefix only,
// no entry guard.
FrameVariant StandInVariant(std::string_view name);

// A stand-in's one-line message, centred on row 22 (empty: the row blank).
void ShowMessage(Session& session, const std::string& text);

// HUBMENU: starts `programPath` followed by `nextProgram`; before JOB and
// QUOTE it fills their extensions (hub_job.h, hub_quote.h).
void RunHub(Session& session);

// A program not part of this installation: one line, a key, back to the
// menu program that owns it.
void RunStub(Session& session, std::string_view name, std::string_view owner);

// The launcher `torvane [--config FILE] [PROGRAM]`.
int RunLauncher(int argc, char** argv);

}  // namespace torvane::standins
