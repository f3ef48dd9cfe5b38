// The job ticket on the demo shop's road: the sample booklet loaded into
// the pass file, JOB's extension filled by the dispatcher's step with every
// value kept, the ticket switches set in the block, then JOB prices both
// parts and prints their tickets.  The printouts are compared byte for
// byte (page ejects shown as "{FF}").
#include "documents/programs/job_ticket.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "documents/job_ticket_parameters.h"
#include "documents/programs/job.h"
#include "kit/keyboard.h"
#include "runtime/text.h"
#include "standins/demo_data.h"
#include "standins/hub_job.h"
#include "standins/kavmenu.h"
#include "support/file_bytes.h"
#include "support/golden.h"
#include "support/session.h"

namespace fs = std::filesystem;

namespace torvane::documents {
namespace {

namespace jp = jobparams;
using testing::TestSession;

// Every field of the dispatcher's parameter screen kept, then "Y".
constexpr int kParameterFields = 13;

class DemoTickets : public ::testing::Test {
 protected:
  DemoTickets() : shop_(fs::temp_directory_path() / ("ticket-demo-" + std::to_string(::getpid()))) {
    FreshShop();
  }
  // The demo shop as it is made, its job counter included.
  void FreshShop() {
    t_.reset();
    fs::remove_all(shop_);
    standins::demo::WriteDemoShop(shop_, Date{2024, 3, 15});
  }
  ~DemoTickets() override {
    t_.reset();
    fs::remove_all(shop_);
  }

  // The session over the demo shop with the booklet in the pass file and
  // JOB's extension as the dispatcher leaves it.
  TestSession& Start(bool failingPrinter = false) {
    const fs::path shop = shop_;
    TestSession::Options o;
    o.markerPrinterStrings = true;
    o.failingPrinter = failingPrinter;
    o.prepare = [shop](Settings& s) {
      s.drives['C'] = shop.string();
      s.dataPath = "C:\\DATA\\";
      s.jobPath = "C:\\DATA\\";
      s.companyName = std::string(standins::demo::kCompanyName);
    };
    t_ = std::make_unique<TestSession>(o);
    t_->Run([](Session& s) { ASSERT_TRUE(standins::LoadSampleJob(s)); });
    // As the calculation program names it before it hands over for JOB.
    t_->block().SetText(slot::kPassFileName, "PASSB.EST");
    for (int i = 0; i < kParameterFields; ++i) t_->console().AddKey(kit::kEnterKey);
    t_->console().Type("Y");
    EXPECT_TRUE(t_->Run(standins::PrepareJobTicket).returned);
    return *t_;
  }

  void Set(const layout::Field& f, float value, std::size_t index = 0) {
    t_->block().SetFloat32(f, value, index);
  }

  // JOB from its start to ESC at the after-ticket menu, which leaves for
  // BIDMENU.
  TestSession::Outcome RunJob() {
    t_->console().AddKey(kit::kEscKey);
    return t_->Run([](Session& s) { documents::RunJob(s); });
  }

  // The printouts of the run, one after the other as the printer got them.
  std::string Printed() const {
    std::string all;
    for (const std::string& p : t_->printouts()) all += p;
    return all;
  }

  // Runs JOB and compares both tickets with golden file `name`.
  void ExpectTickets(const std::string& name) {
    ASSERT_EQ(RunJob().program, "BIDMENU");
    ASSERT_EQ(t_->printouts().size(), 2u);
    testing::ExpectGolden(name, Printed());
  }

  // Writes `bytes` at byte `offset` of record `record` of the demo file
  // `name` (records of `length` bytes), at this test's own offsets.
  void Patch(const std::string& name, std::size_t length, int record, std::size_t offset,
             const std::string& bytes) {
    std::fstream f(shop_ / "DATA" / name, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.good()) << name;
    f.seekp(static_cast<std::streamoff>((record - 1) * length + offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good()) << name;
  }
  // Record k of part p of the pass file.
  void PatchPart(int part, int k, std::size_t offset, const std::string& bytes) {
    Patch("PASSB.EST", 220, (part - 1) * 13 + k, offset, bytes);
  }
  static std::string I16(std::int16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
  }

  fs::path shop_;
  std::unique_ptr<TestSession> t_;
};

// The lines of a printout, without their CR LF.
std::vector<std::string> Lines(const std::string& printout) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t end; (end = printout.find("\r\n", at)) != std::string::npos; at = end + 2) {
    out.push_back(printout.substr(at, end - at));
  }
  return out;
}

TEST_F(DemoTickets, BothOmitSwitchesOffPrintEveryNamedCentre) {
  Start();
  ExpectTickets("job_ticket_demo.prn");
  // Part 2's first page follows part 1's last.
  const std::string& part2 = t_->printouts()[1];
  EXPECT_EQ(part2.substr(0, 15), "JOB #:  24101.1") << part2.substr(0, 80);
}

// "ANOTHER COPY OF JOB TICKET" at the menu prints both tickets again from
// page 1.
TEST_F(DemoTickets, AnotherCopyStartsAgainAtPageOne) {
  Start();
  t_->console().Type("1\r");
  ASSERT_EQ(RunJob().program, "BIDMENU");
  const std::vector<std::string>& p = t_->printouts();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[2], p[0]);
  EXPECT_EQ(p[3], p[1]);
}

