// The real programs in a terminal on the demo shop: BIDMENU, the costing
// menu COST starting ACTBIL with the demo's costing rates, and a part
// costed and closed by keys alone.  The files it changes are read at this
// file's own offsets and held against figures worked out here from the
// rates of COSTRATE.TXT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/terminal_run.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRec = 220;
constexpr std::size_t kDeptRec = 100;
constexpr std::size_t kItemRec = 450;
constexpr std::size_t kUsageRec = 672;

const std::string kJobPrompt = "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->";
const std::string kMaterialMenu = "2. ACCEPT ESTIMATED MATERIALS AS ACTUAL";
const std::string kBillingPrompt = "ENTER CHOICE------------>";
const std::string kSectionPrompt = "  NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, <ESC>=Exit----->";
const std::string kCameraPrompt =
    " NUMBER = CHANGE, <ENTER>=NEXT, F5=PREVIOUS, F9=END CAMERA & PROOFS--->";

float SingleAt(const Bytes& b, std::size_t at) {
  float v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
  return v;
}
double DoubleAt(const Bytes& b, std::size_t at) {
  double v = 0;
  if (at + 8 <= b.size()) std::memcpy(&v, b.data() + at, 8);
  return v;
}
std::string TextAt(const Bytes& b, std::size_t at, std::size_t width) {
  if (at + width > b.size()) return {};
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                     b.begin() + static_cast<std::ptrdiff_t>(at + width));
}

// The demo's costing rates (COSTRATE.TXT): overhead 1.25 and markup 1.50
// everywhere, overtime at 1.5 times the labour rate.
constexpr double kOverhead = 1.25, kMarkup = 1.50, kOvertime = 1.5;

// A slot's price as the costing prices it, held as a single.
float SlotPrice(double straight, double overtime, double labour, double equipment,
                double material = 0) {
  const double cost =
      (material + (straight + overtime * kOvertime) * labour + (straight + overtime) * equipment) *
      kOverhead;
  return static_cast<float>(cost * kMarkup);
}
double Cents(double x) { return std::floor(x * 100 + 0.5) / 100; }
// An amount in the picture "$$######.##".
std::string Amount(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.2f", v);
  const std::string s = text;
  return std::string(s.size() < 11 ? 11 - s.size() : 0, ' ') + s;
}

class CostingInTerminal : public torvane::testing::DemoShopInTerminal {
 protected:
  CostingInTerminal() : DemoShopInTerminal(TORVANE_BIN_DIR, "cost-e2e", "2024-03-15") {}
  Bytes Read(const std::string& name) const { return torvane::testing::ReadFileBytes(Data(name)); }
  std::string Spooled() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(shop_ / "SPOOL"))
      all += torvane::testing::ReadFileText(e.path());
    return all;
  }
  // The byte offset of the first record of the job file's part of `job`
  // numbered `part`.
  std::size_t PartAt(const Bytes& jobs, float job, int part) const {
    for (std::size_t at = kRec; at + 13 * kRec <= jobs.size(); at += 13 * kRec) {
      if (SingleAt(jobs, at + 32) == job && jobs[at + 218] == part) return at;
    }
    ADD_FAILURE() << "job " << job << " part " << part << " is not in JBFILE.EST";
    return 0;
  }

  // BIDMENU, COST, ACTBIL and its start question answered.
  void StartActbil(const std::string& printResults) {
    Expect("8. COST - COSTING MENU");
    Keys("8");
    ToActbil(printResults);
  }
  void ToActbil(const std::string& printResults) {
    Expect("1. ACTBIL - JOB COSTING AND BILLING");
    Keys("1");
    Expect("PRINT-OUT RESULTS OF INPUT? (Y/N)--->");
    AtField(10, 47);
    Keys(printResults);
    JobPrompt();
  }
  void JobPrompt() {
    Expect(kJobPrompt);
    AtField(10, 44);
  }
  // The job number typed at the prompt; the part chosen from the list when
  // `listChoice` is given.
  void TypeJob(const std::string& job, const std::string& listChoice = {}) {
    Keys(job + " Enter");
    if (!listChoice.empty()) {
      Expect("ENTER CHOICE, <ESC>=EXIT------------->");
      AtField(20, 39);
      Keys(listChoice);
    }
    Expect(kMaterialMenu);
    AtField(20, 38);
  }
  void Bill(const std::string& choice) {
    AtField(20, 27);
    Keys(choice);
  }
};

