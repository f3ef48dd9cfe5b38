// JOB run headless over a fixture directory: a block filled by the test's
// own positions, rate files and a pass file written by the builders, the
// ticket and the after-ticket menu replaced by a recorder.  The pass file
// is compared byte by byte with the bytes the write-back must leave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "documents/programs/job.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/job_fixtures.h"
#include "support/other_workstation.h"
#include "support/rate_fixtures.h"
#include "support/run_error.h"
#include "support/session.h"
#include "support/whole_part_fixture.h"

namespace torvane::documents {
namespace {

namespace pos = testing::jobpos;
using testing::ByteFile;
using testing::RecordBuilder;

constexpr const char* kToday = "03-15-24";  // the test session's date

// Byte offset of record k of part p in PASSB.EST.
constexpr std::size_t At(int part, int k, std::size_t offset) {
  return (static_cast<std::size_t>(part - 1) * 13 + static_cast<std::size_t>(k - 1)) * 220 + offset;
}

void Put(ByteFile& file, std::size_t at, const ByteFile& bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}
ByteFile I16(std::int16_t v) { return RecordBuilder(2).Int16(0, v).bytes(); }
ByteFile F32(float v) { return RecordBuilder(4).Single(0, v).bytes(); }
ByteFile F64(double v) { return RecordBuilder(8).Double(0, v).bytes(); }
ByteFile Txt(std::string_view text, std::size_t width) {
  return RecordBuilder(width).Text(0, text, width).bytes();
}
ByteFile Fill(std::size_t width, std::uint8_t b) { return ByteFile(width, b); }

// The bytes where two pass files differ, as part, record and offset.
std::string Differences(const ByteFile& got, const ByteFile& want) {
  std::string out;
  if (got.size() != want.size()) {
    out += "length " + std::to_string(got.size()) + " not " + std::to_string(want.size()) + "\n";
  }
  int shown = 0;
  for (std::size_t i = 0; i < std::min(got.size(), want.size()) && shown < 40; ++i) {
    if (got[i] == want[i]) continue;
    const std::size_t record = i / 220;
    out += "part " + std::to_string(record / 13 + 1) + " k=" + std::to_string(record % 13 + 1) +
           " byte " + std::to_string(i % 220) + ": " + std::to_string(got[i]) + " not " +
           std::to_string(want[i]) + "\n";
    ++shown;
  }
  return out;
}

// Each part of the estimate: 30 typesetting units (3 hours at 10 an hour,
// half of it overtime at OUT(6) 1.5; 3.00 + 2.00 of equipment, markups 10
// and 10: RoundToCents(RoundToCents(52.50 x 1.1) x 1.1) = 63.53), an "O"
// item of 100.00 that scales (x OUT(1) 10 percent), an "E" item of 50.00
// that does not, and bindery slot 1: 1000 counts in lots of 500, 1000
// pieces at 1000 an hour (2 hours a unit of ratio; labour 11.25 an hour
// with 25 percent overtime, equipment 5.00 an hour, material 0.01 a piece,
// no markups).  No presses, so no paper.
struct Estimate {
  ByteFile pass;

