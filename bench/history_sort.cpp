// OLDJOBS' history sort over a 100,000-part history file (written sparse:
// only each part's first record, the rest holes), from the archive's open
// to JHSORT.EST renamed into place, against GNU sort (LC_ALL=C) of the
// same 100,000 keys as text lines in the same run.  Counters: the time of
// each and their ratio.
#include "documents/history_sort.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/archive_file.h"
#include "platform/path_resolver.h"
#include "platform/record_layout.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

constexpr int kParts = 100000;
constexpr int kBlock = 13;
constexpr std::size_t kRecord = 220;

struct Shop {
  fs::path dir;
  PlatformConfig config;

  Shop() {
    std::string templ = (fs::temp_directory_path() / "history-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = templ;
    config.drives['C'] = dir;
    WriteHistory();
  }
  ~Shop() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Job numbers in a scrambled order, two parts in five sharing a number
  // with another on a different date.
  void WriteHistory() const {
    const int fd = ::open((dir / "HSTFILE.EST").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create HSTFILE.EST");
    std::vector<std::uint8_t> rec(kRecord, 0);
    layout::StoreFloat32(rec, 0, static_cast<float>(1 + kBlock * kParts));
    Put(fd, rec, 1);
    for (int k = 0; k < kParts; ++k) {
      std::fill(rec.begin(), rec.end(), ' ');
      rec[0] = 'C';
      const int number = 10000 + static_cast<int>((static_cast<std::int64_t>(k) * 7919) % 60000);
      layout::StoreFloat32(rec, 32, static_cast<float>(number));
      char date[9];
      std::snprintf(date, sizeof date, "%02d-%02d-%02d", k % 12 + 1, k % 28 + 1, 20 + k % 5);
      std::copy(date, date + 8, rec.begin() + 40);
      Put(fd, rec, 2 + static_cast<std::int64_t>(k) * kBlock);
    }
    if (::ftruncate(fd, static_cast<off_t>((1 + kBlock * kParts) * kRecord)) != 0 ||
        ::close(fd) != 0) {
      throw std::runtime_error("cannot finish HSTFILE.EST");
    }
  }
  static void Put(int fd, const std::vector<std::uint8_t>& rec, std::int64_t record) {
    const auto at = static_cast<off_t>((record - 1) * static_cast<std::int64_t>(kRecord));
    if (::pwrite(fd, rec.data(), rec.size(), at) != static_cast<ssize_t>(rec.size())) {
      throw std::runtime_error("cannot write HSTFILE.EST");
    }
  }

  documents::HistorySortResult Sort() const {
    const PathResolver files(config);
    const auto sorted = documents::SortHistory(files, "C:\\HSTFILE.EST", "C:\\",
                                               {&documents::kHistoryFile, 32, 4, 32});
    if (!sorted || sorted->entries.size() != kParts) throw std::runtime_error("parts lost");
    return *sorted;
  }
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SortHistoryVersusGnuSortOfTheKeys(benchmark::State& state) {
  const Shop shop;
  // The keys as text lines, from an untimed first sort, written in the
  // archive's order.
  const documents::HistorySortResult first = shop.Sort();
  std::vector<std::string> inFileOrder(kParts);
  std::string sortedKeys;
  for (const documents::HistorySortEntry& e : first.entries) {
    inFileOrder[static_cast<std::size_t>((e.recordNumber - 2) / kBlock)] = e.key;
    sortedKeys += e.key + "\n";
  }
  {
    std::ofstream keys(shop.dir / "KEYS.TXT", std::ios::binary);
    for (const std::string& k : inFileOrder) keys << k << '\n';
  }
  const std::string command = "LC_ALL=C sort '" + (shop.dir / "KEYS.TXT").string() + "' -o '" +
                              (shop.dir / "SORTED.TXT").string() + "'";

  double ours = 0, gnu = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    shop.Sort();
    ours += Seconds(start);
    start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("sort failed");
    gnu += Seconds(start);
  }
  // Both orders agree, and JHSORT.EST holds every part.
  if (ReadText(shop.dir / "SORTED.TXT") != sortedKeys) {
    throw std::runtime_error("GNU sort ordered the keys otherwise");
  }
  if (fs::file_size(shop.dir / "JHSORT.EST") != (kParts + 1) * 19u) {
    throw std::runtime_error("JHSORT.EST is not whole");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / gnu;
  state.counters["sort_history_ms"] = ours * 1000 / n;
  state.counters["gnu_sort_ms"] = gnu * 1000 / n;
}
BENCHMARK(BM_SortHistoryVersusGnuSortOfTheKeys)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
