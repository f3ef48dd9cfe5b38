// The regular variance report by cost centre over 2,000 listed parts to a
// captured printer, against reading the same records of the job file alone
// in the same run.  Counters: the time of each and their ratio, what the
// figures, the selection and the printing cost beyond the reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "costing/devrpt_extension.h"
#include "costing/devrpt_job_part.h"
#include "costing/variance_report.h"
#include "documents/archive_file.h"
#include "estimating/part_block.h"
#include "kit/headless.h"
#include "platform/printer_capture.h"
#include "platform/record_file.h"
#include "shared/printer_retry.h"
#include "shared/session.h"

namespace fs = std::filesystem;
using namespace torvane;
using namespace torvane::costing::devrpt;

namespace {

// Sizes the job file, the list in the block and the check on the last part together. The highest
// record number, 1 + 13 * 2000 = 26001, is small enough for a float32 to hold exactly.
constexpr int kParts = 2000;

// Part n (from 0): one job per part, hours on typesetting, a press and a
// bindery operation, paper and outside work, so every part prints lines.
estimating::EstimatePartBlock PartOf(int n) {
  // Each record is taken out as a copy, changed and put back, so a change reaches the block only
  // through its Set.
  estimating::EstimatePartBlock block = estimating::CreateEstimatePartBlock("03-01-24", 1);
  auto h = block.Get<estimating::PartHeaderRecord>();
  h.status = "C";
  h.jobNumber = static_cast<float>(10000 + n);
  h.customerName = "BENCH CUSTOMER " + std::to_string(n);
  // Presses cycle through 1 to 10 and bindery operations through 1 to 24; part 1999 gets press 10
  // and operation 8.
  h.pressNumber1 = static_cast<std::int16_t>(n % 10 + 1);
  h.billedAmount = 500 + n % 97;
  h.estimatedPrice = 480;
  block.Set(h);
  auto a = block.Get<estimating::BinderyRecordA>();
  a.slots[0].binderyOperation = static_cast<std::int16_t>(n % 24 + 1);
  block.Set(a);
  auto hours = block.Get<estimating::HoursRecord>();
  // The third figure runs from 140 to 169 beside a fixed 150, so parts differ in both directions.
  // Slot 11 (280 to 329 beside 300) and the paper (115 to 134 beside 120) do the same.
  hours.slots[0] = {150, 0, static_cast<std::int16_t>(140 + n % 30), 0};
  hours.slots[11] = {300, 20, static_cast<std::int16_t>(280 + n % 50), 10};
  hours.slots[13] = {75, 0, 90, 0};
  block.Set(hours);
  auto materials = block.Get<estimating::MaterialsRecord>();
  materials.slots[11] = {120, static_cast<float>(115 + n % 20)};
  block.Set(materials);
  return block;
}

// Owns a scratch folder with the job file for as long as it lives; both timings read that one
// file.
struct Shop {
  fs::path dir;
  Settings settings;