  explicit Estimate(std::int16_t partCount) {
    for (int p = 1; p <= 3; ++p) {
      const ByteFile block = testing::NewPartBlockBytes("01-02-24", partCount);
      pass.insert(pass.end(), block.begin(), block.end());
    }
    Put(pass, At(1, 1, 1), Txt("ACME", 9));
    Put(pass, At(1, 1, 36), F32(1234));  // quote number
    Put(pass, At(1, 1, 193), Txt("SPRING CATALOGUE", 25));
    Put(pass, At(1, 5, 211), Txt("JQ", 3));
    Put(pass, At(1, 6, 48), Txt("ACME PRINT BUYERS", 25));
    Put(pass, At(1, 6, 73), Txt("1 MAIN ST", 25));
    Put(pass, At(1, 6, 98), Txt("SPRINGFIELD IL 62701", 34));
    Put(pass, At(1, 6, 132), Txt("ANN BUYER", 20));
    Put(pass, At(1, 6, 152), F64(1000000));  // credit 10000.00
    for (int p = 1; p <= 3; ++p) {
      Put(pass, At(p, 1, 64), Txt("PART " + std::to_string(p), 25));
      Put(pass, At(p, 1, 89), F32(1000));
      Put(pass, At(p, 1, 97), I16(1));    // job class
      Put(pass, At(p, 1, 117), F32(45));  // the part's own paper price
      Put(pass, At(p, 2, 0), I16(30));
      Put(pass, At(p, 4, 0), I16(1000));
      Put(pass, At(p, 4, 8), F32(1000));
      Put(pass, At(p, 4, 28), I16(1));
      Put(pass, At(p, 4, 210), I16(50));  // overtime: typesetting
      Put(pass, At(p, 4, 216), I16(25));  // overtime: bindery
      if (p > 1) Put(pass, At(p, 6, 48), Txt("PART'S OWN BILL-TO", 25));
      Put(pass, At(p, 7, 0), Txt("OY", 2));
      Put(pass, At(p, 7, 2), F32(100));
      Put(pass, At(p, 7, 10), Txt("PROOFS", 20));
      Put(pass, At(p, 7, 30), Txt("EN", 2));
      Put(pass, At(p, 7, 32), F32(50));
      Put(pass, At(p, 7, 40), Txt("DELIVERY", 20));
    }
  }
};

// The recorder of the two steps: the parts whose ticket would print, and
// the after-ticket step, which hands over to BIDMENU (or asks once for
// another copy).
struct RecordingSteps : JobTicketSteps {
  void PrintTicket(JobRun& run, int part) override {
    tickets.push_back(part);
    if (duringTicket) duringTicket(run);
  }
  void AfterLastPart(JobRun& run, bool saveFirst) override {
    afterLastPart.push_back(saveFirst);
    if (anotherCopies-- > 0) return;
    ChainToProgram(run.session(), "BIDMENU");
  }
  std::vector<int> tickets;
  std::vector<bool> afterLastPart;
  int anotherCopies = 0;
  std::function<void(JobRun&)> duringTicket;
};

class JobProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BinderyRateRow op{"FOLD", 0, 8, 5, 100, 0, 0, 1, {}, 10, 5, 0};
    op.costTable[0] = {0, 500, 0.01f, 1000, 0};
    Write("BINDERY.EST", testing::BinderyRateFileBytes({op}));
    Write("CAMERA.EST", {});
    t.block().SetText(slot::kPassFileName, "PASSB.EST");
    w.Single(pos::kOutFactors + 4, 10).Single(pos::kOutFactors + 24, 1.5f);
    w.Single(596, 10).Single(612, 3).Single(628, 2).Single(644, 10).Single(660, 10).Single(676, 10);
    w.Single(pos::kJobNumber, 24101).Text(pos::kPurchaseOrderNumber, "PO-778");
    w.Single(pos::kSaveWithoutTicket, 1);
    for (int p = 1; p <= 3; ++p) {
      const auto i = static_cast<std::size_t>(p);
      w.PartSingle(pos::kPartQuantity, p, 1000).PartSingle(pos::kQuantityRatio, p, 1);
      w.Text(pos::kDueDate + 4 * i, "04-0" + std::to_string(p) + "-24");
      w.Double(pos::kDepositPaid + 8 * i, 10.0 * p);
      w.Text(pos::kPriceType + 4 * i, "C");
    }
  }

  void Write(std::string_view name, const ByteFile& bytes) {
    testing::WriteByteFile(t.dir() / std::string(name), bytes);
  }
  ByteFile Pass() { return testing::ReadFileBytes(t.dir() / "PASSB.EST"); }
  testing::TestSession::Outcome Run() {
    return t.Run([this](Session& s) { RunJob(s, steps); });
  }
  std::string Row(int row) {
    std::string r = t.screen().RowBytes(row);
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }

  testing::TestSession t;
  testing::JobBlockWriter w{t.block()};
  RecordingSteps steps;
};

