// KAVSTART run headless: the menu, a new estimate, the present job and the
// present job with a new customer, asserting screens, pass-file bytes and
// the hand-over.

#include <gtest/gtest.h>

#include <algorithm>

#include "kavstart_test_util.h"
#include "pass_cut.h"
#include "platform/write_fault.h"

namespace torvane::estimating::kavtest {
namespace {

// A present estimate: three created parts, part 1 with a customer, a job
// title and part number 2; k=9 with a fixed price in part 1 and another
// price type in part 2.
ByteFile PresentEstimate(std::string_view status, std::string_view jobTitle) {
  ByteFile b = NewPass();
  SavedCustomer acme = AcmeSaved();
  acme.shipName = "OLD SHIP-TO";
  for (int p = 1; p <= 3; ++p) PutSaved(b, p, acme);
  PutText(b, At(1, 1, 0), status, 1);
  PutText(b, At(1, 1, 193), jobTitle, 25);
  PutInt16(b, At(1, 1, 218), 2);
  PutText(b, At(1, 9, 80), "F", 1);
  PutDouble(b, At(1, 9, 81), 1250.5);
  PutText(b, At(1, 9, 89), "ABC", 3);
  PutDouble(b, At(1, 9, 92), 5000);
  PutText(b, At(2, 9, 80), "Q", 1);
  PutDouble(b, At(2, 9, 81), 99);
  PutText(b, At(2, 9, 89), "XYZ", 3);
  PutDouble(b, At(2, 9, 92), 12);
  return b;
}

TEST_F(KavstartTest, EmptyPassFileOffersOnlyChoicesOneAndTwo) {
  keys().Type("34");  // neither is offered: asked again, menu not redrawn
  keys().AddKey(kEsc);
  const auto out = RunToHandOver();
  EXPECT_EQ(out.program, "BIDMENU");
  EXPECT_EQ(t.screen().TextDump(),
            "                                 TORVANE TEST\n"
            "_______________________________________________________________________________\n"
            "\n\n\n\n\n\n\n"
            "              1.  NEW ESTIMATE\n"
            "              2.  RE-ESTIMATE  PRIOR JOB OR QUOTE\n"
            "\n\n\n\n\n\n\n\n\n\n\n"
            " ENTER CHOICE, <ESC>=Exit----->▓\n"
            "\n\n");
  // The pass file is created, and stays empty.
  EXPECT_TRUE(std::filesystem::exists(PassPath()));
  EXPECT_EQ(Pass().size(), 0u);
}

TEST_F(KavstartTest, ChoiceTwoHandsOverToKavret) {
  keys().Type("2");
  EXPECT_EQ(RunToHandOver().program, "KAVRET");
}

TEST_F(KavstartTest, BilledEstimateWithNameShowsThreeAndFourAndRefusesThree) {
  ByteFile pass = NewPass();
  PutText(pass, At(1, 1, 0), "C", 1);
  PutText(pass, At(1, 1, 10), "OLD CUSTOMER", 20);
  WritePass(pass);
  keys().Type("3");  // the job title is blank: refused, asked again
  RunUntilWaiting();
  EXPECT_EQ(Row(10), "              1.  NEW ESTIMATE");
  EXPECT_EQ(Row(12), "              3.  USE PRESENT JOB:");
  EXPECT_EQ(Row(13), "                        PRESENT CUSTOMER= OLD CUSTOMER");
  EXPECT_EQ(Row(14), "              4.  USE PRESENT JOB, BUT ENTER NEW CUSTOMER INFORMATION");
  // The title (never read: the estimate is not present) between its two
  // blanks, and the name after its blank, in reverse colours.
  const std::string attributes = t.screen().AttributeDump();
  EXPECT_NE(attributes.find("\n07x35 70x2 07x43\n"), std::string::npos) << attributes;
  EXPECT_NE(attributes.find("\n07x41 70x21 07x18\n"), std::string::npos) << attributes;
  EXPECT_EQ(Pass(), pass);
}

TEST_F(KavstartTest, ChoiceFourSavesTheNewCustomerIntoEveryPartAndTheMenuNamesIt) {
  ByteFile pass = NewPass();
  PutText(pass, At(1, 1, 0), "C", 1);
  PutText(pass, At(1, 1, 10), "OLD CUSTOMER", 20);
  WritePass(pass);
  keys().Type("4");
  keys().Type("baker");                            // upper-cased for the search
  keys().AddKeys({kEnter, kEnter, kEnter, kEsc});  // code; ship-to unchanged; no change
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Row(13), "                        PRESENT CUSTOMER= BAKER & SONS");

