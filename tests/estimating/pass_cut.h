// Saves of the pass file cut off at every write step: a real KAVSTART or
// CALCKAV (tests/helpers/pass_save.cpp) killed by the write-fault seam over
// a data folder of the test's own, then the program started again here,
// whose start recovers the journal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/helper_process.h"
#include "support/session.h"

namespace torvane::estimating::testing_cut {

class PassCut {
 public:
  PassCut() {
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(home_.dir() / "tmp");
  }

  std::filesystem::path data() const { return home_.dir() / "data"; }
  std::vector<std::uint8_t> Pass() const { return testing::ReadFileBytes(data() / "PASSB.EST"); }

  // The helper in `mode`, cut after write step `n` (0: not cut).
  testing::HelperRun Helper(const std::string& mode, int n = 0) const {
    std::vector<std::string> env = {"TMPDIR=" + (home_.dir() / "tmp").string()};
    if (n > 0) env.push_back("TORVANE_KILL_AFTER_WRITE=" + std::to_string(n));
    return testing::RunHelper(std::string(TORVANE_TEST_BIN_DIR) + "/pass_save",
                              {data().string(), mode}, env);
  }

  // Starts `program` here over the data folder and leaves it with ESC; the
  // hand-over it made.
  std::string StartAndLeave(const std::function<void(Session&)>& program) const {
    testing::TestSession t([&](Settings& s) {
      s.dataPath = data().string() + "/";
      s.jobPath = s.dataPath;
      s.drives['C'] = "/";
    });
    t.console().AddKey(kit::kEscKey);
    return t.Run(program).program;
  }

  // Names in the data folder a save may leave behind: journals and hidden
  // temporaries.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data())) {
      const std::string name = e.path().filename().string();
      if (name[0] == '.' || (name.size() > 4 && name.substr(name.size() - 4) == ".JNL")) {
        names.push_back(name);
      }
    }
    return names;
  }

 private:
  testing::TestSession home_;  // for its scratch folder
};

}  // namespace torvane::estimating::testing_cut