// What the write-back leaves in part p, costed at `ratio`, with `price`.
void ExpectWrittenBack(ByteFile& pass, int p, float ratio, double price, bool costed) {
  Put(pass, At(p, 1, 32), F32(24101));
  Put(pass, At(p, 1, 40), Txt(kToday, 8));
  Put(pass, At(p, 1, 48), Txt("04-0" + std::to_string(p) + "-24", 8));
  Put(pass, At(p, 1, 89), F32(1000 * ratio));
  Put(pass, At(p, 1, 117), F32(45));
  Put(pass, At(p, 1, 165), F64(price));
  Put(pass, At(p, 1, 181), I16(0));
  Put(pass, At(p, 1, 183), F64(10.0 * p));
  Put(pass, At(p, 1, 218), I16(static_cast<std::int16_t>(p)));
  Put(pass, At(p, 4, 8), F32(1000 * ratio));  // the slot's quantity, scaled
  Put(pass, At(p, 6, 48), Txt("ACME PRINT BUYERS", 25));
  Put(pass, At(p, 6, 73), Txt("1 MAIN ST", 25));
  Put(pass, At(p, 6, 98), Txt("SPRINGFIELD IL 62701", 34));
  Put(pass, At(p, 6, 132), Txt("ANN BUYER", 20));
  Put(pass, At(p, 6, 160), Txt("PO-778", 10));
  Put(pass, At(p, 7, 2), F32(100 * ratio));  // "Y" scales, "N" does not
  Put(pass, At(p, 7, 6), F32(0));
  Put(pass, At(p, 7, 36), F32(0));
  // Hours in hundredths: typesetting (slot 1) 1.50 + 1.50, bindery slot 1
  // (slot 14) 2 x ratio hours, three quarters straight time.
  Put(pass, At(p, 11, 0), Fill(220, 0));
  Put(pass, At(p, 12, 0), Fill(212, 0));
  Put(pass, At(p, 12, 212), Fill(8, ' '));
  Put(pass, At(p, 13, 0), Fill(212, 0));
  Put(pass, At(p, 13, 212), Fill(8, ' '));
  if (!costed) return;
  const float hours = 2 * ratio;
  Put(pass, At(p, 11, 0), I16(150));
  Put(pass, At(p, 11, 2), I16(150));
  Put(pass, At(p, 11, 8 * 13), I16(static_cast<std::int16_t>(75 * hours)));
  Put(pass, At(p, 11, 8 * 13 + 2), I16(static_cast<std::int16_t>(25 * hours)));
  Put(pass, At(p, 12, 8 * 13), F32(10 * ratio));
  Put(pass, At(p, 12, 200), F32(110 * ratio));  // "O"
  Put(pass, At(p, 12, 204), F32(50));           // "E"
  Put(pass, At(p, 13, 0), F32(63.53f));
  Put(pass, At(p, 13, 8 * 13), F32(21.25f * hours));
}

// Typesetting 63.53, "O" 110.00 x ratio, "E" 50.00, bindery 21.25 x hours.
double PriceAt(float ratio) { return 63.53 + 110.0 * ratio + 50.0 + 21.25 * 2 * ratio; }

TEST_F(JobProgram, TwoPartsWrittenBackAndSlotThreeUnchanged) {
  const Estimate e(2);
  Write("PASSB.EST", e.pass);
  w.PartSingle(pos::kQuantityRatio, 1, 2);
  w.PartSingle(pos::kPartQuantity, 2, 0);  // not costed: zero figures, price 0
  EXPECT_EQ(Run().program, "BIDMENU");

  ByteFile expected = e.pass;
  ExpectWrittenBack(expected, 1, 2, PriceAt(2), true);
  ExpectWrittenBack(expected, 2, 1, 0, false);
  EXPECT_EQ(Differences(Pass(), expected), "");

  EXPECT_EQ(steps.tickets, std::vector<int>{});  // saveWithoutTicket 1
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{true});
  SharedBlock& b = t.block();
  EXPECT_EQ(b.Bytes(pos::kPartQuantity + 4, 8), testing::Concat({F32(2000), F32(0)}));
  EXPECT_EQ(b.Bytes(pos::kQuantityRatio + 4, 8), testing::Concat({F32(1), F32(1)}));
  EXPECT_EQ(Row(10), std::string(24, ' ') + std::string(kCalculatingText));
  // An empty camera file costs nothing and says nothing.
  for (int row = 11; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
}