  // Tax code "B": the districts are six NUL bytes.
  SavedCustomer baker = BillToOf("BAKER", 3, "BAKER & SONS");
  baker.credit = 5000 - 1000.5;
  baker.salesman = 3;
  for (int p = 1; p <= 3; ++p) PutSaved(pass, p, baker);
  EXPECT_EQ(Pass(), pass);
}

TEST_F(KavstartTest, NewEstimateWritesThirtyNineRecordsWithTheCustomerAndHandsOverToKavmenu) {
  keys().Type("1");
  keys().Type("ACME01");
  keys().AddKey(kEnter);
  keys().Type("=");  // ship to the bill-to address
  keys().AddKeys({kEnter, kEnter});
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  ByteFile expected = NewPass();
  for (int p = 1; p <= 3; ++p) PutSaved(expected, p, AcmeSaved());
  EXPECT_EQ(Pass().size(), 39 * kRec);
  EXPECT_EQ(Pass(), expected);
}

TEST_F(KavstartTest, CustomerScreenAfterACodeWasFound) {
  keys().Type("1");
  keys().Type("ACME01");
  keys().AddKey(kEnter);
  RunUntilWaiting();  // at the ship-to code
  EXPECT_EQ(t.screen().TextDump(),
            "                                 TORVANE TEST\n"
            "_______________________________________________________________________________\n"
            "\n"
            "          CUSTOMER CODE: ACME01\n"
            "\n"
            "   1. COMPANY NAME-------------------->ACME PRINTING CO\n"
            "   2. COMPANY STREET ADDRESS---------->12 PRESS ST\n"
            "   3. COMPANY CITY, STATE & ZIP------->SPRINGFIELD, IL          62701\n"
            "   4. QUOTE ATTENTION TO-------------->JANE BUYER\n"
            "   5. PHONE NUMBER-------------------->5551234567\n"
            "   6. FAX NUMBER --------------------->555-123-9999\n"
            "   7. SALESMAN NUMBER-----------------> 2\n"
            "\n"
            "   8. Ship-To CUSTOMER CODE----------->▓▓▓▓▓▓▓▓▓\n"
            "   9. Ship-To COMPANY NAME------------>\n"
            "   10. Ship-To COMPANY STREET ADDRESS->\n"
            "   11. Ship-To CITY, STATE & ZIP------>\n"
            "   12. Ship-To ATTENTION-------------->\n"
            "   13. Ship-To PHONE NUMBER----------->\n"
            "   14. Ship-To FAX NUMBER------------->\n"
            "   15. Ship VIA----------------------->\n"
            "\n"
            "         <=>=Same as Bill Info, 0=Enter All, -1=Ship-To from Customer File,\n"
            "           Enter Customer Code, <F2>=Lookup Customers, <ENTER>=No Change\n"
            "\n");
}

TEST_F(KavstartTest, EscAtTheCodeOfANewEstimateHandsOverToBidmenuWithThePartsCreated) {
  keys().Type("1");
  keys().AddKey(kEsc);
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), NewPass());
}

TEST_F(KavstartTest, ChoiceThreeSetsPartNumberZeroAndHandsOverToKavmenu) {
  ByteFile pass = PresentEstimate("*", "BROCHURE");
  WritePass(pass);
  keys().Type("3");
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  PutInt16(pass, At(1, 1, 218), 0);
  EXPECT_EQ(Pass(), pass);
}

