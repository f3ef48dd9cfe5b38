// The test printer other tests drive printer errors with.
#include "platform/printer_capture.h"

#include <gtest/gtest.h>

#include "support/run_error.h"

namespace torvane {
namespace {

int NumberOf(const std::function<void()>& f) { return testing::RunErrorNumber(f); }

TEST(CapturePrinter, FailsAtTheKthWriteOnceAndKeepsNoneOfItsBytes) {
  CapturePrinter printer;
  // Writes are counted from 1: the first passes, the second fails, and the retry passes because
  // the failure is used up.
  printer.FailAtWrite(2, err::kOutOfPaper);
  auto sink = printer.Open();
  sink->Write("\x1b@");
  EXPECT_EQ(NumberOf([&] { sink->Write("LINE 1\r\n"); }), err::kOutOfPaper);
  // Only the first write is pending; part of the failed line kept here would be printed twice
  // after the retry.
  EXPECT_EQ(printer.pending(), "\x1b@");
  sink->Write("LINE 1\r\n");  // the retry
  sink->Write("\x0c");
  sink->Close();
  ASSERT_EQ(printer.printouts().size(), 1u);
  EXPECT_EQ(printer.printouts()[0], "\x1b@LINE 1\r\n\x0c");
}

TEST(CapturePrinter, FailedCloseKeepsThePrintoutForOneDeliveryOnRetry) {
  CapturePrinter printer;
  // This failure also strikes once, so the Open below succeeds.
  printer.FailAtOpen(err::kDeviceUnavailable);
  EXPECT_EQ(NumberOf([&] { printer.Open(); }), err::kDeviceUnavailable);

  printer.FailAtClose(err::kDeviceTimeout);
  auto sink = printer.Open();
  sink->Write("PAGE");
  EXPECT_EQ(NumberOf([&] { sink->Close(); }), err::kDeviceTimeout);
  // The failed close hands nothing over but keeps the text: the second close delivers PAGE and the
  // third adds no copy.
  EXPECT_TRUE(printer.printouts().empty());
  sink->Close();
  sink->Close();
  EXPECT_EQ(printer.printouts(), std::vector<std::string>{"PAGE"});
  EXPECT_EQ(NumberOf([&] { sink->Write("more"); }), err::kBadFileMode);

  // Abandoned and unclosed printouts are never handed over.
  auto dropped = printer.Open();
  dropped->Write("half");
  dropped->Discard();
  { printer.Open()->Write("cut short"); }
  // Still only PAGE: neither the discarded printout nor the one whose sink was destroyed unclosed
  // was added.
  EXPECT_EQ(printer.printouts().size(), 1u);
  // The three are PAGE, half and cut short; the Open that failed is not counted.
  EXPECT_EQ(printer.opened(), 3);
  EXPECT_EQ(printer.open(), 0);
}

}  // namespace
}  // namespace torvane
