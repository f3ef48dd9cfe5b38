/*
 * Drives a PrintChannel into a sink that records its bytes, and checks where lines break, how
 * columns are counted and what survives a failed write. The channel tracks the next column to
 * print, starting at 1, and delays the break of a full line until another character needs it.
 * Columns change only after a successful write, so a statement can be repeated after a printer
 * error.
 */
#include "runtime/print_channel.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_error.h"

namespace torvane {
namespace {

// Captures the bytes and can fail the k-th write with a printer error.
class CaptureSink : public PrintSink {
 public:
  void Write(std::string_view bytes) override {
    ++writes;
    // The count goes up before this test, and a failing write stores nothing, so a retry has a new
    // number and passes. The error carries an empty Location, so the statement's line that the
    // tests expect has to come from the channel.
    if (writes == failAt) throw RunError(failWith, Location{});
    text.append(bytes);
  }
  std::string text;
  int writes = 0;
  // Zero means no failure, since writes is at least 1 when compared.
  int failAt = 0;
  int failWith = err::kOutOfPaper;
};

TEST(PrintChannel, LineWidthBreaksBeforeTheColumnPastIt) {
  CaptureSink sink;
  PrintChannel channel(sink, kConsoleLineWidth, LineEnd::kLf);
  channel.Print(std::string(80, 'x'));
  // Column 81 of an 80-wide line means full but not yet broken; the y below brings the line feed
  // out.
  EXPECT_EQ(channel.column(), 81);
  EXPECT_EQ(sink.text, std::string(80, 'x'));
  channel.Print("y");
  channel.EndLine();
  EXPECT_EQ(sink.text, std::string(80, 'x') + "\ny\n");
}

TEST(PrintChannel, AFullLineEndedByTheProgramGetsNoEmptyLine) {
  CaptureSink sink;
  PrintChannel channel(sink, 10, LineEnd::kCrLf);
  channel.Print("1234567890");
  // The full line has no break pending in the output, so this writes its single CR LF.
  channel.EndLine();
  channel.Print("a");
  EXPECT_EQ(sink.text, "1234567890\r\na");
}

TEST(PrintChannel, ControlStringsCountAsColumns) {
  CaptureSink sink;
  PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
  channel.PrintControl(
      "\x1B"
      "E");
  // Escape and E occupy two of the 132 columns, which leaves room for 130 signs; the 131st goes to
  // the next line.
  channel.Print(std::string(131, '='));
  channel.EndLine();
  EXPECT_EQ(sink.text,
            "\x1B"
            "E" +
                std::string(130, '=') + "\r\n=\r\n");
}

TEST(PrintChannel, AControlStringIsNeverSplitByALineBreak) {
  CaptureSink sink;
  PrintChannel channel(sink, 10, LineEnd::kCrLf);
  channel.Print("123456789");
  // The nine digits leave column 10, and the five control bytes run on to column 15 unbroken. The
  // z then finds the line past its width and breaks it.
  channel.PrintControl("\x1B(s3B");
  EXPECT_EQ(channel.column(), 15);
  channel.Print("z");
  EXPECT_EQ(sink.text, "123456789\x1B(s3B\r\nz");
}

TEST(PrintChannel, ColumnMovesOnThisLineOrTheNext) {
  // A target left of the current column starts a new line first. With 50 characters printed the
  // next column is 51, so column 50 already lies behind. A target beyond the width wraps: 139 -
  // 132 is 7, hence six blanks.
  const struct {
    int printed;  // characters already on the line
    int column;
    std::string expected;
  } cases[] = {
      {52, 50, std::string(52, '-') + "\r\n" + std::string(49, ' ') + "#"},
      {10, 50, std::string(10, '-') + std::string(39, ' ') + "#"},
      {49, 50, std::string(49, '-') + "#"},  // already there: nothing added
      {50, 50, std::string(50, '-') + "\r\n" + std::string(49, ' ') + "#"},
      {0, 1, "#"},
      {0, 0, "#"},  // below 1 counts as column 1
      {3, 0, "---\r\n#"},
      {0, 139, std::string(6, ' ') + "#"},  // beyond the 132 width: column 7
  };
  for (const auto& c : cases) {
    CaptureSink sink;
    PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
    channel.Print(std::string(c.printed, '-'));
    channel.Column(c.column);
    channel.Print("#");
    EXPECT_EQ(sink.text, c.expected) << c.printed << " then column " << c.column;
  }
}

TEST(PrintChannel, ItemsLeaveTheLineOpenAndCarriageReturnResetsTheColumn) {
  CaptureSink sink;
  PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
  channel.Print("JOB: ");
  channel.Print(" 12 ");
  channel.Column(15);
  channel.Print("CUST");
  EXPECT_EQ(sink.text, "JOB:  12      CUST");
  channel.Print("\r");
  EXPECT_EQ(channel.column(), 1);
}

TEST(PrintChannel, WiderLinesAfterSetWidth) {
  CaptureSink sink;
  PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
  channel.SetWidth(kWideLineWidth);
  // 189 blanks and 21 nines fill 210 columns, so the last nine wraps.
  channel.Column(190);
  channel.Print(std::string(22, '9'));
  EXPECT_EQ(sink.text, std::string(189, ' ') + std::string(21, '9') + "\r\n9");
}

TEST(PrintChannel, APrinterErrorIsRaisedAtTheStatementAndTheRetryPrintsTheSameLine) {
  CaptureSink sink;
  PrintChannel channel(sink, kPrinterLineWidth, LineEnd::kCrLf);
  channel.Print("AB");
  // Write 1 was AB, so the blanks sent by Column are the write that fails. The column stays 3, and
  // the repeat sends the same seven blanks.
  sink.failAt = 2;
  EXPECT_RUN_ERROR(channel.Column(10), err::kOutOfPaper, __LINE__);
  EXPECT_EQ(channel.column(), 3);
  channel.Column(10);
  channel.Print("C");
  EXPECT_EQ(sink.text, "AB       C");

  // Counting from the writes so far makes the very next one fail, however many went before.
  sink.failAt = sink.writes + 1;
  sink.failWith = err::kDeviceUnavailable;
  EXPECT_RUN_ERROR(channel.EndLine(), err::kDeviceUnavailable, __LINE__);
  EXPECT_EQ(channel.column(), 11);
}

}  // namespace
}  // namespace torvane
