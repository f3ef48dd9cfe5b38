// The job ticket against the print channel alone, as a ratio measured in
// the same run: JOB prints the demo booklet's two tickets to a capturing
// printer (the time of the two ticket steps only, not the costing), and
// the same number of lines, the tickets' own, is formatted through a
// print channel on the same kind of printout.
#include "documents/programs/job_ticket.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_shop.h"
#include "documents/programs/job.h"
#include "platform/path_resolver.h"
#include "platform/printer_capture.h"
#include "runtime/print_channel.h"
#include "runtime/print_sink.h"
#include "shared/chain.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

using Clock = std::chrono::steady_clock;

// The ticket step timed; the after-ticket step hands over to BIDMENU.
struct TimedTickets : documents::JobTicketSteps {
  void PrintTicket(documents::JobRun& run, int part) override {
    const auto start = Clock::now();
    documents::PrintJobTicket(run, part);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  void AfterLastPart(documents::JobRun& run, bool) override {
    ChainToProgram(run.session(), "BIDMENU");
  }
  double seconds = 0;
};

std::vector<std::string> LinesOf(const std::vector<std::string>& printouts) {
  std::vector<std::string> lines;
  for (const std::string& p : printouts) {
    std::size_t at = 0;
    for (std::size_t end; (end = p.find("\r\n", at)) != std::string::npos; at = end + 2) {
      lines.push_back(p.substr(at, end - at));
    }
  }
  return lines;
}

void BM_JobTicketsVersusTheChannelAlone(benchmark::State& state) {
  const bench::DemoShop shop("ticket-bench");
  const PathResolver resolver = shop.resolver();
  // The write-back changes the pass file: each run starts from the
  // estimate as the entry screens left it.
  const fs::path pass = resolver.Resolve(shop.settings.dataPath + "PASSB.EST");
  const fs::path saved = shop.root / "PASSB.SAVED";
  fs::copy_file(pass, saved);

  std::vector<std::string> lines;
  std::size_t bytes = 0;
  bench::ReportRatio(
      state, "tickets",
      [&] {
        fs::copy_file(saved, pass, fs::copy_options::overwrite_existing);
        SharedBlock block = shop.Prefix();
        shop.FillJobBlock(block, true);
        auto printer = std::make_unique<CapturePrinter>();
        const CapturePrinter& captured = *printer;
        const auto session = shop.MakeSession(std::move(block), std::move(printer));
        TimedTickets steps;
        try {
          documents::RunJob(*session, steps);
        } catch (const ProgramEnd& end) {
          if (end.program != "BIDMENU") throw std::runtime_error("JOB ended at " + end.program);
        }
        if (captured.printouts().size() != 2) throw std::runtime_error("not two tickets");
        lines = LinesOf(captured.printouts());
        bytes = captured.printouts()[0].size() + captured.printouts()[1].size();
        return steps.seconds;
      },
      "channel",
      [&] {
        CapturePrinter printer;
        const auto start = Clock::now();
        std::unique_ptr<PrinterSink> printout = printer.Open();
        WriterSink<PrinterSink> sink(*printout);
        PrintChannel channel(sink, INT_MAX, LineEnd::kCrLf);
        for (const std::string& line : lines) {
          channel.Print(line);
          channel.EndLine();
        }
        printout->Close();
        return std::chrono::duration<double>(Clock::now() - start).count();
      });
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JobTicketsVersusTheChannelAlone)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
