// ACTBIL's billing screen and its choices, run headless on the shop of
// actbil_shop.h: golden screens, and golden listings of every byte each
// run changed in the shop's files.

#include <gtest/gtest.h>

#include <cstring>

#include "actbil_shop.h"
#include "costing/actbil.h"
#include "support/golden.h"
#include "support/session.h"

namespace torvane::costing::actbil {
namespace {

// Each test gets a newly written shop and a snapshot of its files. It types keys, runs ACTBIL
// either to its hand-over or until the keys run out, and then looks at the screen, at single
// fields, or at the difference from the snapshot.
class Billing : public ::testing::Test {
 protected:
  testing::TestSession t;
  shop::Files before;

  Billing() {
    shop::PutRates(t.block());
    shop::WriteShop(t.dir());
    // Taken after the shop is written, so that Changes() lists what the run wrote and not the
    // set-up.
    before = shop::FilesIn(t.dir());
  }

  // Each byte one key: "\r" is ENTER, "\x1b" ESC.
  void Keys(std::string_view typed) { t.console().Type(typed); }
  // For scripts that leave the program; the result is the name of the program started next.
  std::string RunToHandOver() {
    return t.Run([](Session& s) { RunActbil(s); }).program;
  }
  // For scripts that stop at a prompt: the console throws when ACTBIL asks for a key beyond the
  // last one typed, and the screen stays as it stood at that prompt.
  void RunUntilWaiting() {
    EXPECT_THROW(t.Run([](Session& s) { RunActbil(s); }), kit::ScriptExhausted);
  }
  std::string Screen() { return t.screen().TextDump(); }
  std::string ScreenAndColours() { return t.screen().TextDump() + t.screen().AttributeDump(); }
  std::string Changes() { return shop::FileChanges(before, shop::FilesIn(t.dir())); }
  // The shop as at first, for the next run in the same session.
  void WriteShopAgain() {
    shop::WriteShop(t.dir());
    before = shop::FilesIn(t.dir());
  }
  // Without its trailing blanks, so an expected row ends at its last visible character.
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  // The part's record k as the file holds it now.
  testing::ByteFile Record(std::int64_t part, int k) {
    const testing::ByteFile file = testing::ReadFileBytes(t.dir() / "JBFILE.EST");
    // Records count from 1 and `part` is the number of the part's own record 1, hence the 2: for a
    // part starting at record 2, k=13 is record 14, which begins 13 record lengths into the file.
    const auto at = static_cast<long>((part + k - 2) * static_cast<std::int64_t>(shop::kRec));
    return testing::ByteFile(file.begin() + at, file.begin() + at + static_cast<long>(shop::kRec));
  }
  // Copies the bytes out because fields lie at any offset, such as a double at 173, where a direct
  // read would be misaligned.
  template <typename T>
  T At(const testing::ByteFile& record, std::size_t offset) {
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
  }
};

// Stops at the choice prompt, which also shows that loading and pricing a part writes nothing.
TEST_F(Billing, TheScreenShowsTheQuantityTheEstimateAndTheAdjustedPrice) {
  Keys("n101\r2");
  RunUntilWaiting();
  testing::ExpectGolden("billing_screen.screen", ScreenAndColours());
  EXPECT_EQ(Changes(), "");
}

// After the job number the first 2 leads to the billing screen and the second is the choice made
// there; ESC then leaves at the next job prompt.
TEST_F(Billing, ChoiceTwoClosesThePartAtTheAdjustedPrice) {
  Keys("n101\r22\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  const testing::ByteFile k1 = Record(shop::kBrochure, 1);
  EXPECT_EQ(k1[0], 'C');
  // The adjusted price, 1305.90. The comparison is exact, so the terms stay in this order: doubles
  // added in another order may round differently.
  EXPECT_EQ(At<double>(k1, 173), 267.3 + 45 + 742.5 + 27 + 59.4 + 118.8 + 32.4 + 13.5);
  EXPECT_EQ(std::string(k1.begin() + 56, k1.begin() + 64), "03-15-24");
  const testing::ByteFile k13 = Record(shop::kBrochure, 13);
  // A slot is two singles, the estimate and then the billed price: slot 12 starts at 8 * 11 = 88
  // and its billed half at 92.
  EXPECT_EQ(At<float>(k13, 8 * 11 + 4), 742.5f);  // slot 12 billed
  EXPECT_EQ(At<float>(k13, 200), 120.0f);         // actual outside work
  EXPECT_EQ(At<float>(k13, 212), 1000.0f);        // billed quantity
  // The paper: 5 units off the stock and the committed, into March.
  const testing::ByteFile item = testing::ReadFileBytes(t.dir() / "ITEM.INV");
  EXPECT_EQ(At<double>(item, 450 + 178 + 16), 995.0);
  EXPECT_EQ(At<double>(item, 450 + 178 + 24), 295.0);
  const testing::ByteFile usage = testing::ReadFileBytes(t.dir() / "CURRENT.INV");
  EXPECT_EQ(At<double>(usage, 672 + 112), 301.0 + 5);
  EXPECT_EQ(At<double>(usage, 672 + 120), 302.0 + 100);
  EXPECT_EQ(At<double>(usage, 672 + 128), 303.0 + 168.75);
  // Department 1 (record 2): 250, 0, 300, 100 hundredths, 5000 cents twice.
  const testing::ByteFile totals = testing::ReadFileBytes(t.dir() / "DEPTTOT.EST");
  // The first term is what the shop's file held before, so these lines prove the close adds to the
  // totals and does not replace them.
  EXPECT_EQ(At<double>(totals, 100 + 0), 1001.0 + 250);
  EXPECT_EQ(At<double>(totals, 100 + 16), 1003.0 + 300);
  EXPECT_EQ(At<double>(totals, 100 + 40), 1006.0 + 5000);
  // The listing catches what the single checks do not name, including a write to a file that
  // should have been left alone.
  testing::ExpectGolden("close_choice2.files", Changes());
  EXPECT_FALSE(std::filesystem::exists(t.dir() / "ACTBIL.JNL"));
}

TEST_F(Billing, ChoiceOneBillsTheEstimatedPrice) {
  Keys("n101\r21\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  // The estimate, where choice 2 would have stored 1305.90.
  EXPECT_EQ(At<double>(Record(shop::kBrochure, 1), 173), 1234.56);
  testing::ExpectGolden("close_choice1.files", Changes());
}

TEST_F(Billing, ChoiceThreeTakesAnAmountAndChoiceTwoThenBillsIt) {
  // An empty entry first: the screen again with the price unchanged.
  Keys("n101\r23\r31500.25\r");
  RunUntilWaiting();
  testing::ExpectGolden("billing_amount_entered.screen", Screen());
  // A new run starts again at the job prompt, so the whole entry is repeated. Choice 3 just sets
  // the price; the 2 after it closes the part.
  Keys("n101\r23\r31500.25\r2\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(Record(shop::kBrochure, 1)[0], 'C');
  EXPECT_EQ(At<double>(Record(shop::kBrochure, 1), 173), 1500.25);
}

TEST_F(Billing, TheAmountPromptStandsOnTheChoiceRow) {
  Keys("n101\r23");
  RunUntilWaiting();
  // The eight B2 characters are the blank entry field, eight positions wide.
  EXPECT_EQ(Row(20), " ENTER NEW BILLING AMOUNT FOR THIS JOB--->\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2");
  Keys("n101\r24");
  RunUntilWaiting();
  EXPECT_EQ(Row(20), " ENTER QUANTITY FOR BILLING---->\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2");
}

TEST_F(Billing, ChoiceFourScalesTheEstimateWhichChoiceOneThenBills) {
  Keys("n101\r242000\r");
  RunUntilWaiting();
  testing::ExpectGolden("billing_quantity_entered.screen", Screen());
  Keys("n101\r242000\r1\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  // Scaled by new over old quantity: 1234.56 * 2000 / 1000 = 2469.12.
  EXPECT_EQ(At<double>(Record(shop::kBrochure, 1), 173), 1234.56 * 2000 / 1000);
  EXPECT_EQ(At<float>(Record(shop::kBrochure, 13), 212), 2000.0f);
  // The part's own quantity in k=1 is not the close's to write.
  EXPECT_EQ(At<float>(Record(shop::kBrochure, 1), 89), 1000.0f);
}

// The new quantity scales the estimate alone; the adjusted price comes from the costs and stays
// 1305.90.
TEST_F(Billing, ChoiceFourThenTwoStillBillsTheAdjustedPrice) {
  Keys("n101\r242000\r2\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(At<double>(Record(shop::kBrochure, 1), 173),
            267.3 + 45 + 742.5 + 27 + 59.4 + 118.8 + 32.4 + 13.5);
}

// With an old quantity of 0 there is no ratio to scale by, so the estimate stays 500.00 while the
// quantity shown becomes the 500 entered.
TEST_F(Billing, ChoiceFourOnAPartOfQuantityZeroKeepsTheEstimate) {
  Keys("n303\r24500\r");
  RunUntilWaiting();
  EXPECT_EQ(Row(10), " QTY=    500  EST. PRICE=    $500.00         ADJUSTED PRICE=   $1305.90");
}

TEST_F(Billing, ChoiceFiveGoesBackToTheJobPromptWithNothingWritten) {
  Keys("n101\r25");
  RunUntilWaiting();
  EXPECT_EQ(Row(10),
            "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->\xB2\xB2\xB2\xB2\xB2\xB2\xB2"
            "\xB2");
  EXPECT_EQ(Changes(), "");
}

// Status "I" instead of "C", but the price is stored all the same.
TEST_F(Billing, ChoiceSixClosesThePartNotBilledAndAddsNoTotals) {
  Keys("n101\r26\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  const testing::ByteFile k1 = Record(shop::kBrochure, 1);
  EXPECT_EQ(k1[0], 'I');
  EXPECT_EQ(At<double>(k1, 173), 267.3 + 45 + 742.5 + 27 + 59.4 + 118.8 + 32.4 + 13.5);
  testing::ExpectGolden("close_choice6.files", Changes());
}

// No ESC is typed: the choice itself leaves the program.
TEST_F(Billing, ChoiceSevenLeavesForCostWithNothingWritten) {
  Keys("n101\r27");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(Changes(), "");
}

// The first run records the screen to compare with; the second types 8, ENTER, 0, x and ESC at the
// same prompt, none of which may alter it or end the run.
TEST_F(Billing, AnyOtherChoiceIsAskedAgainWithoutRedrawingTheScreen) {
  Keys("n101\r2");
  RunUntilWaiting();
  const std::string screen = Screen();
  Keys("n101\r28");
  t.console().AddKey(kit::kEnterKey);
  Keys("0x");
  t.console().AddKey(kit::kEscKey);
  RunUntilWaiting();
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(Changes(), "");
}

// For a part of status "S", choice 1 still sets the price before the close, but the part ends as
// "I", not "C".
TEST_F(Billing, AnSPartClosesNotBilledOnChoiceOneAndStaysOpenOnSeven) {
  Keys("n202\r21\x1b");
  EXPECT_EQ(RunToHandOver(), "COST");
  const testing::ByteFile k1 = Record(shop::kCards, 1);
  EXPECT_EQ(k1[0], 'I');
  EXPECT_EQ(At<double>(k1, 173), 1234.56);  // choice 1 took the estimate first
  testing::ExpectGolden("close_s_choice1.files", Changes());

  // The first run closed the part, so the shop is written again before choice 7 is tried on it.
  WriteShopAgain();
  Keys("n202\r27");
  EXPECT_EQ(RunToHandOver(), "COST");
  EXPECT_EQ(Changes(), "");
  EXPECT_EQ(Record(shop::kCards, 1)[0], 'S');
}

TEST_F(Billing, AnSPartClosesAtOnceOnTheAmountQuantityAndReturnChoices) {
  for (const char* choice : {"3", "4", "5"}) {
    SCOPED_TRACE(choice);
    // Each choice needs a part that is still open, and `before` must belong to this round for the
    // totals check below.
    WriteShopAgain();
    Keys(std::string("n202\r2") + choice + "\x1b");
    EXPECT_EQ(RunToHandOver(), "COST");
    EXPECT_EQ(Record(shop::kCards, 1)[0], 'I');
    // No amount or quantity was asked: the adjusted price is billed.
    EXPECT_EQ(At<double>(Record(shop::kCards, 1), 173),
              267.3 + 45 + 742.5 + 27 + 59.4 + 118.8 + 32.4 + 13.5);
    // A part closed as not billed leaves the department totals as they were.
    EXPECT_EQ(testing::ReadFileBytes(t.dir() / "DEPTTOT.EST"), before.at("DEPTTOT.EST"));
  }
}

}  // namespace
}  // namespace torvane::costing::actbil
