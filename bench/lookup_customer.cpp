// The customer lookup's search over an index of 100,000 customers.  Each
// iteration runs the lookup by name twice, headless: once leaving at the
// first screen (the baseline: opening, the leading-entry check and one
// screen) and once searching for "SM" and taking the first line.  Counters:
// the time of each, their ratio, and the index records one search reads
// beyond the baseline (the binary search, about 17, plus the new screen's
// 16).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/window_kit.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "shared/key_browser.h"
#include "shared/lookups.h"

namespace {

constexpr int kCustomers = 100000;
constexpr std::size_t kCustomerLength = 356;
constexpr std::size_t kNameKeyLength = 29;

void PutText(std::vector<char>& rec, std::size_t offset, std::size_t width,
             const std::string& text) {
  std::memset(rec.data() + offset, ' ', width);
  std::memcpy(rec.data() + offset, text.data(), std::min(width, text.size()));
}
void PutFloat32(std::vector<char>& rec, float value) { std::memcpy(rec.data(), &value, 4); }

// Customer i's name: two letters spreading the customers over "AA" to "ZZ",
// then the number, so that the names are in order of i.
std::string NameOf(int i) {
  const int pair = static_cast<int>(static_cast<std::int64_t>(i) * 676 / kCustomers);
  std::string name;
  name += static_cast<char>('A' + pair / 26);
  name += static_cast<char>('A' + pair % 26);
  name += " PRINT BUYER " + std::to_string(100000 + i);
  return name;
}

const std::filesystem::path& ShopDirectory() {
  static const std::filesystem::path dir = [] {
    std::string path = (std::filesystem::temp_directory_path() / "tvlookupXXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr) std::abort();
    std::ofstream customers(std::filesystem::path(path) / "CUSTOMER.REC", std::ios::binary);
    std::ofstream index(std::filesystem::path(path) / "CUSTAKEY.REC", std::ios::binary);
    std::vector<char> rec(kCustomerLength, ' ');
    std::vector<char> entry(kNameKeyLength, ' ');
    PutFloat32(rec, kCustomers + 1);
    customers.write(rec.data(), kCustomerLength);
    PutFloat32(entry, kCustomers + 1);
    index.write(entry.data(), kNameKeyLength);
    for (int i = 0; i < kCustomers; ++i) {
      const std::string name = NameOf(i);
      std::fill(rec.begin(), rec.end(), ' ');
      PutText(rec, 0, 9, "C" + std::to_string(100000 + i));
      PutText(rec, 9, 25, name);
      PutText(rec, 84, 9, "62701");
      customers.write(rec.data(), kCustomerLength);
      PutFloat32(entry, static_cast<float>(i + 2));
      PutText(entry, 4, 25, name);
      index.write(entry.data(), kNameKeyLength);
    }
    return std::filesystem::path(path);
  }();
  return dir;
}

struct Shop {
  torvane::PlatformConfig config;
  torvane::PathResolver files{config};
  torvane::kit::HeadlessConsole console;
  torvane::kit::WindowKit kit{console};
  Shop() { config.drives['C'] = ShopDirectory(); }

  void FirstScreenOnly() { console.AddKeys({torvane::kit::kEnterKey, torvane::kit::kEscKey}); }
  void SearchAndTake() {
    console.AddKeys({torvane::kit::kEnterKey, torvane::kit::ExtendedKey(torvane::kit::scan::kF3)});
    console.Type("SM");
    console.AddKeys({torvane::kit::kEnterKey, torvane::kit::kEnterKey});
  }
  float Lookup() {
    float recordNumber = 0;
    int found = 0;
    torvane::shared::LookupCustomer(kit, files, "C:\\", recordNumber, found);
    return recordNumber;
  }
  // Index records one browse by name reads; the keys skip the choice box.
  std::int64_t IndexReads(bool search) {
    if (search) {
      console.AddKey(torvane::kit::ExtendedKey(torvane::kit::scan::kF3));
      console.Type("SM");
      console.AddKeys({torvane::kit::kEnterKey, torvane::kit::kEnterKey});
    } else {
      console.AddKey(torvane::kit::kEscKey);
    }
    const torvane::RecordFile master =
        torvane::RecordFile::Open(files, "C:\\CUSTOMER.REC", kCustomerLength,
                                  torvane::ShareMode::kReadShared, torvane::IfMissing::kFail);
    torvane::shared::BrowseCounters counters;
    float recordNumber = 0;
    int found = 0;
    torvane::shared::BrowseKeyFile(kit, files, "C:\\CUSTAKEY.REC", 29, recordNumber, found, {0, 9},
                                   {9, 25}, {84, 9}, master, "Customer Name", 25, "", &counters);
    return counters.indexReads;
  }
};

void BM_LookupCustomerSearch(benchmark::State& state) {
  Shop shop;
  const double searchReads =
      static_cast<double>(shop.IndexReads(true)) - static_cast<double>(shop.IndexReads(false));
  using Clock = std::chrono::steady_clock;
  Clock::duration baseTime{}, searchTime{};
  const float expected = static_cast<float>(18 * 26 + 12) * kCustomers / 676;  // about "SM"
  for (auto _ : state) {
    const auto t0 = Clock::now();
    shop.FirstScreenOnly();
    benchmark::DoNotOptimize(shop.Lookup());
    const auto t1 = Clock::now();
    shop.SearchAndTake();
    const float chosen = shop.Lookup();
    const auto t2 = Clock::now();
    if (chosen < expected || chosen > expected + 200) state.SkipWithError("wrong customer");
    baseTime += t1 - t0;
    searchTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_screen_us"] =
      std::chrono::duration<double, std::micro>(baseTime).count() / n;
  state.counters["search_us"] = std::chrono::duration<double, std::micro>(searchTime).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(searchTime).count() /
                            std::chrono::duration<double>(baseTime).count();
  state.counters["index_reads_per_search"] = searchReads;
}
BENCHMARK(BM_LookupCustomerSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(ShopDirectory());
  return 0;
}
