// The costing menu's step before DEVRPT1, on the demo shop: what the
// recorded hand-over's block holds.  Positions are this file's own, counted
// from the extension's description; the job file is read at its own
// offsets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/keyboard.h"
#include "platform/record_layout.h"
#include "standins/standins.h"
#include "support/demo_shop_session.h"
#include "support/file_bytes.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

using testing::TestSession;

float SingleAt(const SharedBlock& b, std::size_t position) {
  return b.Float32(layout::Float32("at", position));
}
std::string TextAt(const SharedBlock& b, std::size_t position) {
  return b.Text(TextSlot("at", position));
}

class CostBeforeDevrpt1 : public ::testing::Test {
 protected:
  CostBeforeDevrpt1() : demo_("cost-devrpt1") {}

  TestSession& t() { return demo_.session(); }
  TestSession::Outcome Menu(const char* name, std::initializer_list<kit::Key> keys) {
    t().console().AddKeys(keys);
    const std::string menu = name;
    return t().Run([menu](Session& s) { RunMenu(s, MenuNamed(menu)); });
  }
  // The first record of every stored part whose status is "C" or "I".
  std::vector<float> ClosedParts() const {
    const std::vector<std::uint8_t> jobs = testing::ReadFileBytes(demo_.Data("JBFILE.EST"));
    std::vector<float> records;
    const auto last = static_cast<std::size_t>(layout::LoadFloat32(jobs, 0));
    for (std::size_t r = 2; r + 12 <= last; r += 13) {
      const char status = static_cast<char>(jobs[(r - 1) * 220]);
      if (status == 'C' || status == 'I') records.push_back(static_cast<float>(r));
    }
    return records;
  }

  testing::DemoShopSession demo_;
};

TEST_F(CostBeforeDevrpt1, NamesRatesAndTheClosedPartsInFileOrder) {
  // A longer extension left by an earlier program is cleared, not carried.
  t().block().Declare(8966);
  t().block().SetFloat32(layout::Float32("at", 956 + 4 * 1500), 77);
  ASSERT_EQ(Menu("COST", {"2"}).program, "DEVRPT1");
  const SharedBlock& b = t().block();
  EXPECT_EQ(b.storedLength(), 8966u);
  // Names: the schedule reports' table, then the five of the materials.
  EXPECT_EQ(TextAt(b, 124 + 4 * 1), "TYPESETTING");
  EXPECT_EQ(TextAt(b, 124 + 4 * 10), "STRIPPING");
  EXPECT_EQ(TextAt(b, 124 + 4 * 11), "PLATES");
  EXPECT_EQ(TextAt(b, 124 + 4 * 22).substr(0, 7), "FOLDING");
  EXPECT_EQ(TextAt(b, 124 + 4 * 46), "PRESS RUN 1 PAPER");
  EXPECT_EQ(TextAt(b, 124 + 4 * 47), "PRESS RUN 2 PAPER");
  EXPECT_EQ(TextAt(b, 124 + 4 * 48), "OUTSIDE WORK");
  EXPECT_EQ(TextAt(b, 124 + 4 * 49), "EXTRA CHARGES");
  EXPECT_EQ(TextAt(b, 124 + 4 * 50), "DELIVERY");
  // The rates ACTBIL costs with (COSTRATE.TXT); the extra hours at the
  // plates centre's.
  EXPECT_EQ(SingleAt(b, 748 + 4 * 1), 20.0f);   // typesetting labour
  EXPECT_EQ(SingleAt(b, 748 + 4 * 12), 24.0f);  // press 1 labour
  EXPECT_EQ(SingleAt(b, 748 + 4 * 45), 15.0f);  // bindery operation 24
  EXPECT_EQ(SingleAt(b, 332 + 4 * 11), 8.0f);   // plates equipment
  EXPECT_EQ(SingleAt(b, 332 + 4 * 14), 18.0f);  // press 3 equipment
  EXPECT_EQ(SingleAt(b, 540 + 4 * 46), 1.25f);  // paper overhead
  for (std::size_t table : {332u, 540u, 748u})
    EXPECT_EQ(SingleAt(b, table + 4 * 51), SingleAt(b, table + 4 * 11)) << table;
  // The closed parts in file order, and their count.
  const std::vector<float> closed = ClosedParts();
  ASSERT_EQ(closed.size(), 11u);  // ten costed and one costed earlier
  EXPECT_EQ(SingleAt(b, 8960), 11.0f);
  for (std::size_t i = 0; i < closed.size(); ++i)
    EXPECT_EQ(SingleAt(b, 956 + 4 * (i + 1)), closed[i]) << i;
  EXPECT_EQ(SingleAt(b, 956 + 4 * 12), 0.0f);
  EXPECT_EQ(SingleAt(b, 956 + 4 * 1500), 0.0f);
}

TEST_F(CostBeforeDevrpt1, AMissingRatesFileIsShownAndDevrpt1IsNotStarted) {
  fs::remove(demo_.Data("COSTRATE.TXT"));
  EXPECT_THROW(Menu("COST", {"2"}), kit::ScriptExhausted);
  EXPECT_NE(t().screen().RowBytes(22).find("C:\\DATA\\COSTRATE.TXT CANNOT BE READ - DEVRPT1 NOT "
                                           "STARTED"),
            std::string::npos)
      << t().screen().TextDump();
  EXPECT_EQ(t().block().storedLength(), 124u);
}

}  // namespace
}  // namespace torvane::standins
