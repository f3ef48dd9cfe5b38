// CALCKAV's whole calculation of a three-part estimate on the demo shop,
// from the program's start to its price screen drawn (headless), against
// reading the same files alone.  Reports the ratio: what the calculation
// costs beyond its file reads.
#include "estimating/programs/calckav.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "estimating/pass_file.h"
#include "kit/headless.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "shared/chain.h"
#include "shared/session.h"
#include "shared/settings.h"
#include "standins/demo_data.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

// Every file the calculation opens, with its record length.
const std::vector<std::pair<std::string, std::size_t>> kFiles = {
    {"OUT.EST", 4},        {"PASSB.EST", 220},  {"BINDERY.EST", 180}, {"TYPE.EST", 20},
    {"CAMERA.EST", 300},   {"PLATES.EST", 128}, {"MASKMAT.EST", 128}, {"SAR.EST", 100},
    {"COVERAGE.EST", 128}, {"INK.EST", 220},    {"PAPER.EST", 400},   {"PRESS.EST", 150},
    {"ITEMKEY.INV", 16},   {"PCODE.INV", 45},   {"ITEM.INV", 450},
};

struct Shop {
  fs::path root;
  fs::path dir;
  Settings settings;

  Shop() {
    std::string templ = (fs::temp_directory_path() / "calc-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root = templ;
    dir = root / "shop";
    standins::demo::WriteDemoShop(dir, Date{2024, 3, 15});
    settings = LoadSettingsFile((dir / std::string(standins::demo::kSettingsFileName)).string());
    settings.drives['C'] = dir;
    settings.pauseScale = 0;
    AddThirdPart();
  }
  ~Shop() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The booklet's cover once more as part 3, and a part count of 3.
  void AddThirdPart() {
    const PlatformConfig config = PlatformConfigFrom(settings);
    const PathResolver resolver(config);
    RecordFile pass = estimating::OpenPassFile(resolver, settings.dataPath, "PASSB.EST");
    estimating::WriteEstimatePart(pass, 3, estimating::ReadEstimatePart(pass, 1));
    for (int p = 1; p <= 3; ++p) {
      estimating::UpdatePassRecord<estimating::PartHeaderRecord>(
          pass, p, [](estimating::PartHeaderRecord& h) { h.partCount = 3; });
    }
    CloseAllFiles();
  }

  std::unique_ptr<Session> MakeSession() const {
    SharedBlock block;
    block.SetFloat32(slot::kAccessValue, static_cast<float>(settings.accessValue.value_or(0)));
    block.SetText(slot::kDataPath, settings.dataPath);
    block.SetText(slot::kScreenTitle, settings.screenTitle);
    block.SetFloat32(slot::kForegroundColour, static_cast<float>(settings.foreground));
    block.SetFloat32(slot::kBackgroundColour, static_cast<float>(settings.background));
    return std::make_unique<Session>(
        std::move(block), settings,
        [] {
          auto console = std::make_unique<kit::HeadlessConsole>();
          console->AddKey(kit::kEscKey);  // leaves the price screen at once
          return console;
        },
        nullptr, std::make_unique<bench::AnyProgram>());
  }
};

double CalculationSeconds(const Shop& shop) {
  const auto session = shop.MakeSession();
  const auto start = std::chrono::steady_clock::now();
  try {
    estimating::RunCalckav(*session);
  } catch (const ProgramEnd& end) {
    if (end.program != "BIDMENU") throw std::runtime_error("CALCKAV ended at " + end.program);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const kit::Screen& screen = session->screen();
  if (screen.RowBytes(11).find('$') == std::string::npos ||
      screen.TextDump().find("TOTAL=") == std::string::npos) {
    throw std::runtime_error("no three-part price screen");
  }
  return seconds;
}

double ReadingSeconds(const Shop& shop) {
  const PlatformConfig config = PlatformConfigFrom(shop.settings);
  const PathResolver resolver(config);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uint8_t> buffer;
  for (const auto& [name, length] : kFiles) {
    RecordFile f = RecordFile::Open(resolver, shop.settings.dataPath + name, length,
                                    ShareMode::kReadDenyWrite, IfMissing::kReadAsEmpty);
    buffer.resize(length);
    const auto records = static_cast<double>(f.ByteLength() / length);
    for (double r = 1; r <= records; ++r) f.Read(r, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  CloseAllFiles();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CalculationVersusReadingTheFiles(benchmark::State& state) {
  const Shop shop;
  double calculation = 0, reading = 0;
  for (auto _ : state) {
    calculation += CalculationSeconds(shop);
    reading += ReadingSeconds(shop);
  }
  state.counters["ratio"] = calculation / reading;
  state.counters["calc_ms"] = benchmark::Counter(calculation * 1000 / state.iterations());
}
BENCHMARK(BM_CalculationVersusReadingTheFiles)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