TEST_F(JobProgram, PartCountIsRecordOnesEvenWhenPartTwoSaysTwo) {
  Estimate e(3);
  Put(e.pass, At(2, 1, 191), I16(2));
  Write("PASSB.EST", e.pass);
  w.Single(pos::kSaveWithoutTicket, 0);
  EXPECT_EQ(Run().program, "BIDMENU");

  ByteFile expected = e.pass;
  for (int p = 1; p <= 3; ++p) ExpectWrittenBack(expected, p, 1, PriceAt(1), true);
  EXPECT_EQ(Differences(Pass(), expected), "");
  EXPECT_EQ(steps.tickets, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{false});
}

TEST_F(JobProgram, AnotherCopyRunsTheLoopAgainWithoutScalingTwice) {
  const Estimate e(1);
  Write("PASSB.EST", e.pass);
  w.PartSingle(pos::kQuantityRatio, 1, 2);
  steps.anotherCopies = 1;
  EXPECT_EQ(Run().program, "BIDMENU");
  // The second run costs the ticketed 2000 at ratio 1: the same figures.
  ByteFile expected = e.pass;
  ExpectWrittenBack(expected, 1, 2, PriceAt(2), true);
  EXPECT_EQ(Differences(Pass(), expected), "");
  EXPECT_EQ(steps.afterLastPart, (std::vector<bool>{true, true}));
  EXPECT_EQ(t.block().Bytes(pos::kPartQuantity + 4, 4), F32(2000));
}

TEST_F(JobProgram, HoursTooLargeForTheirFieldStopBeforeAnythingIsWritten) {
  // 200 000 pieces at 1000 an hour in two lots: 400 hours, all straight
  // time, 40000 hundredths.
  Estimate e(2);
  Put(e.pass, At(1, 4, 8), F32(200000));
  Put(e.pass, At(1, 4, 216), I16(0));
  Write("PASSB.EST", e.pass);
  t.console().Type("X");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(Row(12).substr(0, 18), " ERROR 6  IN LINE ");
  EXPECT_EQ(Row(12).substr(Row(12).size() - 8), " OF JOB1");
  EXPECT_EQ(Row(13), " PART 1 BINDERY SLOT 1: HOURS TOO LARGE TO STORE");
  EXPECT_EQ(Row(14), " Press Any to Exit");
  EXPECT_EQ(Pass(), e.pass);
}

TEST_F(JobProgram, ZeroPlateEfficiencyIsError11OnTheErrorScreen) {
  const testing::WholePartRates rows = testing::WholePartRateRows();
  testing::WriteRateFiles(t.dir(), rows);
  testing::PutJobRates(w, testing::JobRatesOf(rows));
  w.Single(720, 0);  // plateRates1 element 8
  ByteFile pass = testing::WholePartBlock();
  pass.resize(3 * 13 * 220, 0);
  Write("PASSB.EST", pass);
  t.console().Type("X");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(Row(12).substr(0, 19), " ERROR 11  IN LINE ");
  EXPECT_EQ(Row(12).substr(Row(12).size() - 8), " OF JOB1");
  EXPECT_EQ(Pass(), pass);
}

TEST(JobStart, TheRatesAreReadOnlyOnceTheFrameHasDeclaredTheExtension) {
  // A block as long as the prefix (no program filled the extension): JOB
  // declares its 1250 positions before it reads the rates from them, so it
  // runs instead of stopping on a slot outside the block.
  testing::TestSession t;
  testing::WriteByteFile(t.dir() / "PASSB.EST", Estimate(1).pass);
  t.block().SetText(slot::kPassFileName, "PASSB.EST");
  ASSERT_EQ(t.block().declaredLength(), kBlockPrefixLength);
  RecordingSteps steps;
  EXPECT_EQ(t.Run([&](Session& s) { RunJob(s, steps); }).program, "BIDMENU");
  EXPECT_EQ(t.block().declaredLength(), testing::kJobBlockLength);
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{false});
}

