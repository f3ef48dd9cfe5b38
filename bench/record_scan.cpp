// Scanning a record file record by record against reading the same file
// with plain read() in 64 KiB blocks, both measured in the same run.  The
// counter "ratio" (scan time / read time) must stay at or below 1.5.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/record_file.h"

namespace {

constexpr std::size_t kRecordLength = 220;
constexpr int kRecords = 100000;

const std::filesystem::path& ScanFile() {
  static const std::filesystem::path path = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "tvbenchXXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    const std::filesystem::path file = std::filesystem::path(dir) / "JBFILE.EST";
    std::ofstream out(file, std::ios::binary);
    std::vector<char> record(kRecordLength);
    for (int r = 0; r < kRecords; ++r) {
      for (std::size_t i = 0; i < kRecordLength; ++i) record[i] = static_cast<char>(r + i);
      out.write(record.data(), kRecordLength);
    }
    return file;
  }();
  return path;
}

// Touches one byte per record so that neither side can skip its work.
unsigned ScanRecords(const std::filesystem::path& file) {
  torvane::RecordFile f = torvane::RecordFile::Open(
      file, kRecordLength, torvane::ShareMode::kReadShared, torvane::IfMissing::kFail);
  unsigned sum = 0;
  auto scan = f.Scan();
  for (auto rec = scan.Next(); !rec.empty(); rec = scan.Next()) sum += rec[17];
  return sum;
}

unsigned ReadBlocks(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<unsigned char> block(64 * 1024);
  unsigned sum = 0;
  std::size_t next = 17;  // where the next record's byte 17 falls in the block
  for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) {
    const auto size = static_cast<std::size_t>(n);
    for (; next < size; next += kRecordLength) sum += block[next];
    next -= size;
  }
  ::close(fd);
  return sum;
}

void BM_RecordScanVersusRead(benchmark::State& state) {
  const std::filesystem::path& file = ScanFile();
  using Clock = std::chrono::steady_clock;
  Clock::duration scanTime{}, readTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ReadBlocks(file));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(ScanRecords(file));
    const auto t2 = Clock::now();
    readTime += t1 - t0;
    scanTime += t2 - t1;
  }
  const double records = static_cast<double>(kRecords) * static_cast<double>(state.iterations());
  state.counters["scan_ns_per_record"] =
      std::chrono::duration<double, std::nano>(scanTime).count() / records;
  state.counters["read_ns_per_record"] =
      std::chrono::duration<double, std::nano>(readTime).count() / records;
  state.counters["ratio"] = std::chrono::duration<double>(scanTime).count() /
                            std::chrono::duration<double>(readTime).count();
}
BENCHMARK(BM_RecordScanVersusRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(ScanFile().parent_path());
  return 0;
}