TEST_F(KavstartTest, SecondSaveKeepsAFixedPriceAndTurnsAnyOtherPriceTypeIntoComputed) {
  ByteFile pass = PresentEstimate("R", "BROCHURE");
  WritePass(pass);
  // ENTER keeps ACME01; the ship-to name is filled, so straight to the
  // change prompt.
  keys().Type("4");
  keys().AddKeys({kEnter, kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  SavedCustomer acme = AcmeSaved();
  acme.shipName = "OLD SHIP-TO";
  for (int p = 1; p <= 3; ++p) PutSaved(pass, p, acme);
  // Part 1's "F" record stays as it was; parts 2 and 3 are "C" with both
  // amounts 0.
  EXPECT_EQ(pass[At(1, 9, 80)], 'F');
  EXPECT_EQ(pass[At(2, 9, 80)], 'C');
  EXPECT_EQ(Pass(), pass);
}

TEST_F(KavstartTest, CodeInRecordCountPlusOneIsFound) {
  // A header count of 6 with six customers: the search still reads record 7.
  ByteFile customers = testing::CustomerFileBytes(SixCustomers().customers);
  const float count = 6;
  std::memcpy(customers.data(), &count, 4);
  testing::WriteByteFile(t.dir() / "CUSTOMER.REC", customers);
  keys().Type("1");
  keys().Type("ZENITH");
  keys().AddKeys({kEnter, kEnter, kEnter});
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  const ByteFile pass = Pass();
  EXPECT_EQ(std::string(pass.begin() + At(1, 1, 1), pass.begin() + At(1, 1, 20)),
            "ZENITH   ZENITH TOO");
  EXPECT_EQ(pass[At(3, 1, 30)], 7);
}

TEST_F(KavstartTest, CodePastRecordCountPlusOneIsNotSearched) {
  // A header count of 5: ZENITH in record 7 lies past the customers in use.
  ByteFile customers = testing::CustomerFileBytes(SixCustomers().customers);
  const float count = 5;
  std::memcpy(customers.data(), &count, 4);
  testing::WriteByteFile(t.dir() / "CUSTOMER.REC", customers);
  keys().Type("1");
  keys().Type("ZENITH");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  EXPECT_EQ(Row(12),
            "CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->" + std::string(9, '\xB2'));
  EXPECT_EQ(Pass(), NewPass());
}

TEST_F(KavstartTest, LowerCaseWIsSearchedAsACodeNotTakenAsAWalkIn) {
  keys().Type("1");
  keys().Type("w");
  keys().AddKey(kEnter);
  RunUntilWaiting();  // "W" is not in the file: the prompt again, not the screen
  EXPECT_EQ(Row(12),
            "CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->" + std::string(9, '\xB2'));
  EXPECT_EQ(Row(4), "");
}

TEST_F(KavstartTest, CodeNotInFileClearsTheScreenAndAsksAgain) {
  keys().Type("1");
  keys().Type("NOSUCH");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  EXPECT_EQ(t.screen().TextDump(),
            "\n\n\n\n\n\n\n\n\n\n\n"
            "CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->▓▓▓▓▓▓▓▓▓\n"
            "\n\n\n\n\n\n\n\n\n\n\n\n\n");
}

TEST_F(KavstartTest, WalkInTakesTypedBillToLinesAndTheSalesmanPickedWithF2) {
  keys().Type("1");
  keys().Type("W");
  keys().AddKey(kEnter);
  keys().Type("Shop Walk-In");  // case kept
  keys().AddKey(kEnter);
  keys().Type("1 ELM ST");
  keys().AddKeys({kEnter, kEnter, kEnter});
  keys().Type("(555) 123-4567");
  keys().AddKeys({kEnter, kEnter});
  // The salesman list preselects the first; Right moves to MARY ROE.
  keys().AddKeys({kF2, kit::ExtendedKey(kit::scan::kRight), kEnter});
  keys().Type("0");  // the ship-to is typed in
  keys().AddKey(kEnter);
  keys().Type("DOCK 4");
  keys().AddKeys({kEnter, kEsc, kEnter});
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");

  SavedCustomer walkIn;
  walkIn.code = "WALK-IN";
  walkIn.name = "Shop Walk-In";
  walkIn.street = "1 ELM ST";
  walkIn.phone = "5551234567";  // dashes, blanks and parentheses removed
  walkIn.salesman = 2;
  walkIn.shipCode = "0";
  walkIn.shipName = "DOCK 4";
  ByteFile expected = NewPass();
  for (int p = 1; p <= 3; ++p) PutSaved(expected, p, walkIn);
  EXPECT_EQ(Pass(), expected);
}

TEST_F(KavstartTest, NoCustomersInTheFileEndsAtTheChangePromptWithBidmenu) {
  testing::WriteByteFile(t.dir() / "CUSTOMER.REC", {});
  keys().Type("1");
  keys().Type("ACME01");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  EXPECT_EQ(Row(4), "          CUSTOMER CODE: ACME01");
  EXPECT_EQ(Row(23), "          NUMBER = CHANGE, <ENTER>=NEXT-->\xB2\xB2");
}

TEST_F(KavstartTest, NoCustomersMessageThenBidmenu) {
  testing::WriteByteFile(t.dir() / "CUSTOMER.REC", {});
  keys().Type("1");
  keys().Type("ACME01");
  keys().AddKeys({kEnter, kEnter});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), NewPass());
}

