// The cost-centre schedule of every centre, one report a period over all 19
// periods, of a shop the size of the demo's with 2,000 scheduled parts, to a
// captured printer; against reading the same files alone (every record of
// the job file, the capacity file, DCDKEY.EST, DCDGANG.EST and each CC<n>.EST)
// in the same run.  Counters: the time of each and their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/archive_file.h"
#include "estimating/part_block.h"
#include "estimating/rate_files.h"
#include "kit/headless.h"
#include "platform/printer_capture.h"
#include "platform/record_codec.h"
#include "platform/record_file.h"
#include "schedule/schedule_extension.h"
#include "schedule/schedule_files.h"
#include "schedule/skedrpt.h"
#include "shared/chain.h"
#include "shared/session.h"

namespace fs = std::filesystem;
using namespace torvane;
using namespace torvane::schedule;

namespace {

// Sets the size of every file the shop writes: 2,000 parts take 26,000 job records, 2,000 keys and
// 6,000 centre entries. Job numbers run from 10000 to 11999.
constexpr int kParts = 2000;
// Goes into both the shop's settings and the session's shared block, so the two agree.
constexpr float kAccessValue = 4711;
constexpr int kCentresAPart = 3;
constexpr const char* kDates[] = {"",         "20240311", "20240312", "20240313", "20240314",
                                  "20240315", "20240316", "20240317", "20240318", "20240319",
                                  "20240320", "20240321", "20240322", "20240323", "20240324",
                                  "20240325", "20240402", "20240410", "20240511", "20240611"};

// Accepts whatever name it is asked for without looking at the disk. Path and name are joined as
// plain text, so the path must bring its own trailing slash, as the one set in ReportSeconds does.
class AnyProgram : public ProgramLocator {
 public:
  std::optional<fs::path> Find(const std::string& path, std::string_view name) const override {
    return fs::path(path + std::string(name));
  }
};

// Record numbers count from 1. The buffer starts as zeros, so bytes the codec does not fill are
// the same on each run.
template <typename R>
void WriteRecord(RecordFile& file, double n, const R& r) {
  std::vector<std::uint8_t> bytes(R::kLength, 0);
  codec::Encode(r, bytes);
  file.Write(n, bytes);
}

// Fills record 1 with zeros and puts the count at its start as a 32-bit float, which is exact for
// whole numbers up to 16,777,216.
void WriteCount(RecordFile& file, std::size_t length, double count) {
  std::vector<std::uint8_t> bytes(length, 0);
  layout::StoreFloat32(bytes, 0, static_cast<float>(count));
  file.Write(1, bytes);
}

RecordFile Create(const fs::path& path, std::size_t length) {
  return RecordFile::Open(path, length, ShareMode::kReadWriteDenyWrite, IfMissing::kCreate);
}

// A centre of each kind of part's work: a press, a bindery operation and
// one of the prepress centres.
std::array<int, kCentresAPart> CentresOf(int n) { return {12 + n % 10, 22 + n % 24, 1 + n % 3}; }

// Builds the data directory once and removes it at the end. The report runs and the baseline reads
// share these files, so both work on the same data.
struct Shop {
  fs::path dir;
  Settings settings;

