// The customer entry under "USE PRESENT JOB, BUT ENTER NEW CUSTOMER
// INFORMATION": locked fields, the ship-to code answers, and what is (and
// is not) saved when the entry is left.

#include <gtest/gtest.h>

#include "kavstart_test_util.h"

namespace torvane::estimating::kavtest {
namespace {

// A present estimate for ACME01 (record 2), with its ship-to filled, its
// tax districts 3, 4, 5 stored, and a job title.
ByteFile AcmeEstimate() {
  ByteFile b = NewPass();
  SavedCustomer acme = AcmeSaved();
  acme.shipName = "OLD SHIP-TO";
  acme.shipCode = "OLDSHIP";
  for (int p = 1; p <= 3; ++p) PutSaved(b, p, acme);
  PutText(b, At(1, 1, 193), "BROCHURE", 25);
  return b;
}

class PresentJobEntry : public KavstartTest {
 protected:
  PresentJobEntry() {
    WritePass(before);
    keys().Type("4");
  }
  // The pass file after saving `c` into every part of the estimate.
  ByteFile SavedAs(const SavedCustomer& c) const {
    ByteFile b = before;
    for (int p = 1; p <= 3; ++p) PutSaved(b, p, c);
    return b;
  }
  SavedCustomer Acme() const {
    SavedCustomer acme = AcmeSaved();
    acme.shipName = "OLD SHIP-TO";
    acme.shipCode = "OLDSHIP";
    return acme;
  }
  const ByteFile before = AcmeEstimate();
};

TEST_F(PresentJobEntry, PresentCodeIsOfferedAndEnterKeepsCustomerAndStoredDistricts) {
  RunUntilWaiting();
  EXPECT_EQ(Row(10), "         PRESENT CUSTOMER CODE =ACME01     <ENTER> = KEEP SAME");
  EXPECT_EQ(
      Row(12),
      "CUSTOMER CODE, <W>=WALK-IN, <F2>=Lookup, <ESC>=Exit->\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2");
}

TEST_F(PresentJobEntry, EnterKeepsTheCustomerAndItsStoredTaxDistricts) {
  // The tax code value is not stored: without a customer copied in, the
  // districts already in the estimate stay.
  keys().AddKeys({kEnter, kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), SavedAs(Acme()));
}

TEST_F(PresentJobEntry, WalkInKeepsTheValuesTheEntryHeld) {
  keys().Type("W");
  keys().AddKeys({kEnter, kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  SavedCustomer walkIn = Acme();
  walkIn.code = "WALK-IN";
  walkIn.recordNumber = 0;
  EXPECT_EQ(Pass(), SavedAs(walkIn));
}

TEST_F(PresentJobEntry, LockedFieldShowsTheBoxAndChangesNothing) {
  keys().AddKey(kEnter);
  keys().Type("2");
  keys().AddKey(kEnter);
  RunUntilWaiting();
  // The kit's box, centred over the screen, with the prompt's row 23 as the
  // field number left it.
  EXPECT_EQ(Row(10), "   5.\xDA" + std::string(68, '\xC4') + "\xBF");
  EXPECT_EQ(Row(12),
            "   7.\xB3   This Field May Only Be Changed in Customer File, or if WALK-IN   \xB3");
  EXPECT_EQ(Row(14), "   8.\xB3" + std::string(33, ' ') + "Ok" + std::string(33, ' ') + "\xB3");
  EXPECT_EQ(Row(16), "   10\xC0" + std::string(68, '\xC4') + "\xD9");
  EXPECT_EQ(Row(23), "          NUMBER = <ENTER>=NO CHANGEEXT-->2");
}

TEST(KavstartLockedFields, NameStreetCityAndSalesmanOfACustomerShowTheBox) {
  for (const char* field : {"1", "2", "3", "7"}) {
    SCOPED_TRACE(field);
    KavstartRun run;
    run.WritePass(AcmeEstimate());
    run.keys().Type("4");
    run.keys().AddKey(kEnter);
    run.keys().Type(field);
    run.keys().AddKey(kEnter);
    run.RunUntilWaiting();
    EXPECT_EQ(run.Row(12),
              "   7.\xB3   This Field May Only Be Changed in Customer File, or if WALK-IN   \xB3");
  }
  // Field 4 is not locked: it is edited at its row.
  KavstartRun run;
  run.WritePass(AcmeEstimate());
  run.keys().Type("4");
  run.keys().AddKey(kEnter);
  run.keys().Type("4");
  run.keys().AddKey(kEnter);
  run.RunUntilWaiting();
  EXPECT_EQ(run.Row(9), "   4. QUOTE ATTENTION TO-------------->" + std::string(20, '\xB2'));
}

TEST_F(PresentJobEntry, LockedFieldLeavesTheStreetAsItWas) {
  keys().AddKey(kEnter);
  keys().Type("2");
  keys().AddKeys({kEnter, kEnter});  // the field number; Ok
  keys().AddKeys({kEnter, kEsc});    // leave the entry; leave the menu
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), SavedAs(Acme()));
}

struct ShipToCase {
  const char* name;
  std::vector<kit::Key> keys;  // after "8" ENTER at the change prompt
  SavedCustomer (*expected)(SavedCustomer);
};

kit::Key K(const char* text) { return text; }

TEST_F(PresentJobEntry, ShipToCodeAnswers) {
  const ShipToCase cases[] = {
      {"= copies the bill-to lines and asks no ship-to field",
       {K("="), kEnter},
       [](SavedCustomer c) {
         c.shipCode = c.code;
         c.shipName = c.name;
         return c;
       }},
      {"0 is typed in: the ship-to fields follow",
       {K("0"), kEnter, K("N"), K("E"), K("W"), kEnter, kEsc},
       [](SavedCustomer c) {
         c.shipCode = "0";
         c.shipName = "NEW";
         return c;
       }},
      {"-1 takes the customer's own ship-to address",
       {K("-"), K("1"), kEnter},
       [](SavedCustomer c) {
         c.shipCode = c.code;
         c.shipName = c.name;
         c.shipStreet = "9 DOCK RD";
         c.shipCityStateZip = CityStateZip("DECATUR, IL", "62521-004");
         return c;
       }},
      {"a typed code takes that customer's bill-to lines",
       {K("Z"), K("E"), K("N"), K("I"), K("T"), K("H"), kEnter},
       [](SavedCustomer c) {
         c.shipCode = "ZENITH";
         c.shipName = "ZENITH TOOL";
         return c;
       }},
      {"a typed code not in the file is asked again silently",
       {K("Q"), kEnter, kEsc},
       [](SavedCustomer c) {
         c.shipCode = "Q";
         return c;
       }},
  };
  for (const ShipToCase& c : cases) {
    SCOPED_TRACE(c.name);
    KavstartRun run;
    run.WritePass(before);
    run.keys().Type("4");
    run.keys().AddKey(kEnter);
    run.keys().Type("8");
    run.keys().AddKey(kEnter);
    for (const kit::Key& k : c.keys) run.keys().AddKey(k);
    run.keys().AddKeys({kEnter, kEsc});
    EXPECT_EQ(run.RunToHandOver().program, "BIDMENU");
    EXPECT_EQ(run.Pass(), SavedAs(c.expected(Acme())));
  }
}

TEST_F(PresentJobEntry, EscAtTheCodePromptSavesNothing) {
  keys().AddKeys({kEsc, kEsc});  // out of the entry, back at the menu; out
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), before);
}

