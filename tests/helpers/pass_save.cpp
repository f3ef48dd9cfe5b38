// A real KAVSTART or CALCKAV over a given data folder, for the tests that
// cut a save off at every write step (tests/estimating/pass_cut.h).
//
//   pass_save DATA kavstart-new    a new estimate for ACME01, shipped to
//                                  the bill-to address (KAVMENU next)
//   pass_save DATA calckav-save    the printouts menu's quote: the
//                                  discounts saved (HUBMENU next)
//   pass_save DATA kavstart-leave  started and left with ESC (BIDMENU)
//   pass_save DATA calckav-leave   the same for CALCKAV
// Prints the program handed over to.  TMPDIR should name a folder of the
// test's own: the session's scratch folder stays behind when it is cut off.
#include <iostream>
#include <string>

#include "estimating/programs/calckav.h"
#include "estimating/programs/kavstart.h"
#include "kit/headless.h"
#include "support/session.h"

int main(int argc, char** argv) {
  using namespace torvane;
  if (argc != 3) return 2;
  const std::string data = std::string(argv[1]) + "/";
  const std::string mode = argv[2];
  testing::TestSession t([&](Settings& s) {
    s.dataPath = data;
    s.jobPath = data;
    s.drives['C'] = "/";  // the host paths serve as DOS paths
  });
  kit::HeadlessConsole& keys = t.console();
  std::function<void(Session&)> program = estimating::RunKavstart;
  if (mode == "kavstart-new") {
    keys.Type("1");
    keys.Type("ACME01");
    keys.AddKey(kit::kEnterKey);
    keys.Type("=");
    keys.AddKeys({kit::kEnterKey, kit::kEnterKey});
  } else if (mode == "calckav-save") {
    program = estimating::RunCalckav;
    keys.Type("11");
  } else if (mode == "kavstart-leave" || mode == "calckav-leave") {
    if (mode == "calckav-leave") program = estimating::RunCalckav;
    keys.AddKey(kit::kEscKey);
  } else {
    return 2;
  }
  try {
    std::cout << t.Run(program).program << std::endl;
  } catch (const std::exception& e) {
    std::cout << "failed: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