TEST_F(DemoTickets, OmittingZeroLines) {
  Start();
  Set(jp::kTicketOmitsZeroLines, 1);
  ExpectTickets("job_ticket_demo_omit_zero_lines.prn");
}

TEST_F(DemoTickets, OmittingEmptySections) {
  Start();
  Set(jp::kTicketOmitsEmptySections, 1);
  ExpectTickets("job_ticket_demo_omit_empty_sections.prn");
}

TEST_F(DemoTickets, HidingTheHours) {
  Start();
  Set(jp::kTicketHidesHours, 1);
  ExpectTickets("job_ticket_demo_hides_hours.prn");
}

// Ten comment lines push part 1's first page over: the later pages repeat
// the whole heading, comments included, or only its four lines.
TEST_F(DemoTickets, TenCommentLinesCrossAPage) {
  struct Case {
    float shortHeading;
    const char* golden;
  };
  for (const Case& c :
       {Case{0, "job_ticket_comments.prn"}, Case{1, "job_ticket_comments_short_heading.prn"}}) {
    SCOPED_TRACE(c.golden);
    FreshShop();
    Start();
    Set(jp::kTicketCommentFlag, 1, 1);
    Set(jp::kTicketShortRepeatHeader, c.shortHeading);
    for (int k = 1; k <= 10; ++k) {
      t_->block().SetText(jp::kTicketComments,
                          "COMMENT LINE " + std::to_string(k) + std::string(70, '.'),
                          CommentIndex(1, k));
    }
    ExpectTickets(c.golden);
  }
}

// Part 1 computed: every ticket shows the discount.
TEST_F(DemoTickets, PriceLineOfAComputedJob) {
  Start();
  Set(jp::kTicketShowsPrice, 1);
  t_->block().SetInt16(jp::kDiscountPercent, 5, 2);
  t_->block().SetDouble(jp::kDepositPaid, 125.5, 1);
  ExpectTickets("job_ticket_price_computed.prn");
}

// Part 1 at a fixed price: its amount and unit; part 2, computed, shows
// the fixed form too, as part 1's type decides.
TEST_F(DemoTickets, PriceLineOfAFixedPriceJob) {
  Start();
  Set(jp::kTicketShowsPrice, 1);
  t_->block().SetText(jp::kPriceType, "F", 1);
  t_->block().SetDouble(jp::kFixedPriceQuantity, 1000, 1);
  t_->block().SetDouble(jp::kFixedPriceAmount, 62.125, 1);
  t_->block().SetText(jp::kFixedUnit, "M", 1);
  ExpectTickets("job_ticket_price_fixed.prn");
  EXPECT_NE(t_->printouts()[0].find("PRICE THIS PART:     $310.63"), std::string::npos);
}

// The cover with work in every section: masks and stripping, step and
// repeat, a run code, varnish and driers, added downtime, two forms,
// signatures, and camera sizes with lengths.
TEST_F(DemoTickets, EverySectionOfTheCover) {
  // CAMERA.EST record 3 (the halftones): lengths for size 1.
  for (int k = 7; k <= 12; ++k) {
    Patch("CAMERA.EST", 300, 3, 92 + 2 * static_cast<std::size_t>(k - 1), I16(125));
  }
  // The pass file as the entry screens would have left it.
  Start();
  PatchPart(1, 1, 99, I16(12) + I16(2) + I16(3) + I16(4));  // pages, forms, signatures
  PatchPart(1, 2, 214, "B1");                               // driers both, varnish side 1
  PatchPart(1, 3, 72, I16(2));                              // kind 1 on side 1
  PatchPart(1, 3, 82, I16(1));                              // kind 2 on side 2
  PatchPart(1, 3, 90, "2C");                                // run 1's run code
  PatchPart(1, 5, 216, I16(50));                            // run 1's added downtime
  PatchPart(1, 6, 0, I16(2));                               // mask 1 in size 1
  PatchPart(1, 6, 16, I16(1));                              // mask 2 in size 3
  PatchPart(1, 7, 210, I16(2) + I16(3) + I16(1) + I16(1));  // average, 3 steps, 1 + 1 plates
  ExpectTickets("job_ticket_every_section.prn");
}