  Shop() {
    std::string templ = (fs::temp_directory_path() / "skedrpt-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so templ holds the real directory name only after this
    // call.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = templ;
    WriteScheduleDate();
    WriteRateNames();
    WriteJobFileAndKeys();
    WriteCapacity();
    WriteCentreSchedules();
    settings.accessValue = kAccessValue;
    settings.today = "2024-03-15";
    settings.pauseScale = 0;
    // Drive C is the host's root because the session's paths are absolute host paths into dir.
    settings.drives['C'] = "/";
  }
  ~Shop() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void WriteScheduleDate() const {
    RecordFile f = Create(dir / "SCHDATE.EST", 8);
    WriteCount(f, 8, 1);
    WriteRecord(f, 2, ScheduleDateRecord{"20240311"});
  }

  // Names 6 camera operations, 10 presses and 24 bindery operations, number n in record n + 1.
  // That covers each press (n % 10 + 1) and bindery operation (n % 24 + 1) the parts use.
  void WriteRateNames() const {
    RecordFile camera = Create(dir / "CAMERA.EST", estimating::kCameraRateFile.recordLength);
    for (int op = 1; op <= 6; ++op) {
      estimating::CameraRateRecord r;
      r.operationName = "CAMERA " + std::to_string(op);
      WriteRecord(camera, op + 1, r);
    }
    RecordFile press = Create(dir / "PRESS.EST", estimating::kPressRateFile.recordLength);
    for (int n = 1; n <= 10; ++n) {
      estimating::PressRateRecord r;
      r.pressName = "PRESS " + std::to_string(n);
      WriteRecord(press, n + 1, r);
    }
    RecordFile bindery = Create(dir / "BINDERY.EST", estimating::kBinderyRateFile.recordLength);
    for (int op = 1; op <= 24; ++op) {
      estimating::BinderyRateRecord r;
      r.operationName = "BINDERY " + std::to_string(op);
      WriteRecord(bindery, op + 1, r);
    }
  }

  void WriteJobFileAndKeys() const {
    RecordFile jobs = Create(dir / "JBFILE.EST", 220);
    documents::ArchiveRecord header = documents::NewArchiveHeader(documents::kJobFile);
    // Last record in use: the header plus 13 for each part, 1 + 13 * 2000 = 26001.
    layout::PutFloat32(header, documents::archive_header_fields::kLastRecordInUse,
                       static_cast<float>(1 + 13 * kParts));
    jobs.Write(1, header);
    RecordFile keys = Create(dir / "DCDKEY.EST", JobKeyEntry::kLength);
    WriteCount(keys, JobKeyEntry::kLength, kParts + 1);
    for (int n = 0; n < kParts; ++n) {
      estimating::EstimatePartBlock block = estimating::CreateEstimatePartBlock("03-01-24", 1);
      // Get hands back a record to change here; the changes reach the block through the matching
      // Set.
      auto h = block.Get<estimating::PartHeaderRecord>();
      h.status = "S";
      h.jobNumber = static_cast<float>(10000 + n);
      h.customerCode = "CUST" + std::to_string(n % 50);
      h.customerName = "BENCH CUSTOMER " + std::to_string(n % 50);
      h.jobTitle = "BENCH JOB " + std::to_string(n);
      h.pressNumber1 = static_cast<std::int16_t>(n % 10 + 1);
      block.Set(h);
      auto a = block.Get<estimating::BinderyRecordA>();
      a.slots[0].binderyOperation = static_cast<std::int16_t>(n % 24 + 1);
      block.Set(a);
      auto hours = block.Get<estimating::HoursRecord>();
      hours.slots[0] = {150, 0, 20, 0};
      hours.slots[11] = {300, 20, 100, 10};
      hours.slots[13] = {75, 0, 0, 0};
      block.Set(hours);
      // Part 0 fills records 2 to 14, and part 1999 fills 25989 to 26001, which ends exactly at
      // the header's last record in use.
      const double r = 2 + 13 * n;
      for (int k = 1; k <= 13; ++k) jobs.Write(r + k - 1, block.RecordBytes(k));
      // The key is the job number with a 0 after it: part 0 has job 10000 and key "100000".
      // WriteCentreSchedules puts the same number in its entries, so the two formulas must stay in
      // step. All keys have six digits, so they rise in text order as well as in number.
      WriteRecord(keys, n + 2,
                  JobKeyEntry{static_cast<float>(r), std::to_string(10 * (10000 + n))});
    }
    RecordFile gangs = Create(dir / "DCDGANG.EST", GangRecord::kLength);
    // The count covers record 1 alone, as the shop has no gangs.
    WriteCount(gangs, GangRecord::kLength, 1);
  }

  void WriteCapacity() const {
    RecordFile f = Create(dir / "AV240311.EST", CapacityRecord::kLength);
    WriteCount(f, CapacityRecord::kLength, 0);
    for (int p = 1; p <= kPeriods; ++p) {
      for (int c = 1; c <= kCentres; ++c) {
        CapacityRecord r;
        r.periodDate = kDates[p];
        r.machineCount = 1;
        r.machineStraightAvailable = 8;
        r.machineOvertimeAvailable = 2;
        r.manStraightAvailable = 8;
        // Used hours run from 0 to 7, below the 8 available: centre 15 has 7 used, centre 16 has
        // none.
        r.machineStraightUsed = static_cast<float>(c % 8);
        WriteRecord(f, CapacityRecordNumber(p, c), r);
      }
    }
  }

  void WriteCentreSchedules() const {
    // One list per centre, indexed by its number, so list 0 stays empty.
    std::array<std::vector<CentreScheduleRecord>, kCentres + 1> entries;
    for (int n = 0; n < kParts; ++n) {
      // The three centres come from separate ranges, 12 to 21, 22 to 45 and 1 to 3, so a part is
      // not entered twice in one centre. Part 0 goes to 12, 22 and 1.
      for (const int c : CentresOf(n)) {
        CentreScheduleRecord e;
        // The remainder plus 1 keeps clear of the filler date at 0. Part 0 in centre 12 gets 1 +
        // 12 = 13, which is 20240323.
        e.runDate = kDates[1 + (n + c) % kPeriods];
        e.costCentre = static_cast<std::int16_t>(c);
        e.machineNumber = 1;
        e.straightHours = 1.5f;
        e.jobNumber = static_cast<float>(10 * (10000 + n));
        e.gangFlag = "N";
        e.markFlag = " ";
        entries[static_cast<std::size_t>(c)].push_back(e);
      }
    }
    // A centre without entries, such as 4, still gets a file with a count of 1, because
    // ReadSeconds opens one for each centre and fails on a missing file. Centre 12 has 200
    // entries, so its count is 201 and they fill records 2 to 201.
    for (int c = 1; c <= kCentres; ++c) {
      const auto& list = entries[static_cast<std::size_t>(c)];
      RecordFile f = Create(dir / CentreScheduleFileName(c), CentreScheduleRecord::kLength);
      WriteCount(f, CentreScheduleRecord::kLength, static_cast<double>(list.size() + 1));
      for (std::size_t i = 0; i < list.size(); ++i)
        WriteRecord(f, static_cast<double>(i + 2), list[i]);
    }
  }
};

// Times RunSkedrpt alone: the session is set up before the clock starts and the printout is
// checked after it stops.
double ReportSeconds(const Shop& shop) {
  SharedBlock block;
  block.Declare(kScheduleExtensionLength);
  const std::string path = shop.dir.string() + "/";
  block.SetText(slot::kProgramPath, path);
  block.SetText(slot::kDataPath, path);
  block.SetText(slot::kJobPath, path);
  block.SetText(slot::kScreenTitle, "BENCH PRINTING CO");
  block.SetFloat32(slot::kForegroundColour, 7);
  block.SetFloat32(slot::kAccessValue, kAccessValue);
  auto console = std::make_unique<kit::HeadlessConsole>();
  // Cost-centre schedule to the printer, periods 1 to 19 one report each,
  // every centre; then ESC at the menu.
  console->AddKeys({"1", "P", "1", kit::kEnterKey, "1", "9", kit::kEnterKey, "S", "A",
                    kit::kEnterKey, kit::kEscKey});
  auto port = std::make_unique<CapturePrinter>();
  // Taken before the port moves into the session, so that the printout can still be read
  // afterwards. It must not be used once the session is gone.
  CapturePrinter* printer = port.get();
  Settings settings = shop.settings;
  Session session(
      std::move(block), settings, [&console] { return std::move(console); }, std::move(port),
      std::make_unique<AnyProgram>());
  const auto start = std::chrono::steady_clock::now();
  try {
    RunSkedrpt(session);
  } catch (const ProgramEnd& end) {
    // The hand-over arrives as an exception naming the next program; a name other than SCHEDULE
    // stops the benchmark.
    if (end.program != "SCHEDULE") throw std::runtime_error("SKEDRPT ended at " + end.program);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // All periods must come out as one printout that holds "BENCH JOB 1999", so a run that stopped
  // early or printed something else is not timed as a good one.
  if (printer->printouts().size() != 1 ||
      printer->printouts()[0].find("BENCH JOB " + std::to_string(kParts - 1)) == std::string::npos)
    throw std::runtime_error("the schedule does not hold the last part");
  return seconds;
}

// Reads to the empty record that marks the end. Summing a byte of each record keeps the compiler
// from dropping the loop; the clock is held by ReadSeconds, around all the scans.
double ScanSeconds(const fs::path& file, std::size_t length) {
  const RecordFile f = RecordFile::Open(file, length, ShareMode::kReadDenyWrite, IfMissing::kFail);
  std::size_t sum = 0;
  RecordScanner scan = f.Scan();
  for (auto r = scan.Next(); !r.empty(); r = scan.Next()) sum += r[0];
  benchmark::DoNotOptimize(sum);
  return 0;
}

// Opening each file is part of the time. The rate files and SCHDATE.EST are left out of this
// baseline.
double ReadSeconds(const Shop& shop) {
  const auto start = std::chrono::steady_clock::now();
  ScanSeconds(shop.dir / "JBFILE.EST", 220);
  ScanSeconds(shop.dir / "AV240311.EST", CapacityRecord::kLength);
  ScanSeconds(shop.dir / "DCDKEY.EST", JobKeyEntry::kLength);
  ScanSeconds(shop.dir / "DCDGANG.EST", GangRecord::kLength);
  for (int c = 1; c <= kCentres; ++c)
    ScanSeconds(shop.dir / CentreScheduleFileName(c), CentreScheduleRecord::kLength);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CentreScheduleOfAllCentresOver19PeriodsVersusReadingItsFiles(benchmark::State& state) {
  const Shop shop;
  double report = 0, read = 0;
  // Report and baseline alternate, so a slow spell of the machine tends to fall on both. The ratio
  // is taken from the totals, not averaged over the runs.
  for (auto _ : state) {
    report += ReportSeconds(shop);
    read += ReadSeconds(shop);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = report / read;
  state.counters["report_ms"] = report * 1000 / n;
  state.counters["read_ms"] = read * 1000 / n;
}
// The count is fixed at three, so the library does not choose its own number of these long runs.
BENCHMARK(BM_CentreScheduleOfAllCentresOver19PeriodsVersusReadingItsFiles)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
