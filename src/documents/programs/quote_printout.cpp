// Until the quote's printout is built, QUOTE's executable offers the output
// choice, so that ESC there leaves for BIDMENU as it will, and prints
// nothing on the channel beyond what opening it sends.
#include <memory>

#include "documents/programs/quote.h"
#include "shared/chain.h"
#include "shared/printer_retry.h"
#include "shared/report_output.h"

namespace torvane::documents {

namespace {

class OutputChoiceOnly : public QuotePrintout {
 public:
  explicit OutputChoiceOnly(Session& session)
      : session_(session),
        report_(session, session.kit(), kQuoteReport),
        retry_(session, PrinterPromptVariantOf(kQuoteProgram)) {
    retry_.SetAbandonPrintout([this] { report_.AbandonChannel(); });
  }

  bool Start(QuoteRun&) override {
    int status = 0;
    int width = 0;
    report_.ChooseReportOutput(status, device_, width);
    if (status == 2) ChainToProgram(session_, "BIDMENU");
    return true;
  }
  bool Part(QuoteRun&, int) override { return true; }
  void Finish(QuoteRun&) override {
    WithPrinterRetry(retry_, [&] { report_.CloseChannel(); });
  }
  const std::string& Device() const override { return device_; }

 private:
  Session& session_;
  ReportOutput report_;
  PrinterRetry retry_;
  std::string device_;
};

}  // namespace

std::unique_ptr<QuotePrintout> MakeQuotePrintout(Session& session) {
  return std::make_unique<OutputChoiceOnly>(session);
}

}  // namespace torvane::documents