// The calculation prices a code whose rate divides by 0 as no ink; the
// ticket prints that line as 0.00 and goes on.
TEST_F(DemoTickets, AnInkWithoutARatePrintsZero) {
  Start();
  PatchPart(1, 3, 90, "2C");          // run 1's run code
  Set(jp::kInkMileage, 0, 1);         // the black of "1D" and "1B"
  Set(jp::kInkRunCodeDivisor, 0, 2);  // the run code's digit
  ASSERT_EQ(RunJob().program, "BIDMENU");
  ASSERT_EQ(t_->printouts().size(), 2u);
  const std::vector<std::string> cover = Lines(t_->printouts()[0]);
  const auto has = [&](const std::string& line) {
    return std::find(cover.begin(), cover.end(), line) != cover.end();
  };
  // The text from column 10, the figure at 50, the actual rule at 67.
  const auto ink = [](const std::string& text, const std::string& figure) {
    return PadTo(PadTo(std::string(9, ' ') + text, 49) + figure, 66) + "---------";
  };
  EXPECT_TRUE(has(ink("BLACK INK - LBS. USED.......", "  0.00")));
  EXPECT_TRUE(has(ink("BLACK    INK - LBS. USED.......", "  0.00")));
  EXPECT_TRUE(has(ink("CYAN     INK - LBS. USED.......", "  1.54")));
  EXPECT_EQ(cover.back(), "{FF}");
}

// An operation of the camera file whose name is NUL bytes is no operation.
TEST_F(DemoTickets, ACameraOperationNamedByNulBytesIsNotPrinted) {
  Patch("CAMERA.EST", 300, 3, 0, std::string(15, '\0'));  // the halftones
  Start();
  ASSERT_EQ(RunJob().program, "BIDMENU");
  ASSERT_EQ(t_->printouts().size(), 2u);
  for (const std::string& p : t_->printouts()) {
    EXPECT_EQ(p.find('\0'), std::string::npos);
    EXPECT_EQ(p.find("HALFTONES"), std::string::npos);
    EXPECT_NE(p.find("LINE SHOTS"), std::string::npos);
    EXPECT_NE(p.find("SCANS"), std::string::npos);
  }
}

TEST_F(DemoTickets, ALetterheadWiderThanThePageStartsAtColumnOne) {
  Start();
  const std::string name(85, 'L');
  t_->block().SetText(jp::kLetterheadName, name);
  ASSERT_EQ(RunJob().program, "BIDMENU");
  ASSERT_FALSE(t_->printouts().empty());
  EXPECT_EQ(Lines(t_->printouts()[0]).at(2), name);
}

// A printer that fails at write k: the prompt at row 10, column 10; a key
// prints the failed item once more, so the tickets come out as they do
// without a failure.
TEST_F(DemoTickets, APrinterErrorRetriedPrintsEveryLineOnce) {
  const std::string expected = testing::ReadFileText(testing::GoldenPath("job_ticket_demo.prn"));
  ASSERT_FALSE(expected.empty());
  for (const int k : {1, 2, 57, 600}) {
    SCOPED_TRACE("write " + std::to_string(k));
    FreshShop();
    Start(true);
    t_->printer().FailAtWrite(k, 27);
    t_->console().Type("X");
    ASSERT_EQ(RunJob().program, "BIDMENU");
    EXPECT_EQ(Printed(), expected);
  }
}

TEST_F(DemoTickets, EAtThePrinterPromptLeavesForBidmenuWithNothingHandedOver) {
  Start(true);
  t_->printer().FailAtWrite(40, 25);
  t_->console().Type("E");
  const TestSession::Outcome out = t_->Run([](Session& s) { documents::RunJob(s); });
  EXPECT_EQ(out.program, "BIDMENU");
  const std::string row = t_->screen().RowBytes(10);
  EXPECT_EQ(row.substr(9),
            "PRINTER ERROR. CORRECT, Press Any Key to Continue, <E>XIT Job" + std::string(10, ' '));
  EXPECT_TRUE(t_->printouts().empty());
  EXPECT_EQ(t_->printer().open(), 0);
}

}  // namespace
}  // namespace torvane::documents
