// ROSTER's customer list in name order over 10,000 to 1,000,000 customers,
// printed to a report file: the whole program run headless from its start
// to the hand-over after the list, against copying CUSTOMER.REC with `cat`
// in the same run.  The customers stand in CUSTOMER.REC in an order of
// their own, as a shop's file does after years of additions, so the list
// reads the file out of order.  Counters: the time of each and their ratio,
// what the list costs beyond reading the customers once.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "customers/roster.h"
#include "kit/headless.h"
#include "kit/keyboard.h"
#include "platform/record_file.h"
#include "shared/chain.h"
#include "shared/customer_index.h"
#include "shared/customer_record.h"
#include "shared/session.h"

namespace fs = std::filesystem;
using namespace torvane;

namespace {

constexpr std::string_view kReportDosName = "C:\\LIST.TXT";
std::string TotalLine(int customers) {
  return "TOTAL NUMBER OF CUSTOMERS ON LIST = " + std::to_string(customers) + " \r\n";
}

// Writes `records` of `length` bytes, `fill(i, record)` making record i
// from 1; the record starts blank.
template <typename Fill>
void WriteRecords(const fs::path& path, std::size_t length, int records, Fill fill) {
  std::ofstream out(path, std::ios::binary);
  std::vector<std::uint8_t> rec(length);
  for (int i = 1; i <= records; ++i) {
    std::fill(rec.begin(), rec.end(), ' ');
    fill(i, layout::Bytes(rec));
    out.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(length));
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Customer n (from 0) of `customers`: the codes and the names both rise
// with n, so each index lists the customers in the order of n.
std::string CodeOf(int n, int) { return "C" + std::to_string(1000000 + n); }
std::string NameOf(int n, int customers) {
  const int pair = static_cast<int>(static_cast<std::int64_t>(n) * 676 / customers);
  return std::string{static_cast<char>('A' + pair / 26), static_cast<char>('A' + pair % 26)} +
         " PRINT BUYER " + std::to_string(1000000 + n);
}

// `recordOf[n]`: the record customer n stands in.
void WriteIndex(const fs::path& path, const shared::KeyFileShape& shape,
                const std::vector<int>& recordOf, std::string (*keyOf)(int, int)) {
  const int customers = static_cast<int>(recordOf.size());
  WriteRecords(path, shape.recordLength, customers + 1, [&](int i, layout::Bytes rec) {
    const float number = static_cast<float>(i == 1 ? customers + 1 : recordOf[i - 2]);
    layout::PutFloat32(rec, shape.RecordNumberField(), number);
    if (i > 1) layout::PutText(rec, shape.KeyField(), keyOf(i - 2, customers));
  });
}

struct Shop {
  fs::path dir;
  Settings settings;
  int customers;

  explicit Shop(int count) : customers(count) {
    std::string templ = (fs::temp_directory_path() / "roster-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir = templ;
    std::vector<int> customerIn(static_cast<std::size_t>(customers));  // record i + 2 holds
    std::iota(customerIn.begin(), customerIn.end(), 0);
    std::shuffle(customerIn.begin(), customerIn.end(), std::mt19937(38));
    std::vector<int> recordOf(customerIn.size());
    for (std::size_t i = 0; i < customerIn.size(); ++i) {
      recordOf[static_cast<std::size_t>(customerIn[i])] = static_cast<int>(i) + 2;
    }
    namespace cf = shared::customer_fields;
    WriteRecords(dir / "CUSTOMER.REC", shared::kCustomerRecordLength, customers + 1,
                 [&](int i, layout::Bytes rec) {
                   if (i == 1) {
                     layout::PutFloat32(rec, cf::kRecordCount, static_cast<float>(customers + 1));
                     return;
                   }
                   const int n = customerIn[static_cast<std::size_t>(i - 2)];
                   layout::PutText(rec, cf::kCustomerCode, CodeOf(n, customers));
                   layout::PutText(rec, cf::kCustomerName, NameOf(n, customers));
                   layout::PutText(rec, cf::kStreet, std::to_string(n % 900 + 1) + " MAIN ST");
                   layout::PutText(rec, cf::kCityState, "SPRINGFIELD, IL");
                   layout::PutText(rec, cf::kZipCode, n % 2 ? "62701" : "627010123");
                   layout::PutText(rec, cf::kPhone, n % 3 ? "2175550100" : "5550199");
                   layout::PutText(rec, cf::kAttention, n % 4 ? "" : "PURCHASING");
                   layout::PutDouble(rec, cf::kBalance, 0);
                   layout::PutInt16(rec, cf::kSalesmanNumber, static_cast<std::int16_t>(n % 4 + 1));
                 });
    WriteIndex(dir / "CUSTKEY.REC", shared::kCustKeyShape, recordOf, CodeOf);
    WriteIndex(dir / "CUSTAKEY.REC", shared::kCustAKeyShape, recordOf, NameOf);
    settings.today = "2024-03-15";
    settings.pauseScale = 0;
    settings.drives['C'] = dir;
  }
  ~Shop() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // `labels`: mailing labels for all accounts, else the customer list.
  std::unique_ptr<Session> MakeSession(bool labels) const {
    SharedBlock block;
    block.SetFloat32(slot::kAccessValue, 1.0f);
    block.SetText(slot::kProgramPath, "/opt/suite/");
    block.SetText(slot::kDataPath, "C:\\");
    block.SetText(slot::kCompanyName, "BENCH PRINTING CO");
    block.SetText(slot::kNextProgram, "RECEIVE");
    return std::make_unique<Session>(
        std::move(block), settings,
        [labels] {
          auto console = std::make_unique<kit::HeadlessConsole>();
          // Lists (or labels for all accounts), name order, to a file named
          // in the chooser, then ESC at the main menu.
          console->AddKeys({labels ? "2" : "1", kit::kEnterKey, "1", kit::kEnterKey});
          if (labels) console->AddKeys({"A", kit::kEnterKey});
          console->AddKeys({"F", kit::kEnterKey});
          for (int i = 0; i < 5; ++i) console->AddKey(kit::ExtendedKey(kit::scan::kDelete));
          console->Type(kReportDosName);
          console->AddKey(kit::ExtendedKey(kit::scan::kF1));
          // The labels' "press any key" once they are lined up.
          if (labels) console->AddKey(kit::kEnterKey);
          console->AddKey(kit::kEscKey);
          return console;
        },
        nullptr, std::make_unique<bench::AnyProgram>());
  }
};

// The file's last line (the last label's name), so a run that printed the
// wrong list stops the benchmark.
void CheckReport(const fs::path& report, int customers, bool labels) {
  const std::string total =
      labels ? NameOf(customers - 1, customers) + "   \r\n" : TotalLine(customers);
  // Only the tail: reading the whole list here would hide the list's own
  // memory in the figure below.
  std::ifstream in(report, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  const std::streamoff tail = std::min<std::streamoff>(size, 4096);
  in.seekg(size - tail);
  std::string s(static_cast<std::size_t>(tail), '\0');
  in.read(s.data(), tail);
  const std::size_t at = s.rfind(labels ? total.substr(0, 6) : "TOTAL NUMBER");
  if (at == std::string::npos || s.compare(at, total.size(), total) != 0) {
    throw std::runtime_error("the report does not end with its last customer of " +
                             std::to_string(customers));
  }
}

// The most this process has held resident so far: the 1,000,000-customer
// run, last, shows whether the list's memory stays bounded.
long MaxResidentKiB() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double ListSeconds(const Shop& shop, bool labels) {
  const auto session = shop.MakeSession(labels);
  const auto start = std::chrono::steady_clock::now();
  try {
    customers::RunRoster(*session);
    throw std::runtime_error("ROSTER ended without a hand-over");
  } catch (const ProgramEnd& end) {
    if (end.program != "RECEIVE") throw std::runtime_error("ROSTER ended at " + end.program);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CheckReport(shop.dir / "LIST.TXT", shop.customers, labels);
  return seconds;
}

double CopySeconds(const Shop& shop) {
  const std::string command = "cat '" + (shop.dir / "CUSTOMER.REC").string() + "' > '" +
                              (shop.dir / "COPY.BIN").string() + "'";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cat failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReportVersusCopyingTheCustomers(benchmark::State& state, bool labels) {
  const Shop shop(static_cast<int>(state.range(0)));
  double list = 0, copy = 0;
  for (auto _ : state) {
    list += ListSeconds(shop, labels);
    copy += CopySeconds(shop);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = list / copy;
  state.counters["list_ms"] = list * 1000 / n;
  state.counters["cat_ms"] = copy * 1000 / n;
  state.counters["list_us_per_customer"] = list * 1e6 / n / shop.customers;
  state.counters["max_rss_mib"] = static_cast<double>(MaxResidentKiB()) / 1024;
}
void BM_NameOrderListVersusCopyingTheCustomers(benchmark::State& state) {
  ReportVersusCopyingTheCustomers(state, false);
}
void BM_NameOrderLabelsVersusCopyingTheCustomers(benchmark::State& state) {
  ReportVersusCopyingTheCustomers(state, true);
}
// Medians of five runs where a run is short enough to be thrown off by
// the machine's other work; the 1,000,000-customer list once.
BENCHMARK(BM_NameOrderListVersusCopyingTheCustomers)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameOrderListVersusCopyingTheCustomers)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameOrderLabelsVersusCopyingTheCustomers)
    ->Arg(100000)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
