// The job ticket's line forms, page check, phone and job number, each as
// the bytes the printer gets.
#include "documents/programs/job_ticket_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "documents/programs/job_ticket.h"
#include "runtime/plain_number.h"
#include "runtime/print_channel.h"
#include "runtime/print_sink.h"
#include "shared/shared_block.h"

namespace torvane::documents {
namespace {

struct StringSink : PrintSink {
  void Write(std::string_view bytes) override { out.append(bytes); }
  std::string out;
};

class TicketLineForms : public ::testing::Test {
 protected:
  TicketLineForms() { block_.SetText(slot::kPageEject, "{FF}"); }

  TicketLines& Lines(bool hidesHours = false) {
    lines_ = std::make_unique<TicketLines>(channel_, block_, hidesHours, [this] {
      ++newPages_;
      lines_->SetCounter(4);
    });
    return *lines_;
  }

  StringSink sink_;
  PrintChannel channel_{sink_, INT_MAX, LineEnd::kCrLf};
  SharedBlock block_;
  std::unique_ptr<TicketLines> lines_;
  int newPages_ = 0;
};

// "    HOURS " + name + "....." and the figure from column 50, the blank
// rule from column 67.
std::string HoursLine(const std::string& name, const std::string& figure) {
  std::string line = "    HOURS " + name + ".....";
  line.resize(49, ' ');
  line += figure;
  line.resize(66, ' ');
  return line + "---------HRS\r\n";
}

TEST_F(TicketLineForms, HoursAsWholeHoursAndMinutes) {
  struct Case {
    double hours;
    const char* figure;
  };
  const std::vector<Case> cases = {
      {2.5, "  2 HRS 30 MINS"},
      {0, "  0 HRS  0 MINS"},
      {0.25, "  0 HRS 15 MINS"},
      {123.75, "123 HRS 45 MINS"},
      // The minutes are rounded in their picture, not carried.
      {1.999, "  1 HRS 60 MINS"},
      // Too wide for the picture: in full after a "%".
      {1234.5, "%1234 HRS 30 MINS"},
  };
  for (const Case& c : cases) {
    sink_.out.clear();
    Lines().Hours("PRESS", c.hours);
    EXPECT_EQ(sink_.out, HoursLine("PRESS", c.figure)) << c.hours;
  }
}

TEST_F(TicketLineForms, HiddenHoursLeaveTheNameAndTheBlankRule) {
  Lines(true).Hours("STRIPPING", 2.5);
  EXPECT_EQ(sink_.out, HoursLine("STRIPPING", ""));
}

TEST_F(TicketLineForms, QuantityAndValueLinesContinueTheirLine) {
  TicketLines& lines = Lines();
  lines.Column(10);
  lines.Text("NUMBER SIZE CHANGES....");
  lines.Quantity(1234.5);
  lines.Column(10);
  lines.Text("BLACK INK - LBS. USED.......");
  lines.Value(0.125);
  lines.Quantity(12345678);
  EXPECT_EQ(sink_.out,
            "         NUMBER SIZE CHANGES....                    1235          ---------\r\n"
            "         BLACK INK - LBS. USED.......              0.13           ---------\r\n"
            "                                                 %12345678        ---------\r\n");
  EXPECT_EQ(lines.counter(), 3);
}

TEST_F(TicketLineForms, ColumnHeadingCountsOne) {
  TicketLines& lines = Lines();
  lines.SetCounter(10);
  lines.ColumnHeading();
  EXPECT_EQ(sink_.out,
            "                                                    ESTIMATED        ACTUAL\r\n"
            "                                                    ---------        ------\r\n");
  EXPECT_EQ(lines.counter(), 11);
}

// Above 50 counted lines the check ejects the page and starts the next;
// the column heading checks before it prints, the other forms after.
TEST_F(TicketLineForms, PageCheckAboveFiftyLines) {
  TicketLines& lines = Lines();
  lines.SetCounter(49);
  lines.Quantity(1);
  EXPECT_EQ(newPages_, 0);  // 50 is not above 50
  lines.Value(1);
  EXPECT_EQ(newPages_, 1);
  EXPECT_EQ(sink_.out.substr(sink_.out.size() - 6), "{FF}\r\n");
  EXPECT_EQ(lines.counter(), 4);

  sink_.out.clear();
  lines.SetCounter(51);
  lines.ColumnHeading();
  EXPECT_EQ(newPages_, 2);
  EXPECT_EQ(sink_.out.substr(0, 6), "{FF}\r\n");
  EXPECT_EQ(lines.counter(), 5);
}

TEST(TicketPhone, AsTheTicketShowsIt) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"5551234", "555-1234"},
      {"5551234567", "555-123-4567"},
      {"555-1234", "555-1234"},
      {"(555) 123-4567", "(55-555)"},  // cut at the first blank
      {"", "-"},
      {"          ", "-"},
      {"5551234   EXT 12", "555-1234"},
      {"12345678", "123-456-5678"},  // longer than 7: 3, 4 to 6, the last 4
      {"12", "12-12"},
  };
  for (const Case& c : cases) EXPECT_EQ(TicketPhone(c.stored), c.shown) << c.stored;
}

TEST(TicketJobNumber, PartsAddTenthsAsTheSingleStoresThem) {
  EXPECT_EQ(PlainSingle(TicketJobNumber(1234, 1)), " 1234 ");
  EXPECT_EQ(PlainSingle(TicketJobNumber(1234, 2)), " 1234.1 ");
  EXPECT_EQ(PlainSingle(TicketJobNumber(1234, 3)), " 1234.2 ");
  // Seven digits leave no place for the part's tenth.
  EXPECT_EQ(PlainSingle(TicketJobNumber(1234567, 2)), " 1234567 ");
}

}  // namespace
}  // namespace torvane::documents
