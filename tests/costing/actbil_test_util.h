// Helpers of the ACTBIL tests: job parts and job files written from this
// file's own offsets (never through the production layouts), the program
// run headless with recorded steps, and file reading.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "costing/actbil.h"
#include "costing/actbil_extension.h"
#include "kit/headless.h"
#include "support/archive_fixtures.h"
#include "support/estimate_fixtures.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace torvane::costing::actbil::test {

using testing::ByteFile;
using testing::RecordBuilder;

inline constexpr std::size_t kRec = 220;
inline constexpr std::size_t kBlock = 13 * kRec;

// Byte offsets of the part header (k=1) the tests set.
namespace at {
inline constexpr std::size_t kStatus = 0;
inline constexpr std::size_t kCustomerCode = 1;
inline constexpr std::size_t kCustomerName = 10;
inline constexpr std::size_t kJobNumber = 32;
inline constexpr std::size_t kPartDescription = 64;
}  // namespace at

struct JobPartRow {
  std::string status = "B";
  float jobNumber = 0;
  std::string customerCode = "ACME01";
  std::string customerName = "ACME PRINTING CO";
  std::string partDescription;
};

// The thirteen records of a part: a header with the row's fields, the other
// records NUL bytes.
inline ByteFile JobPartBytes(const JobPartRow& row) {
  RecordBuilder header(kRec);
  header.Text(at::kStatus, row.status, 1)
      .Text(at::kCustomerCode, row.customerCode, 9)
      .Text(at::kCustomerName, row.customerName, 20)
      .Single(at::kJobNumber, row.jobNumber)
      .Text(at::kPartDescription, row.partDescription, 25);
  ByteFile part = header.bytes();
  part.resize(kBlock, 0);
  return part;
}

// A part with only a status and a job number.
inline ByteFile JobPartBytes(const std::string& status, float jobNumber) {
  JobPartRow row;
  row.status = status;
  row.jobNumber = jobNumber;
  return JobPartBytes(row);
}

// JBFILE.EST: the header record with `lastRecordInUse`, then the parts.
inline ByteFile JobFileBytes(float lastRecordInUse, const std::vector<ByteFile>& parts) {
  return testing::ArchiveFileBytes(testing::ArchiveHeaderBytes({lastRecordInUse}),
                                   {testing::Concat(parts)});
}
inline ByteFile JobFileBytes(const std::vector<ByteFile>& parts) {
  return JobFileBytes(static_cast<float>(1 + 13 * parts.size()), parts);
}

// An 80x25 text dump with the given rows (1-based) and every other row
// empty, as Screen::TextDump writes it.
inline std::string ScreenOf(const std::vector<std::pair<int, std::string>>& rows) {
  std::vector<std::string> lines(25);
  for (const auto& [row, text] : rows) lines.at(static_cast<std::size_t>(row - 1)) = text;
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

inline const std::string kTitle = std::string(25, ' ') + "TORVANE for TEST PRINTING CO";
inline const std::string kRule = std::string(79, '_');

inline const kit::Key kEsc = kit::kEscKey;
inline const kit::Key kEnter = kit::CharKey(13);

// ACTBIL on a headless session, its hooks recording what they were given.
class ActbilTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  std::vector<std::string> calls;  // the hooks in the order they ran
  // The working set as the pricing hook found it.
  std::vector<CostingWorkingSet> priced;
  std::function<void(ActbilRun&)> onPricing = [](ActbilRun&) {};

  ActbilTest() {
    t.block().Declare(kCostingExtensionLength);
    t.block().SetFloat32(ext::kInventoryFactor, 1000.0f);
  }

  ActbilSteps Steps() {
    ActbilSteps steps;
    steps.recoverInterruptedClose = [this](ActbilRun& run) {
      calls.push_back(run.jobFile.file.IsOpen() ? "recover (job file open)" : "recover");
    };
    steps.enterActualMaterials = [this](ActbilRun&) { calls.push_back("enter"); };
    steps.priceAndBillPart = [this](ActbilRun& run) {
      calls.push_back("price " + std::to_string(run.ws.currentPartRecord));
      priced.push_back(run.ws);
      onPricing(run);
    };
    return steps;
  }

  kit::HeadlessConsole& keys() { return t.console(); }
  std::filesystem::path JobFilePath() const { return t.dir() / "JBFILE.EST"; }
  void WriteFile(const std::string& name, const ByteFile& bytes) {
    testing::WriteByteFile(t.dir() / name, bytes);
  }
  void WriteJobFile(const ByteFile& bytes) { WriteFile("JBFILE.EST", bytes); }

  testing::TestSession::Outcome RunToHandOver() {
    return t.Run([this](Session& s) { RunActbil(s, Steps()); });
  }
  // Runs until the program waits for a key the script no longer holds.
  void RunUntilWaiting() {
    EXPECT_THROW(t.Run([this](Session& s) { RunActbil(s, Steps()); }), kit::ScriptExhausted);
  }
  std::string Screen() { return t.screen().TextDump(); }
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
};

}  // namespace torvane::costing::actbil::test
