/*
 * Runs the selection menus, the HUBMENU step and the placeholder screens of the suite. The table
 * in Menus() drives the menus: RunMenu moves the selection and ShowMenu redraws it, while Start
 * looks for the chosen program, runs the entry's preparation and chains to it. Entries marked
 * viaHub go through HUBMENU, where RunHub prepares the block for JOB or QUOTE and passes control
 * on. RunStub shows a notice, waits for a key and returns to the owning program.
 */
#include <strings.h>

#include <stdexcept>
#include <string>

#include "kit/keyboard.h"
#include "shared/chain.h"
#include "shared/program_frame.h"
#include "standins/cost_rates.h"
#include "standins/hub_job.h"
#include "standins/hub_quote.h"
#include "standins/schedule_groups.h"
#include "standins/standins.h"
#include "standins/variance_fill.h"

namespace torvane::standins {

namespace {

// Built on the first call and kept until the process ends, so the references MenuNamed returns
// stay valid. An entry's position decides its digit: KAVSTART is 1 and RECEIVE, the tenth, is 0.
// An eleventh entry could be reached with the arrows only.
const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus = {
      {"BIDMENU",
       "",
       {{"KAVSTART", "START AN ESTIMATE"},
        {"KAVMENU", "ESTIMATE ENTRY"},
        {"KAVRET", "RE-ESTIMATE"},
        {"CALCKAV", "CALCULATE THE ESTIMATE", true},
        {"QUOTE", "PRINT A QUOTE", true},
        {"JOB", "PRINT A JOB TICKET", true},
        {"OLDJOBS", "ESTIMATE HISTORY"},
        {"COST", "COSTING MENU"},
        {"SCHEDULE", "SCHEDULING MENU"},
        {"RECEIVE", "RECEIVABLES MENU"}}},
      {"COST",
       "BIDMENU",
       {{"ACTBIL", "JOB COSTING AND BILLING", false, false, PrepareCosting},
        {"DEVRPT1", "VARIANCE REPORTS", false, false, PrepareVarianceReport}}},
      {"SCHEDULE",
       "BIDMENU",
       {{"SKEDRPT", "SCHEDULE REPORTS", false, false, PrepareScheduleReport},
        {"SKEDCALC", "CALCULATE THE SCHEDULE"}}},
      {"RECEIVE",
       "BIDMENU",
       {{"ROSTER", "CUSTOMER LISTS AND LABELS", false, true}, {"RECDUMP", "CUSTOMER DATA"}}},
  };
  return menus;
}

// Entries take one row apiece from row 6, so BIDMENU's ten fill rows 6 to 15. More than sixteen
// would run into the message row.
constexpr int kFirstRow = 6;
constexpr int kColumn = 25;
constexpr int kMessageRow = 22;

// Starts the entry, or returns when its program is not there.
void Start(Session& session, const Menu& menu, const MenuEntry& e) {
  const std::string programPath = session.block().Text(slot::kProgramPath);
  // An entry that goes through the hub needs HUBMENU present as well as its own program.
  if (!session.programs().Find(programPath, e.program) ||
      (e.viaHub && !session.programs().Find(programPath, "HUBMENU"))) {
    ShowMessage(session, std::string(e.program) + " IS NOT BUILT YET");
    return;
  }
  // Runs after the search, so nothing is prepared for a program that is not there. A false result
  // means the user stays in this menu.
  if (e.prepare != nullptr && !e.prepare(session)) return;
  // Leaves the menu's own name in the next-program slot, for example RECEIVE when ROSTER is
  // started.
  if (e.namesItself) session.block().SetText(slot::kNextProgram, menu.name);
  try {
    // Does not come back once the hub has started, so the plain chain below serves the other
    // entries.
    if (e.viaHub) ChainViaHub(session, e.program);
    ChainToProgram(session, e.program);
  } catch (const RunError& error) {
    ShowMessage(session, std::string(e.program) + " CANNOT BE STARTED (ERROR " +
                             std::to_string(error.number()) + ")");
  }
}

}  // namespace

void ShowMenu(Session& session, const Menu& menu, std::size_t selected) {
  kit::Screen& screen = session.screen();
  ShowScreenTitle(session, StandInVariant(menu.name), HalfTitleLength(session.block()));
  screen.Locate(3, CentredColumn(static_cast<float>(menu.name.size()) / 2.0f));
  screen.Print(menu.name);
  const std::uint8_t normal = screen.Attribute();
  const std::uint8_t inverse = kit::Reversed(normal);
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    const MenuEntry& e = menu.entries[i];
    // The tenth entry has i = 9, and (9 + 1) % 10 gives the digit 0.
    const std::string line =
        std::to_string((i + 1) % 10) + ". " + std::string(e.program) + " - " + std::string(e.label);
    screen.Locate(kFirstRow + static_cast<int>(i), kColumn);
    screen.SetAttribute(i == selected ? inverse : normal);
    screen.Print(line);
    // Restored after each line so that the inverse colours do not spread to the text printed next.
    screen.SetAttribute(normal);
  }
  screen.Locate(24, 10);
  screen.Print(menu.escapeTo.empty() ? "ARROWS OR DIGIT TO CHOOSE, <ENTER>=START, <ESC>=LEAVE"
                                     : "ARROWS OR DIGIT TO CHOOSE, <ENTER>=START, <ESC>=BACK");
}