TEST_F(KavstartTest, CustomerChosenWithF2) {
  keys().Type("1");
  // By name (the first button); the second name is BAKER & SONS.
  keys().AddKeys({kF2, kEnter, kDown, kEnter});
  keys().AddKeys({kEnter, kEnter});  // ship-to unchanged, no change
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  const ByteFile pass = Pass();
  EXPECT_EQ(std::string(pass.begin() + At(2, 1, 1), pass.begin() + At(2, 1, 22)),
            "BAKER    BAKER & SONS");
  EXPECT_EQ(pass[At(2, 1, 30)], 3);
}

}  // namespace
}  // namespace torvane::estimating::kavtest

namespace torvane::estimating::kavtest {
namespace {

// A pass file whose every byte is set, none of them blank or NUL by chance,
// so that a field written back in another form shows.
ByteFile PatternPass() {
  ByteFile b(39 * kRec);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 101);
  PutText(b, At(1, 1, 0), "*", 1);
  PutText(b, At(1, 1, 1), "ACME01", 9);
  PutInt16(b, At(1, 1, 30), 2);
  PutText(b, At(1, 8, 9), "OLD SHIP-TO", 25);
  for (int p = 1; p <= 3; ++p) PutText(b, At(p, 9, 80), p == 2 ? "F" : "Q", 1);
  return b;
}

TEST_F(KavstartTest, ChoiceThreeChangesOnlyThePartNumberOfRecordOne) {
  ByteFile pass = PatternPass();
  WritePass(pass);
  keys().Type("3");
  EXPECT_EQ(RunToHandOver().program, "KAVMENU");
  PutInt16(pass, At(1, 1, 218), 0);
  EXPECT_EQ(Pass(), pass);
}

// The bytes the save writes into each part: (k, offset, width).
struct SavedRange {
  int k;
  std::size_t offset, width;
};
constexpr SavedRange kSavedRanges[] = {
    {1, 0, 1},   {1, 1, 9},   {1, 10, 20},  {1, 30, 2},   {1, 218, 2}, {5, 214, 2},
    {6, 48, 25}, {6, 73, 25}, {6, 98, 34},  {6, 132, 20}, {6, 152, 8}, {6, 160, 10},
    {6, 170, 6}, {6, 176, 2}, {6, 178, 10}, {8, 0, 173},  {9, 80, 20},
};

TEST_F(KavstartTest, SavingTheCustomerWritesOnlyItsFieldsAndCopiesPartOneIntoEveryPart) {
  const ByteFile before = PatternPass();
  WritePass(before);
  keys().Type("4");
  keys().AddKeys({kEnter, kEnter, kEsc});  // keep ACME01; no change; leave the menu
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  const ByteFile after = Pass();
  ASSERT_EQ(after.size(), before.size());

  // Outside the saved fields every byte is as it was.
  ByteFile outside = after;
  for (int p = 1; p <= 3; ++p) {
    for (const SavedRange& r : kSavedRanges) {
      for (std::size_t i = 0; i < r.width; ++i) {
        outside[At(p, r.k, r.offset + i)] = before[At(p, r.k, r.offset + i)];
      }
    }
  }
  EXPECT_EQ(outside, before);

  const auto bytes = [](const ByteFile& b, int p, int k, std::size_t off, std::size_t w) {
    return std::string(b.begin() + At(p, k, off), b.begin() + At(p, k, off + w));
  };
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    // Part 1's customer, read and written back as it was, in every part.
    // No customer was copied in, so each part keeps the districts it held.
    EXPECT_EQ(bytes(after, p, 6, 170, 6), bytes(before, p, 6, 170, 6));
    for (const SavedRange& r : kSavedRanges) {
      if (r.k == 9 || (r.k == 1 && (r.offset == 10 || r.offset == 218))) continue;
      if (r.k == 6 && r.offset == 170) continue;
      EXPECT_EQ(bytes(after, p, r.k, r.offset, r.width), bytes(before, 1, r.k, r.offset, r.width))
          << "k=" << r.k << " offset " << r.offset;
    }
    EXPECT_EQ(bytes(after, p, 1, 10, 20), bytes(before, 1, 6, 48, 20));  // the name, cut
    EXPECT_EQ(bytes(after, p, 1, 218, 2), std::string(2, '\0'));
    const std::string computed = "C" + std::string(8, '\0') + "   " + std::string(8, '\0');
    EXPECT_EQ(bytes(after, p, 9, 80, 20), p == 2 ? bytes(before, 2, 9, 80, 20) : computed);
  }
}