TEST_F(PresentJobEntry, EscAtTheChangePromptHandsOverToBidmenuAndSavesNothing) {
  keys().AddKeys({kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), before);
}

TEST_F(PresentJobEntry, FailedSearchKeepsThePresentCode) {
  keys().Type("NOSUCH");
  keys().AddKey(kEnter);
  keys().AddKeys({kEnter, kEnter, kEsc});  // ENTER keeps ACME01
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(Pass(), SavedAs(Acme()));
}

TEST_F(PresentJobEntry, CustomerCopiedInSavesDistrictsOnlyForTaxCodeOne) {
  // DELTA's tax code is the character 1, BAKER's is "B".
  keys().Type("DELTA");
  keys().AddKeys({kEnter, kEnter});
  keys().Type("4");
  keys().Type("BAKER");
  keys().AddKeys({kEnter, kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  const ByteFile pass = Pass();
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(pass[At(p, 1, 30)], 3);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(pass[At(p, 6, 170 + i)], 0) << i;
  }
}

TEST_F(PresentJobEntry, TaxCodeOneSavesTheCustomersDistricts) {
  keys().Type("DELTA");
  keys().AddKeys({kEnter, kEnter, kEsc});
  EXPECT_EQ(RunToHandOver().program, "BIDMENU");
  const ByteFile pass = Pass();
  EXPECT_EQ(pass[At(2, 1, 30)], 5);
  EXPECT_EQ(pass[At(2, 6, 170)], 3);
  EXPECT_EQ(pass[At(2, 6, 172)], 4);
  EXPECT_EQ(pass[At(2, 6, 174)], 5);
}

TEST(KavstartErrors, CustomerRecordNumberBelowOneIsError63) {
  KavstartRun run;
  ByteFile pass = AcmeEstimate();
  PutInt16(pass, At(1, 1, 30), 0);  // ACME01, yet no record
  run.WritePass(pass);
  run.keys().Type("4");
  run.keys().AddKeys({kEnter, kEnter});  // keep the code; the error screen's key
  EXPECT_EQ(run.RunToHandOver().program, "BIDMENU");
  EXPECT_EQ(run.Row(12).rfind(" ERROR 63  IN LINE ", 0), 0u) << run.Row(12);
  EXPECT_EQ(run.Row(12).substr(run.Row(12).size() - 12), " OF KAVSTART");
  EXPECT_EQ(run.Pass(), pass);
}

}  // namespace
}  // namespace torvane::estimating::kavtest
