// HUBMENU before JOB, headless on the demo shop: the road from CALCKAV's
// printouts menu, JOB's extension as the dispatcher fills it, the parameter
// screen and the job number from JOBCOUNT.DAT.
#include "standins/hub_job.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents/job_ticket_parameters.h"
#include "estimating/programs/calckav.h"
#include "kit/keyboard.h"
#include "standins/demo_data.h"
#include "standins/standins.h"
#include "support/demo_files.h"
#include "support/demo_shop_session.h"
#include "support/other_workstation.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::standins {
namespace {

namespace jp = documents::jobparams;
using testing::DemoFiles;
using testing::TestSession;

std::string WithoutTrailingBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class HubJob : public ::testing::Test {
 protected:
  HubJob() : demo_("hub-job"), shop_(demo_.shop()), files_(demo_.files()) {}

  TestSession& t() { return demo_.session(); }
  fs::path CounterPath() const { return shop_ / "DATA" / "JOBCOUNT.DAT"; }
  float Counter() const { return files_.Single("JOBCOUNT.DAT", 4, 1, 0); }

  // CALCKAV on the sample booklet: the cover's quantity changed to 10000,
  // the inside kept, then "2. PRINT JOB TICKET".
  void CalckavHandsOverForJob() {
    t().console().Type("31");
    t().console().Type("10000\r\r");
    t().console().Type("12");
    ASSERT_EQ(t().Run(estimating::RunCalckav).program, "HUBMENU");
    ASSERT_EQ(t().block().Text(slot::kNextProgram), "JOB");
    t().session().SetHandedOverBy("CALCKAV");
  }

  // The hub until it waits for a key that is not there.
  void HubUntilWaiting() { EXPECT_THROW(t().Run(RunHub), kit::ScriptExhausted); }
  // Every field kept, then `confirm` at the last prompt.
  TestSession::Outcome HubKeepingEverything(int fields = 13, const std::string& confirm = "Y") {
    for (int i = 0; i < fields; ++i) t().console().AddKey(kit::kEnterKey);
    t().console().Type(confirm);
    return t().Run(RunHub);
  }

  std::string Row(int row) { return WithoutTrailingBlanks(t().screen().RowBytes(row)); }
  // A row's label and value, without the entry field at column 58.
  std::string Shown(int row) {
    return WithoutTrailingBlanks(t().screen().RowBytes(row).substr(0, 57));
  }

  testing::DemoShopSession demo_;
  const fs::path& shop_;
  const DemoFiles& files_;
};

// The parameter screen of the demo booklet after CALCKAV doubled the
// cover's quantity.
// The parameter screen of the demo booklet after CALCKAV doubled the
// cover's quantity, waiting in the first field (ten fill characters, CP437
// 178, at column 58).
const std::string kDemoParameterScreen =
    "                                 TORVANE TEST\n"
    "_______________________________________________________________________________\n"
    "                             JOB TICKET PARAMETERS\n"
    "\n"
    " PART 1 QUANTITY                         10000           "
    "\u2593\u2593\u2593\u2593\u2593\u2593\u2593\u2593\u2593\u2593\n"
    " PART 1 DUE DATE (MM-DD-YY)\n"
    " PART 1 DEPOSIT PAID                     0.00\n"
    " PART 2 QUANTITY                         5000\n"
    " PART 2 DUE DATE (MM-DD-YY)\n"
    " PART 2 DEPOSIT PAID                     0.00\n"
    " PURCHASE ORDER NUMBER\n"
    " PRINT THE PRICE ON THE TICKET (Y/N)     N\n"
    " LEAVE OUT THE ESTIMATED HOURS (Y/N)     N\n"
    " LEAVE OUT EMPTY SECTIONS (Y/N)          N\n"
    " LEAVE OUT LINES OF ZERO QUANTITY (Y/N)  N\n"
    " SHORT HEADING ON LATER PAGES (Y/N)      N\n"
    " SAVE THE JOB WITHOUT A TICKET (Y/N)     N\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "         TYPE A NEW VALUE, <ENTER>=KEEP IT, <ESC>=BIDMENU\n"
    "\n";

TEST_F(HubJob, DemoBookletAfterCalckavShowsTheChangedQuantity) {
  CalckavHandsOverForJob();
  HubUntilWaiting();
  EXPECT_EQ(t().screen().TextDump(), kDemoParameterScreen);
}

TEST_F(HubJob, ConfirmingFillsTheExtensionDrawsTheNumberAndStartsJob) {
  CalckavHandsOverForJob();
  EXPECT_EQ(HubKeepingEverything().program, "JOB");
  EXPECT_EQ(Counter(), 24101.0f);

  const SharedBlock& b = t().block();
  ASSERT_GE(b.declaredLength(), documents::kJobTicketParametersLength);
  EXPECT_EQ(b.Float32(jp::kJobNumber), 24101.0f);

  // One slot of every kind against the file it comes from, read here at
  // this test's own offsets.
  const DemoFiles& f = files_;
  const int salesman = f.Int16("PASSB.EST", 220, 5, 214);
  struct Slot {
    const char* name;
    double actual;
    double expected;
  };
  const auto Of = [](const char* name, double actual, double expected) {
    return Slot{name, actual, expected};
  };
  const std::vector<Slot> numbers = {
      Of("outFactors(2)", b.Float32(jp::kOutFactors, 2), f.Single("OUT.EST", 4, 3, 0)),
      Of("outFactors(6)", b.Float32(jp::kOutFactors, 6), f.Single("OUT.EST", 4, 7, 0)),
      Of("stepRepeatRates(4)", b.Float32(jp::kStepRepeatRates, 3), f.Single("SAR.EST", 100, 1, 22)),
      Of("typesettingRates.hourlyCost1(2)", b.Float32(jp::kTypesettingHourlyCost1, 2),
         f.Single("TYPE.EST", 20, 3, 4)),
      Of("typesettingRates.unitsPerHour(3)", b.Float32(jp::kTypesettingUnitsPerHour, 3),
         f.Int16("TYPE.EST", 20, 4, 12)),
      Of("plateRates1 price of kind 2", b.Float32(jp::kPlateRates1, 2),
         f.Single("PLATES.EST", 128, 2, 90)),
      Of("plateRates1 hours of kind 1", b.Float32(jp::kPlateRates1, 11),
         f.Single("PLATES.EST", 128, 2, 102)),
      Of("plateRates1 rateDivisorA", b.Float32(jp::kPlateRates1, 5),
         f.Int16("PLATES.EST", 128, 2, 8)),
      Of("plateRates1 markupBPercent", b.Float32(jp::kPlateRates1, 10),
         f.Int16("PLATES.EST", 128, 2, 24)),
      Of("plateRates1.annualCost", b.Double(jp::kPlateRates1AnnualCost),
         f.Double("PLATES.EST", 128, 2, 0)),
      Of("plateSetAnnualCost", b.Double(jp::kPlateSetAnnualCost),
         f.Double("PLATES.EST", 128, 3, 0)),
      Of("plateSetRates impressions of size 2", b.Float32(jp::kPlateSetRates, 2),
         f.Single("PLATES.EST", 128, 3, 90)),
      Of("plateSetRates hourlyAddOn", b.Float32(jp::kPlateSetRates, 11),
         f.Single("PLATES.EST", 128, 3, 16)),
      Of("maskPrices mask 2 size 3", b.Float32(jp::kMaskPrices, 2 + 5 * 3),
         static_cast<float>(f.Int16("MASKMAT.EST", 128, 3, 39 + 4) / 100.0)),
      Of("coverageFactors(C)", b.Float32(jp::kCoverageFactors, 2),
         f.Single("COVERAGE.EST", 128, 1, 20)),
      Of("inkMarkupPercent B", b.Int16(jp::kInkMarkupPercent, 0),
         std::nearbyint(f.Int16("INK.EST", 220, 2, 192) / 10.0)),
      Of("inkMarkupPercent second side", b.Int16(jp::kInkMarkupPercent, 2),
         std::nearbyint(f.Int16("INK.EST", 220, 2, 196) / 10.0)),
      Of("inkPrice(2)", b.Int16(jp::kInkPrice, 2), f.Int16("INK.EST", 220, 2, 130)),
      Of("inkMileage(8)", b.Float32(jp::kInkMileage, 8), f.Single("INK.EST", 220, 2, 188)),
      Of("inkRunCodeDivisor(1)", b.Float32(jp::kInkRunCodeDivisor, 1),
         f.Single("INK.EST", 220, 2, 144)),
      Of("inkWashUp divisor", b.Float32(jp::kInkWashUp, 1), f.Single("INK.EST", 220, 2, 202)),
      Of("paperRates markup A (782)", b.Float32(jp::kPaperRates, 2),
         f.Int16("PAPER.EST", 400, 1, 20)),
      Of("paperNeedDivisor", b.Float32(jp::kPaperNeedDivisor), f.Single("PAPER.EST", 400, 1, 14)),
      // From the pass file, each part's own record; CALCKAV's quantity
      // change is the ratio, not the quantity.
      Of("partQuantity(1)", b.Float32(jp::kPartQuantity, 1), f.Single("PASSB.EST", 220, 1, 89)),
      Of("quantityRatio(1)", b.Float32(jp::kQuantityRatio, 1), 2.0),
      Of("quantityRatio(2)", b.Float32(jp::kQuantityRatio, 2), 1.0),
      Of("discountPercent(2)", b.Int16(jp::kDiscountPercent, 2),
         f.Int16("PASSB.EST", 220, 14, 181)),
      Of("depositPaid(1)", b.Double(jp::kDepositPaid, 1), f.Double("PASSB.EST", 220, 1, 183)),
      Of("fixedPriceAmount(2)", b.Double(jp::kFixedPriceAmount, 2),
         f.Double("PASSB.EST", 220, 22, 81)),
      // The inside part's stock 2040 is item record 6; its product code
      // prices it at cost per thousand (112.80 x 0.62) with 30 percent on,
      // no break reached at 2.5 thousand sheets.
      Of("stockItemRecord(2)", b.Float32(jp::kStockItemRecord, 2), 6.0),
      Of("paperPrice(2)", b.Float32(jp::kPaperPrice, 2), static_cast<float>(112.80 * 0.62)),
      Of("paperLineFactor(2)", b.Float32(jp::kPaperLineFactor, 2), 1.3f),
      // The cover has no stock number: JOB prices its own paper.
      Of("stockItemRecord(1)", b.Float32(jp::kStockItemRecord, 1), 0.0),
      Of("paperPrice(1)", b.Float32(jp::kPaperPrice, 1), 0.0),
      Of("ticketCommentFlag(1)", b.Float32(jp::kTicketCommentFlag, 1), 0.0),
      Of("ticketShowsPrice", b.Float32(jp::kTicketShowsPrice), 0.0),
  };
  for (const Slot& s : numbers) EXPECT_EQ(s.actual, s.expected) << s.name;

  struct TextSlotCase {
    const char* name;
    std::string actual;
    std::string expected;
  };
  const TextSlotCase texts[] = {
      {"salespersonName", b.Text(jp::kSalespersonName),
       WithoutTrailingBlanks(f.Text("SALES.REC", 30, salesman + 1, 0, 30))},
      {"letterheadName", b.Text(jp::kLetterheadName), std::string(demo::kCompanyName)},
      {"maskName(1)", b.Text(jp::kMaskName, 1), f.Text("PLATES.EST", 128, 2, 26, 15)},
      {"plateName(3)", b.Text(jp::kPlateName, 3), f.Text("PLATES.EST", 128, 3, 56, 15)},
      {"priceType(1)", b.Text(jp::kPriceType, 1), f.Text("PASSB.EST", 220, 9, 80, 1)},
      {"fixedUnit(2)", b.Text(jp::kFixedUnit, 2), f.Text("PASSB.EST", 220, 22, 89, 3)},
      {"dueDate(2)", b.Text(jp::kDueDate, 2), f.Text("PASSB.EST", 220, 14, 48, 8)},
      {"ticketComments", b.Text(jp::kTicketComments, documents::CommentIndex(1, 1)), ""},
  };
  for (const TextSlotCase& s : texts) EXPECT_EQ(s.actual, s.expected) << s.name;
  EXPECT_FALSE(b.Text(jp::kSalespersonName).empty());
  // The positions JOB does not use hold zeros; the prefix is untouched.
  for (const layout::Field* unused :
       {&jp::kUnused160, &jp::kUnused168, &jp::kUnused536, &jp::kUnused1010, &jp::kUnused1138}) {
    EXPECT_EQ(b.Bytes(unused->offset, unused->width), std::vector<std::uint8_t>(unused->width, 0))
        << unused->name;
  }
  EXPECT_EQ(b.Text(slot::kCompanyName), std::string(demo::kCompanyName));
  EXPECT_EQ(b.Text(slot::kNextProgram), "JOB");
}

// CALCKAV's figures lie at the same positions; a rate file that is not
// there must leave zeros, as the calculation would take, not CALCKAV's.
TEST_F(HubJob, MissingRateFilesGiveZerosNotWhatTheBlockHeld) {
  CalckavHandsOverForJob();
  for (const char* name : {"TYPE.EST", "MASKMAT.EST", "INK.EST", "OUT.EST"}) {
    fs::remove(shop_ / "DATA" / name);
  }
  std::vector<std::uint8_t> junk(1250 - 124, 0x41);
  t().block().SetBytes(124, junk);
  EXPECT_EQ(HubKeepingEverything().program, "JOB");
  const SharedBlock& b = t().block();
  EXPECT_EQ(b.Float32(jp::kOutFactors, 6), 0.0f);
  EXPECT_EQ(b.Float32(jp::kTypesettingHourlyRate, 1), 0.0f);
  EXPECT_EQ(b.Float32(jp::kTypesettingUnitsPerHour, 3), 0.0f);
  EXPECT_EQ(b.Float32(jp::kMaskPrices, documents::MaskPriceIndex(4, 6)), 0.0f);
  EXPECT_EQ(b.Int16(jp::kInkMarkupPercent, 1), 0);
  EXPECT_EQ(b.Float32(jp::kInkWashUp, 0), 0.0f);
  // The files that are there still count.
  EXPECT_NE(b.Float32(jp::kCoverageFactors, 0), 0.0f);
  EXPECT_FALSE(fs::exists(shop_ / "DATA" / "TYPE.EST"));  // read, never created
}

TEST_F(HubJob, EscapeGoesToBidmenuWithNoNumberDrawn) {
  CalckavHandsOverForJob();
  const std::vector<std::uint8_t> counter = files_.Bytes("JOBCOUNT.DAT");
  const std::vector<std::uint8_t> image(t().block().Image().begin(), t().block().Image().end());
  t().console().AddKeys({kit::kEnterKey, kit::kEnterKey});
  t().console().Type("7");  // a deposit, then ESC on the next field
  t().console().AddKey(kit::kEscKey);
  EXPECT_EQ(t().Run(RunHub).program, "BIDMENU");
  EXPECT_EQ(files_.Bytes("JOBCOUNT.DAT"), counter);
  EXPECT_EQ(std::vector<std::uint8_t>(t().block().Image().begin(), t().block().Image().end()),
            image);
  // ESC at the last prompt as well.
  for (int i = 0; i < 13; ++i) t().console().AddKey(kit::kEnterKey);
  t().console().AddKey(kit::kEscKey);
  EXPECT_EQ(t().Run(RunHub).program, "BIDMENU");
  EXPECT_EQ(files_.Bytes("JOBCOUNT.DAT"), counter);
}

TEST_F(HubJob, TypedValuesAreTakenAndJobsHandOverShowsThemAgainWithItsNumber) {
  CalckavHandsOverForJob();
  // Part 1: 12000 copies, a due date; part 2: a negative quantity asked
  // again, then 2500, a deposit; the order number; the price on the ticket.
  t().console().Type("12000\r04-01-24\r\r");
  t().console().Type("-5\r2500\r\r150.5\r");
  t().console().Type("PO-77\rY");
  for (int i = 0; i < 5; ++i) t().console().AddKey(kit::kEnterKey);
  t().console().Type("Y");
  EXPECT_EQ(t().Run(RunHub).program, "JOB");
  const SharedBlock& b = t().block();
  EXPECT_EQ(b.Float32(jp::kQuantityRatio, 1), 12000.0f / 5000.0f);
  EXPECT_EQ(b.Float32(jp::kQuantityRatio, 2), 0.5f);
  EXPECT_EQ(b.Float32(jp::kPartQuantity, 2), 5000.0f);
  EXPECT_EQ(b.Text(jp::kDueDate, 1), "04-01-24");
  EXPECT_EQ(b.Double(jp::kDepositPaid, 2), 150.5);
  EXPECT_EQ(b.Text(jp::kPurchaseOrderNumber), "PO-77");
  EXPECT_EQ(b.Float32(jp::kTicketShowsPrice), 1.0f);
  EXPECT_EQ(b.Float32(jp::kJobNumber), 24101.0f);

  // JOB hands back (credit prompt "A"): the same values on the screen, the
  // job number kept and no other number drawn.
  t().session().SetHandedOverBy("JOB");
  HubUntilWaiting();
  EXPECT_EQ(Shown(5), " PART 1 QUANTITY                         12000");
  EXPECT_EQ(Shown(6), " PART 1 DUE DATE (MM-DD-YY)              04-01-24");
  EXPECT_EQ(Shown(8), " PART 2 QUANTITY                         2500");
  EXPECT_EQ(Shown(10), " PART 2 DEPOSIT PAID                     150.50");
  EXPECT_EQ(Shown(11), " PURCHASE ORDER NUMBER                   PO-77");
  EXPECT_EQ(Shown(12), " PRINT THE PRICE ON THE TICKET (Y/N)     Y");
  EXPECT_EQ(HubKeepingEverything().program, "JOB");
  EXPECT_EQ(t().block().Float32(jp::kJobNumber), 24101.0f);
  EXPECT_EQ(Counter(), 24101.0f);
}

TEST_F(HubJob, NoNumberIsDrawnForAJobThatCannotBeStarted) {
  CalckavHandsOverForJob();
  t().MakeMissing("JOB");
  t().console().AddKey(kit::kEnterKey);  // the message's key
  EXPECT_EQ(t().Run(RunHub).program, "BIDMENU");
  EXPECT_NE(t().screen().TextDump().find("HUBMENU CANNOT START \"JOB\" (ERROR 53)"),
            std::string::npos);
  EXPECT_EQ(Counter(), 24100.0f);
}

TEST_F(HubJob, ACounterHeldByAnotherWorkstationIsSaidAndTheScreenStays) {
  CalckavHandsOverForJob();
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, CounterPath(), ShareMode::kReadShared);
  ASSERT_EQ(other.ReadLine().rfind("held", 0), 0u);
  for (int i = 0; i < 13; ++i) t().console().AddKey(kit::kEnterKey);
  t().console().Type("Y");
  HubUntilWaiting();
  EXPECT_EQ(Row(22), "           ANOTHER WORKSTATION IS DRAWING A JOB NUMBER - TRY AGAIN");
  EXPECT_EQ(Row(23), "         START JOB WITH THESE VALUES (Y/N)?--->\xB2");
  EXPECT_EQ(Counter(), 24100.0f);
}

TEST_F(HubJob, ACounterThatHoldsNoWholeNumberIsRefusedAndLeftAsItIs) {
  CalckavHandsOverForJob();
  const float bad = 1.5f;
  std::ofstream(CounterPath(), std::ios::binary).write(reinterpret_cast<const char*>(&bad), 4);
  for (int i = 0; i < 13; ++i) t().console().AddKey(kit::kEnterKey);
  t().console().Type("Y");
  HubUntilWaiting();
  EXPECT_EQ(Row(22), "             JOBCOUNT.DAT HOLDS 1.5, NOT A JOB NUMBER - NONE DRAWN");
  EXPECT_EQ(Counter(), 1.5f);
}

}  // namespace
}  // namespace torvane::standins
