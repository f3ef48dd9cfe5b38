// The customer lookup's search over an index of 100,000 customers.  Each
// iteration runs the lookup by name twice, headless: once leaving at the
// first screen (the baseline: opening, the leading-entry check and one
// screen) and once searching for "SM" and taking the first line.  Counters:
// the time of each, their ratio, and the index and master records one
// search reads beyond the baseline (the search, ceil(log2 n), plus the new
// screen's 16 of each).  BM_LookupSearchReads counts the same reads on
// indexes of 10,000 to 1,000,000 entries against that limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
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

// Customer i of n's name: two letters spreading the customers over "AA" to
// "ZZ", then the number, so that the names are in order of i.
std::string NameOf(int i, int n) {
  const int pair = static_cast<int>(static_cast<std::int64_t>(i) * 676 / n);
  std::string name;
  name += static_cast<char>('A' + pair / 26);
  name += static_cast<char>('A' + pair % 26);
  name += " PRINT BUYER " + std::to_string(100000 + i);
  return name;
}

std::vector<std::filesystem::path>& Directories() {
  static std::vector<std::filesystem::path> dirs;
  return dirs;
}

// A shop of n customers and their name index.  Without `fullMaster` the
// customer file holds only its count and reads as zeros past it (a sparse
// file of the full length): the search reads no master record, and the
// screens' reads are counted all the same.
std::filesystem::path MakeShop(int n, bool fullMaster) {
  std::string path = (std::filesystem::temp_directory_path() / "tvlookupXXXXXX").string();
  if (::mkdtemp(path.data()) == nullptr) std::abort();
  const std::filesystem::path dir(path);
  Directories().push_back(dir);
  std::ofstream customers(dir / "CUSTOMER.REC", std::ios::binary);
  std::ofstream index(dir / "CUSTAKEY.REC", std::ios::binary);
  std::vector<char> rec(kCustomerLength, ' ');
  std::vector<char> entry(kNameKeyLength, ' ');
  PutFloat32(rec, static_cast<float>(n + 1));
  customers.write(rec.data(), kCustomerLength);
  PutFloat32(entry, static_cast<float>(n + 1));
  index.write(entry.data(), kNameKeyLength);
  for (int i = 0; i < n; ++i) {
    const std::string name = NameOf(i, n);
    if (fullMaster) {
      std::fill(rec.begin(), rec.end(), ' ');
      PutText(rec, 0, 9, "C" + std::to_string(100000 + i));
      PutText(rec, 9, 25, name);
      PutText(rec, 84, 9, "62701");
      customers.write(rec.data(), kCustomerLength);
    }
    PutFloat32(entry, static_cast<float>(i + 2));
    PutText(entry, 4, 25, name);
    index.write(entry.data(), kNameKeyLength);
  }
  customers.close();
  if (!fullMaster) {
    std::filesystem::resize_file(dir / "CUSTOMER.REC",
                                 kCustomerLength * (static_cast<std::uintmax_t>(n) + 1));
  }
  return dir;
}

const std::filesystem::path& ShopDirectory() {
  static const std::filesystem::path dir = MakeShop(kCustomers, true);
  return dir;
}

struct Shop {
  torvane::PlatformConfig config;
  torvane::PathResolver files{config};
  torvane::kit::HeadlessConsole console;
  torvane::kit::WindowKit kit{console};
  Shop() : Shop(ShopDirectory()) {}
  explicit Shop(const std::filesystem::path& dir) { config.drives['C'] = dir; }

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
  // Records one browse by name reads; the keys skip the choice box.
  torvane::shared::BrowseCounters Reads(bool search) {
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
    return counters;
  }
  // The reads of a search beyond those of leaving at the first screen.
  torvane::shared::BrowseCounters SearchReads() {
    const torvane::shared::BrowseCounters with = Reads(true), without = Reads(false);
    return {with.indexReads - without.indexReads, with.masterReads - without.masterReads};
  }
};

// The screen a search shows reads 16 index entries and their masters.
constexpr int kScreenReads = 16;

void BM_LookupCustomerSearch(benchmark::State& state) {
  Shop shop;
  const torvane::shared::BrowseCounters searchReads = shop.SearchReads();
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
  state.counters["index_reads_per_search"] = static_cast<double>(searchReads.indexReads);
  state.counters["master_reads_per_search"] = static_cast<double>(searchReads.masterReads);
}
BENCHMARK(BM_LookupCustomerSearch)->Unit(benchmark::kMicrosecond);

void BM_LookupSearchReads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Shop shop(MakeShop(n, false));
  torvane::shared::BrowseCounters reads;
  for (auto _ : state) reads = shop.SearchReads();
  const double limit = std::ceil(std::log2(static_cast<double>(n))) + kScreenReads;
  state.counters["index_reads_per_search"] = static_cast<double>(reads.indexReads);
  state.counters["master_reads_per_search"] = static_cast<double>(reads.masterReads);
  state.counters["index_read_limit"] = limit;
  if (static_cast<double>(reads.indexReads) > limit) state.SkipWithError("search reads too many");
}
BENCHMARK(BM_LookupSearchReads)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const std::filesystem::path& dir : Directories()) std::filesystem::remove_all(dir);
  return 0;
}