// The credit check: parts without typesetting price 202.50 each at ratio
// 1 (110.00 + 50.00 + 42.50), exact in binary, against a credit in
// hundredths and the last part's deposit as the pass file holds it.
class JobCredit : public JobProgram {
 protected:
  void SetUp() override {
    JobProgram::SetUp();
    w.Single(644, 0);  // typesetting kind 1 has no units per hour
    w.Single(pos::kSaveWithoutTicket, 0);
  }
  void WriteEstimate(std::int16_t parts, double creditHundredths, double deposit = 0) {
    Estimate e(parts);
    Put(e.pass, At(1, 6, 152), F64(creditHundredths));
    Put(e.pass, At(parts, 1, 183), F64(deposit));
    pass = e.pass;
    Write("PASSB.EST", pass);
  }
  ByteFile pass;
};

TEST_F(JobCredit, OverTheCreditTheScreenComesBeforeAnyTicket) {
  WriteEstimate(1, 20000);
  // Small letters (Caps Lock is on: they come from shifted keys) and any
  // other key ask again.
  t.console().Type("ca7");
  t.console().AddKey(kit::kEscKey);
  EXPECT_EQ(Run().program, "BIDMENU");
  testing::ExpectGolden("job_credit_exceeded.screen", t.screen().TextDump());
  EXPECT_EQ(steps.tickets, std::vector<int>{});
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{});
  EXPECT_EQ(Pass(), pass);  // nothing saved, the last part not written
}

TEST_F(JobCredit, RemainingExactlyZeroAsksNothing) {
  WriteEstimate(2, 40000, 5);  // 400.00 + 5.00 deposit - 2 x 202.50
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(steps.tickets, (std::vector<int>{1, 2}));
  EXPECT_EQ(Row(10), std::string(24, ' ') + std::string(kCalculatingText));
}

TEST_F(JobCredit, ContinueTicketsTheLastPart) {
  WriteEstimate(2, 40000, 4.99);
  t.console().Type("C");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(steps.tickets, (std::vector<int>{1, 2}));
  EXPECT_EQ(Row(10), "         CREDIT EXCEEDED.");
  EXPECT_EQ(Row(11), "   REMAINING CREDIT BEFORE THIS JOB=    $400.00");
  EXPECT_EQ(Row(13), "TOTAL DUE THIS JOB=    $400.01");
}

TEST_F(JobCredit, AnotherQuantityGoesThroughTheHubWithTheWrittenPartsAtRatioOne) {
  WriteEstimate(2, 10000);
  w.PartSingle(pos::kQuantityRatio, 1, 2).PartSingle(pos::kQuantityRatio, 2, 2);
  t.console().Type("A");
  EXPECT_EQ(Run().program, "HUBMENU");
  EXPECT_EQ(t.block().Text(slot::kNextProgram), "JOB");
  EXPECT_EQ(steps.tickets, std::vector<int>{1});
  // Part 1 is written back at 2000 and its ratio is 1 now; part 2, not
  // written, keeps its ratio for the next run.
  EXPECT_EQ(t.block().Bytes(pos::kQuantityRatio + 4, 8), testing::Concat({F32(1), F32(2)}));
  EXPECT_EQ(t.block().Bytes(pos::kPartQuantity + 4, 8), testing::Concat({F32(2000), F32(1000)}));
  const ByteFile now = Pass();
  EXPECT_EQ(ByteFile(now.begin() + At(1, 1, 89), now.begin() + At(1, 1, 93)), F32(2000));
  EXPECT_EQ(ByteFile(now.begin() + At(2, 1, 0), now.end()),
            ByteFile(pass.begin() + At(2, 1, 0), pass.end()));
}