// The road of the README: the letterhead accepted as estimated and billed
// at the adjusted price; a later run no longer finds it, and the catalogue
// lists only its two open parts.
TEST_F(CostingInTerminal, TheLetterheadIsBilledAtItsAdjustedPriceAndClosed) {
  const Bytes jobsBefore = Read("JBFILE.EST");
  ASSERT_FALSE(fs::exists(Data("DEPTTOT.EST")));
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  StartActbil("y");  // Caps Lock is on: the unshifted key types the capital
  TypeJob("23905");
  std::string screen = run_->Screen();
  EXPECT_NE(screen.find("JOB NUMBER:  23905"), std::string::npos) << screen;
  EXPECT_NE(screen.find("CUSTOMER: JOHNSON & REILLY LAW"), std::string::npos) << screen;
  EXPECT_NE(screen.find("JOB DESCRIPTION: LETTERHEAD"), std::string::npos) << screen;

  // Typesetting 2.00 hours at 20.00 + 8.00; press 1 3.25 hours and 0.50
  // overtime at 24.00 + 40.00; the paper (100.00) and the ink (12.00)
  // accepted as estimated.
  const float typesetting = SlotPrice(2.00, 0, 20.00, 8.00);
  const float press = SlotPrice(3.25, 0.50, 24.00, 40.00);
  const float paper = static_cast<float>(100.00 * kOverhead * kMarkup);
  const float ink = static_cast<float>(12.00 * kOverhead * kMarkup);
  const float pressAndPaper = static_cast<float>(double{press} + paper);
  const double adjusted = Cents(double{typesetting} + pressAndPaper + ink);
  const std::string adjustedText = Amount(adjusted);
  EXPECT_EQ(adjustedText, "    $776.25");  // as the README says

  Keys("2");
  screen = Expect(kBillingPrompt);
  EXPECT_NE(screen.find(" QTY=   5000  EST. PRICE=    $412.50 "), std::string::npos) << screen;
  EXPECT_NE(screen.find(" ADJUSTED PRICE=" + adjustedText), std::string::npos) << screen;
  EXPECT_NE(screen.find("2. BILL FOR ADJUSTED PRICE"), std::string::npos) << screen;
  Bill("2");
  JobPrompt();
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");

  // The part closed in place, every other part as it was.
  const Bytes jobs = Read("JBFILE.EST");
  ASSERT_EQ(jobs.size(), jobsBefore.size());
  const std::size_t part = PartAt(jobs, 23905, 1);
  const std::size_t k11 = part + 10 * kRec, k12 = part + 11 * kRec, k13 = part + 12 * kRec;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i >= part && i < part + 13 * kRec) continue;
    ASSERT_EQ(jobs[i], jobsBefore[i]) << "byte " << i;
  }
  EXPECT_EQ(jobs[part], 'C');
  EXPECT_EQ(TextAt(jobs, part + 56, 8), "03-15-24");
  EXPECT_EQ(DoubleAt(jobs, part + 173), adjusted);
  EXPECT_EQ(TextAt(jobs, k11, 220), TextAt(jobsBefore, k11, 220));  // the hours as booked
  for (std::size_t slot = 1; slot <= 25; ++slot) {
    const std::size_t at = (slot - 1) * 8;
    const float material = slot == 12 ? 100.0f : slot == 13 ? 12.0f : 0.0f;
    const float billed = slot == 1    ? typesetting
                         : slot == 12 ? pressAndPaper
                         : slot == 13 ? ink
                                      : 0.0f;
    EXPECT_EQ(SingleAt(jobs, k12 + at), material) << slot;
    EXPECT_EQ(SingleAt(jobs, k12 + at + 4), material) << slot;
    EXPECT_EQ(SingleAt(jobs, k13 + at + 4), billed) << slot;
  }
  EXPECT_EQ(SingleAt(jobs, k13 + 212), 5000.0f);

  // Department 1 (typesetting) and 12 (press 1) got the part's hours in
  // hundredths; no materials are totalled for the press slots.
  const Bytes totals = Read("DEPTTOT.EST");
  ASSERT_EQ(totals.size(), 51 * kDeptRec);
  for (int dept = 1; dept <= 50; ++dept) {
    const std::size_t at = static_cast<std::size_t>(dept) * kDeptRec;
    std::vector<double> six;
    for (std::size_t f = 0; f < 6; ++f) six.push_back(DoubleAt(totals, at + 8 * f));
    const std::vector<double> expected = dept == 1    ? std::vector<double>{150, 0, 200, 0, 0, 0}
                                         : dept == 12 ? std::vector<double>{300, 0, 325, 50, 0, 0}
                                                      : std::vector<double>(6, 0);
    EXPECT_EQ(six, expected) << "department " << dept;
  }

  // The completion report and the run's total.
  const std::string printed = Spooled();
  EXPECT_NE(printed.find("JOB COMPLETION REPORT"), std::string::npos) << printed;
  EXPECT_NE(printed.find("JOB:  23905 "), std::string::npos) << printed;
  EXPECT_NE(printed.find("CUST.CODE: JOHN28"), std::string::npos) << printed;
  // Estimated hours 1.50 + 3.00, actual 2.00 + 3.25 (overtime not counted),
  // materials 112.00 both.
  EXPECT_NE(printed.find(std::string(24, ' ') + "   4.50/    $112.00" + " " +
                         "   5.25/    $112.00" + " " + adjustedText + "\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("TOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION = " + adjustedText),
            std::string::npos)
      << printed;

  // A second run: 23905 is found no more; 23906 lists its open parts only.
  ToActbil("n");
  Keys("23905 Enter");
  JobPrompt();
  EXPECT_EQ(run_->Screen().find(kMaterialMenu), std::string::npos);
  Keys("23906 Enter");
  screen = Expect("ENTER CHOICE, <ESC>=EXIT------------->");
  EXPECT_NE(screen.find("\n 1   CATALOG COVER"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n 2   CATALOG INSERT"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CATALOG INSIDE"), std::string::npos) << screen;
  AtField(20, 39);
  Keys("Escape");
  JobPrompt();
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");
  Keys("Escape");
  Expect("1. KAVSTART - START AN ESTIMATE");
}