// A new estimate made by a real KAVSTART cut off after every write step:
// the next KAVSTART's start leaves the pass file holding the old estimate,
// the new one as created, or the new one with its customer, each whole,
// and in that order as the cut comes later.
TEST(KavstartCut, ANewEstimateCutAtAnyWriteStepIsWholeAfterTheNextStart) {
  if (!WriteFaultsBuiltIn()) GTEST_SKIP() << "a build without the write-fault seam";
  testing_cut::PassCut cut;
  const ByteFile old = PresentEstimate("*", "OLD JOB");
  const ByteFile created = NewPass();
  ByteFile saved = NewPass();
  for (int p = 1; p <= 3; ++p) PutSaved(saved, p, AcmeSaved());
  const std::vector<ByteFile> stages = {old, created, saved};
  const auto prepare = [&] {
    testing::WriteCustomerFamily(cut.data(), SixCustomers());
    testing::WriteByteFile(cut.data() / "PASSB.EST", old);
  };

  std::size_t stage = 0;
  int crashMidway = 0;  // a cut with the first change's journal in place
  const int cuts = testing::ForEveryWriteStep(
      std::string(TORVANE_TEST_BIN_DIR) + "/pass_save", {cut.data().string(), "kavstart-new"},
      prepare, [&](int n, const testing::HelperRun& run) {
        if (!run.killed) {
          EXPECT_EQ(run.output, "KAVMENU\n");
          EXPECT_EQ(cut.Pass(), saved);
          return;
        }
        if (n == 20) crashMidway = n;
        EXPECT_EQ(cut.StartAndLeave(RunKavstart), "BIDMENU") << "cut after step " << n;
        const ByteFile now = cut.Pass();
        const auto found = std::find(stages.begin(), stages.end(), now);
        ASSERT_NE(found, stages.end()) << "a mixture after a cut after step " << n;
        const auto at = static_cast<std::size_t>(found - stages.begin());
        EXPECT_GE(at, stage) << "cut after step " << n;
        stage = at;
        EXPECT_TRUE(cut.Leftovers().empty()) << "cut after step " << n;
      });
  // 39 records, then 15 of the customer, each change with its journal
  // written, put in place and removed, and one sync.
  EXPECT_EQ(cuts, 39 + 4 + 15 + 4);
  EXPECT_EQ(stage, 2u);

  // The same cut midway, recovered by a KAVSTART itself cut off at every
  // step of its recovery, then started again.
  ASSERT_EQ(crashMidway, 20);
  testing::ForEveryWriteStep(
      std::string(TORVANE_TEST_BIN_DIR) + "/pass_save", {cut.data().string(), "kavstart-leave"},
      [&] {
        prepare();
        ASSERT_TRUE(cut.Helper("kavstart-new", crashMidway).killed);
      },
      [&](int m, const testing::HelperRun& run) {
        if (run.killed) {
          EXPECT_EQ(cut.StartAndLeave(RunKavstart), "BIDMENU");
        }
        EXPECT_EQ(cut.Pass(), created) << "recovery cut after step " << m;
        EXPECT_TRUE(cut.Leftovers().empty());
      });
}

}  // namespace
}  // namespace torvane::estimating::kavtest