TEST_F(JobCredit, EscapeLeavesForBidmenuWithoutTheLastTicket) {
  WriteEstimate(2, 10000);
  t.console().AddKey(kit::kEscKey);
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(steps.tickets, std::vector<int>{1});
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{});
}

TEST_F(JobCredit, ACreditThatIsNotANumberIsError6BeforeAnyComparison) {
  WriteEstimate(1, std::numeric_limits<double>::quiet_NaN());
  t.console().Type("X");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(Row(12).substr(0, 18), " ERROR 6  IN LINE ");
  EXPECT_EQ(steps.tickets, std::vector<int>{});
  EXPECT_EQ(Pass(), pass);
}

TEST(JobCreditFigures, RemainingAndTotalDue) {
  const CreditCheck c = FormCreditCheck(50000, {0, 202.5, 100, 0}, 2.5);
  EXPECT_EQ(c.available, 500.0);
  EXPECT_EQ(c.remaining, 200.0);
  EXPECT_EQ(c.totalDue, 300.0);
  EXPECT_RUN_ERROR(FormCreditCheck(0, {0, 1, std::numeric_limits<double>::infinity(), 0}, 0),
                   err::kOverflow);
  EXPECT_RUN_ERROR(FormCreditCheck(0, {0, 1, 0, 0}, std::nan("")), err::kOverflow);
}

// Another workstation and JOB's two held files.
class JobShare : public JobProgram {
 protected:
  void SetUp() override {
    JobProgram::SetUp();
    Write("PASSB.EST", Estimate(1).pass);
    Write("ITEM.INV", ByteFile(450, 0));
  }
  void ExpectLockedScreen() {
    EXPECT_EQ(Row(12).substr(0, 19), " ERROR 70  IN LINE ");
    EXPECT_EQ(Row(12).substr(Row(12).size() - 8), " OF JOB1");
    EXPECT_EQ(Row(13), "    Error attempting to open a LOCKED file");
    EXPECT_EQ(Row(14), " Press Any to Exit");
  }
};

TEST_F(JobShare, PassFileHeldElsewhereIsTheLockedScreenThenBidmenu) {
  const ByteFile before = Pass();
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t.dir() / "PASSB.EST",
                                  ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.ReadLine(), "held W");
  t.console().Type("X");
  EXPECT_EQ(Run().program, "BIDMENU");
  ExpectLockedScreen();
  EXPECT_EQ(Pass(), before);
}

TEST_F(JobShare, InventoryHeldElsewhereIsTheLockedScreenThenBidmenu) {
  testing::OtherWorkstation other(TORVANE_TEST_BIN_DIR, t.dir() / "ITEM.INV",
                                  ShareMode::kReadWriteDenyWrite);
  ASSERT_EQ(other.ReadLine(), "held W");
  t.console().Type("X");
  EXPECT_EQ(Run().program, "BIDMENU");
  ExpectLockedScreen();
}

TEST_F(JobShare, WhileJobRunsAWriterOfEitherFileIsRefused) {
  w.Single(pos::kSaveWithoutTicket, 0);
  std::vector<std::string> states;
  steps.duringTicket = [&](JobRun&) {
    for (const char* name : {"PASSB.EST", "ITEM.INV"}) {
      testing::OtherWorkstation writer(TORVANE_TEST_BIN_DIR, t.dir() / name,
                                       ShareMode::kReadWriteShared);
      states.push_back(writer.ReadLine());
    }
  };
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_EQ(states, (std::vector<std::string>{"refused 70", "refused 70"}));
}

TEST_F(JobShare, WithoutAnInventoryFileJobRunsAndCreatesNone) {
  std::filesystem::remove(t.dir() / "ITEM.INV");
  EXPECT_EQ(Run().program, "BIDMENU");
  EXPECT_FALSE(std::filesystem::exists(t.dir() / "ITEM.INV"));
  EXPECT_EQ(steps.afterLastPart, std::vector<bool>{true});
}

}  // namespace
}  // namespace torvane::documents
