// OLDJOBS run headless in-process: a TestSession whose data and job paths
// are drive T:, the fixture directory, so that every screen shows the same
// path; marker printer strings and a printer that can fail.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/programs/oldjobs.h"
#include "kit/headless.h"
#include "kit/keyboard.h"
#include "support/file_bytes.h"
#include "support/history_fixtures.h"
#include "support/session.h"

namespace torvane::testing {

inline const kit::Key kEnter = kit::kEnterKey;
inline const kit::Key kEsc = kit::kEscKey;
inline const kit::Key kF2 = kit::ExtendedKey(kit::scan::kF2);

inline HistoryPartRow JobPart(float number, std::string code) {
  HistoryPartRow r;
  r.jobNumber = number;
  r.quoteNumber = number;
  r.customerCode = std::move(code);
  return r;
}

inline TestSession::Options OldjobsOptions() {
  TestSession::Options o;
  o.prepare = [](Settings& s) {
    s.drives['T'] = s.dataPath;
    s.dataPath = "T:\\";
    s.jobPath = "T:\\";
  };
  o.markerPrinterStrings = true;
  o.failingPrinter = true;
  return o;
}

// One run of OLDJOBS over its own fixture directory.
class OldjobsRun {
 public:
  OldjobsRun() : t(OldjobsOptions()) {}

  kit::HeadlessConsole& keys() { return t.console(); }
  const std::filesystem::path& dir() const { return t.dir(); }

  // Runs OLDJOBS until it waits for a key the script does not hold; the
  // screen as it waits.
  std::string ScreenWhenWaiting() {
    try {
      t.Run(documents::RunOldjobs);
      ADD_FAILURE() << "OLDJOBS ended instead of waiting";
    } catch (const kit::ScriptExhausted&) {
    }
    return t.screen().Dump();
  }
  // Runs OLDJOBS to its hand-over.
  TestSession::Outcome RunToHandOver() { return t.Run(documents::RunOldjobs); }

  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
  }

  void WriteHistory(const std::vector<HistoryPartRow>& parts) {
    WriteByteFile(dir() / "HSTFILE.EST", HistoryArchiveBytes(parts, kHistoryBlock));
  }
  void WriteQuotes(const std::vector<HistoryPartRow>& parts) {
    WriteByteFile(dir() / "QTFILE.EST", HistoryArchiveBytes(parts, kQuoteBlock));
  }
  ByteFile SortFile() const { return ReadFileBytes(dir() / "JHSORT.EST"); }

  TestSession t;
};

class OldjobsTest : public ::testing::Test, public OldjobsRun {};

}  // namespace torvane::testing