FrameVariant StandInVariant(std::string_view name) {
  return {name, name, kBlockPrefixLength, EntryGuard::kNone, false, false, false};
}

void ShowMessage(Session& session, const std::string& text) {
  kit::Screen& screen = session.screen();
  screen.Locate(kMessageRow, 1);
  screen.Print(std::string(kit::kColumns - 1, ' '));
  // An empty text just clears the message row.
  if (text.empty()) return;
  screen.Locate(kMessageRow, CentredColumn(static_cast<float>(text.size()) / 2.0f));
  screen.Print(text);
}

// The name must match exactly, upper case included. An unknown one throws out_of_range rather than
// falling back to some menu.
const Menu& MenuNamed(std::string_view name) {
  for (const Menu& m : Menus()) {
    if (m.name == name) return m;
  }
  throw std::out_of_range("no menu " + std::string(name));
}

void RunMenu(Session& session, const Menu& menu) {
  InitProgramFrame(session, StandInVariant(menu.name));
  std::size_t selected = 0;
  const std::size_t count = menu.entries.size();
  ShowMenu(session, menu, selected);
  for (;;) {
    const kit::Key key = session.console().WaitKey();
    if (key == kit::kEscKey) {
      if (menu.escapeTo.empty()) EndProgram(session);
      ChainToProgram(session, menu.escapeTo);
    }
    if (key == kit::ExtendedKey(kit::scan::kUp)) {
      // Adding count first keeps the unsigned value from dropping below zero: from entry 0 of 10,
      // (0 + 10 - 1) % 10 is 9, the last entry.
      selected = (selected + count - 1) % count;
    } else if (key == kit::ExtendedKey(kit::scan::kDown)) {
      selected = (selected + 1) % count;
    } else if (key == kit::kEnterKey) {
      Start(session, menu, menu.entries[selected]);
      // Skips the redraw at the end of the loop, so a message from Start stays on the screen.
      continue;
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      // '1' gives index 0 and '0' gives index 9. In a menu of two entries '3' gives 2, which is
      // out of range and ignored.
      const std::size_t pick = key[0] == '0' ? 9 : static_cast<std::size_t>(key[0] - '1');
      if (pick >= count) continue;
      selected = pick;
      ShowMenu(session, menu, selected);
      Start(session, menu, menu.entries[selected]);
      continue;
    } else {
      continue;
    }
    ShowMenu(session, menu, selected);
  }
}

void RunHub(Session& session) {
  session.block().Declare(kBlockPrefixLength);
  // A copy taken before any preparation, so the chain below goes to this program even if the slot
  // changes meanwhile.
  const std::string next = session.block().Text(slot::kNextProgram);
  try {
    // The name is compared without regard to case. Names other than JOB and QUOTE are chained to
    // with no preparation.
    if (::strcasecmp(next.c_str(), "JOB") == 0) PrepareJobTicket(session);
    if (::strcasecmp(next.c_str(), "QUOTE") == 0) PrepareQuote(session);
    ChainToProgram(session, next);
  } catch (const RunError& error) {
    // The frame is set up here only on failure. The handler also covers run errors raised during
    // preparation, so the message can appear before a start was even tried.
    InitProgramFrame(session, StandInVariant("HUBMENU"));
    kit::Screen& screen = session.screen();
    screen.Locate(12, 2);
    screen.Print("HUBMENU CANNOT START \"" + next + "\" (ERROR " + std::to_string(error.number()) +
                 ")");
    screen.Locate(14, 2);
    screen.Print("Press Any Key to Continue");
    session.console().WaitKey();
    ChainToProgram(session, "BIDMENU");
  }
}

void RunStub(Session& session, std::string_view name, std::string_view owner) {
  InitProgramFrame(session, StandInVariant(name));
  kit::Screen& screen = session.screen();
  const std::string line =
      std::string(name) + " IS NOT PART OF THIS INSTALLATION - PRESS ANY KEY TO RETURN";
  screen.Locate(12, CentredColumn(static_cast<float>(line.size()) / 2.0f));
  screen.Print(line);
  session.console().WaitKey();
  ChainToProgram(session, owner);
}

}  // namespace torvane::standins