// The booklet's inside through the entry screens: the paper sheets typed
// on the paper screen, billed at the adjusted price, its stock posted.
TEST_F(CostingInTerminal, TheBookletsInsideTakesItsPaperFromTheEntryScreens) {
  ASSERT_FALSE(fs::exists(Data("CURRENT.INV")));
  const Bytes itemsBefore = Read("ITEM.INV");
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  StartActbil("n");
  TypeJob("23901", "2");
  EXPECT_NE(run_->Screen().find("JOB DESCRIPTION: BOOKLET INSIDE"), std::string::npos);
  Keys("1");
  // Outside work, extra charges and delivery: nothing; the camera screens
  // left with F9; stripping, its four materials and the plates passed.
  Expect(" EXTRA CHARGES, DELIVERY, & OUTSID EST. COSTS ");
  AtField(23, 63);
  Keys("Enter");
  Expect(kCameraPrompt);
  AtField(23, 72);
  Keys("F9");
  Expect(" STRIPPING ");
  for (int screen = 0; screen < 6; ++screen) {
    AtField(23, 63);
    Keys("Enter");
  }
  // The paper screen: 2,700 stock sheets of the inventory's 70# offset.
  std::string screen = Expect("   PAPER  - ENTER QUANTITY STOCK SIZE SHEETS USED");
  EXPECT_NE(screen.find("1. 70# OFFSET WHITE 23X35   ->            2600                   0"),
            std::string::npos)
      << screen;
  AtField(23, 63);
  Keys("1");
  AtField(12, 60);
  Keys("2700 Enter");
  Expect("   2700");
  AtField(23, 63);
  Keys("Escape");
  Expect(kBillingPrompt);
  Bill("2");
  JobPrompt();
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");

  // 2,700 sheets at 112.80 a thousand are 304.56 of paper, 2.7 inventory
  // units (1,000 sheets each, held as a single) off the stock; the 2.6
  // units the job program committed for the estimate are released.  The
  // job program reserved them in double, the costing releases them as a
  // single: a residue far below a sheet stays.
  const float actual = static_cast<float>(2700 * double{112.80f} / 1000);
  const float units = static_cast<float>(double{actual} / (double{112.80f} * 1000) * 1000);
  const Bytes items = Read("ITEM.INV");
  const std::size_t item = 5 * kItemRec;  // stock 2040, record 6
  ASSERT_EQ(TextAt(items, item, 4), "2040");
  EXPECT_DOUBLE_EQ(DoubleAt(items, item + 178 + 16),
                   DoubleAt(itemsBefore, item + 178 + 16) - units);
  EXPECT_NEAR(DoubleAt(itemsBefore, item + 178 + 24), 2.6, 1e-9);
  EXPECT_NEAR(DoubleAt(items, item + 178 + 24), 0, 1e-6);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i >= item + 178 + 16 && i < item + 178 + 32) continue;
    ASSERT_EQ(items[i], itemsBefore[i]) << "byte " << i;
  }
  // CURRENT.INV, created, holds March's usage of record 6: the units, the
  // paper's cost and its billed value (column 1: product code 2's 30%).
  const Bytes usage = Read("CURRENT.INV");
  ASSERT_EQ(usage.size(), 6 * kUsageRec);
  const std::size_t march = 5 * kUsageRec + 2 * 56;
  EXPECT_DOUBLE_EQ(DoubleAt(usage, march), units);
  EXPECT_DOUBLE_EQ(DoubleAt(usage, march + 8), actual);
  EXPECT_DOUBLE_EQ(DoubleAt(usage, march + 16), double{actual} * kOverhead * double{1.30f});

  const Bytes jobs = Read("JBFILE.EST");
  const std::size_t part = PartAt(jobs, 23901, 2);
  EXPECT_EQ(jobs[part], 'C');
  EXPECT_EQ(SingleAt(jobs, part + 11 * kRec + 11 * 8 + 4), actual);
}

// A part set aside by the schedule: choice 1 closes it as not billed, and
// no department totals are made.
TEST_F(CostingInTerminal, TheScheduledPartClosesAsNotBilled) {
  run_->StartLauncher(TORVANE_BIN_DIR, "--config torvane.conf", shop_);
  StartActbil("n");
  TypeJob("23902");
  Keys("2");
  std::string screen = Expect(kBillingPrompt);
  EXPECT_NE(screen.find(" EST. PRICE=    $250.00 "), std::string::npos) << screen;
  Bill("1");
  JobPrompt();
  Keys("Escape");
  Expect("2. DEVRPT1 - VARIANCE REPORTS");
  const Bytes jobs = Read("JBFILE.EST");
  const std::size_t part = PartAt(jobs, 23902, 1);
  EXPECT_EQ(jobs[part], 'I');
  EXPECT_EQ(DoubleAt(jobs, part + 173), 250.00);
  EXPECT_FALSE(fs::exists(Data("DEPTTOT.EST")));
}

}  // namespace