  Shop() {
    std::string templ = (fs::temp_directory_path() / "devrpt-bench-XXXXXX").string();
    // mkdtemp writes the final name into templ itself, so dir can be taken from it only
    // afterwards.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = templ;
    RecordFile file = RecordFile::Open(dir / "JBFILE.EST", 220, ShareMode::kReadWriteDenyWrite,
                                       IfMissing::kCreate);
    documents::ArchiveRecord header = documents::NewArchiveHeader(documents::kJobFile);
    layout::PutFloat32(header, documents::archive_header_fields::kLastRecordInUse,
                       static_cast<float>(1 + 13 * kParts));
    file.Write(1, header);
    for (int n = 0; n < kParts; ++n) {
      const estimating::EstimatePartBlock block = PartOf(n);
      // Record 1 is the header, so part n starts at 2 + 13 * n: part 0 fills records 2 to 14, and
      // part 1999 ends at 26001, the number stored in the header.
      for (int k = 1; k <= 13; ++k) file.Write(2 + 13 * n + k - 1, block.RecordBytes(k));
    }
    settings.today = "2024-03-15";
    settings.pauseScale = 0;
    settings.drives['C'] = dir;
  }
  ~Shop() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Hands back the session and, through `printer`, a pointer to the capture port the session owns;
  // the pointer is good only while the session lives.
  std::unique_ptr<Session> MakeSession(CapturePrinter*& printer) const {
    SharedBlock block;
    block.Declare(kDeviationReportLength);
    block.SetText(slot::kScreenTitle, "BENCH PRINTING CO");
    for (int c = 1; c <= kCentres; ++c) {
      block.SetText(extension::kCostCentreName, "CENTRE " + std::to_string(c), c);
      block.SetFloat32(extension::kLabourRate, 10.0f + c, c);
      // Every fifth centre gets an equipment rate of 0: centre 5 has labour 15 and equipment 0,
      // centre 6 has 16 and 1.
      block.SetFloat32(extension::kEquipmentRate, static_cast<float>(c % 5), c);
      block.SetFloat32(extension::kOverheadFactor, 1.2f, c);
    }
    // Lists each part by its first record, counting from 1: entry 1 is record 2, entry 2 is record
    // 15, entry 2000 is record 25989. This must match the layout the constructor writes.
    for (int j = 1; j <= kParts; ++j)
      block.SetFloat32(extension::kJobPartList, static_cast<float>(2 + 13 * (j - 1)), j);
    block.SetFloat32(extension::kJobPartCount, kParts);
    auto port = std::make_unique<CapturePrinter>();
    // Taken before the port is moved into the session, after which `port` is empty.
    printer = port.get();
    return std::make_unique<Session>(
        std::move(block), settings, [] { return std::make_unique<kit::HeadlessConsole>(); },
        std::move(port), std::make_unique<bench::AnyProgram>());
  }
};

// Times the printing alone: the session, the open file and the printer objects are ready before
// the clock starts.
double ReportSeconds(const Shop& shop) {
  CapturePrinter* printer = nullptr;
  const auto session = shop.MakeSession(printer);
  const RecordFile jobFile =
      RecordFile::Open(shop.dir / "JBFILE.EST", 220, ShareMode::kReadDenyWrite, IfMissing::kFail);
  ReportOutput output(*session, session->kit(), ReportVariant{});
  PrinterRetry retry(*session, PrinterPromptVariantOf("DEVRPT1"));
  ReportPrinter out(output, retry);
  VarianceSettings settings;
  settings.reportKind = 2;
  int width = kNoLineBreak;
  ReportContext context{*session, jobFile, settings, output, retry, out, width, 8.5f};
  const auto start = std::chrono::steady_clock::now();
  PrintRegularVarianceReport(context);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Runs after the clock has stopped. A report that broke off early throws here instead of
  // counting as a fast one; the name looked for ends in 1999, which no other part's does.
  if (printer->printouts().size() != 1 ||
      printer->printouts()[0].find("BENCH CUSTOMER " + std::to_string(kParts - 1)) ==
          std::string::npos)
    throw std::runtime_error("the report does not hold the last part");
  return seconds;
}

// The baseline opens the file before its clock starts too, so neither time includes the open.
double ReadSeconds(const Shop& shop) {
  const RecordFile jobFile =
      RecordFile::Open(shop.dir / "JBFILE.EST", 220, ShareMode::kReadDenyWrite, IfMissing::kFail);
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (int j = 1; j <= kParts; ++j) {
    const auto block = ReadJobPartBlock(jobFile, 2 + 13 * (j - 1));
    sum += block.Get<estimating::PartHeaderRecord>().jobNumber;
  }
  // Keeps the sum in use, so the compiler cannot drop the work that leads to it.
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The shop is built once, before the measured loop, so writing its 26001 records counts in neither
// time.
void BM_RegularReportVersusReadingItsRecords(benchmark::State& state) {
  const Shop shop;
  bench::ReportRatio(
      state, "report", [&] { return ReportSeconds(shop); }, "read",
      [&] { return ReadSeconds(shop); });
}
BENCHMARK(BM_RegularReportVersusReadingItsRecords)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
