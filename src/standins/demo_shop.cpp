// Writing the demo shop's directory: every file built in memory first, then
// written into a fresh sibling folder that is renamed into place, so the
// directory appears whole or not at all.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "standins/cost_rates.h"
#include "standins/counter_file.h"
#include "standins/demo_files.h"
#include "standins/demo_schedule.h"

namespace torvane::standins::demo {

namespace fs = std::filesystem;

namespace {

// The remainders keep the text inside the 16-byte buffer whatever the fields hold, and change
// nothing in a date that ParseIsoDate accepted: year 2024, month 3, day 7 gives 2024-03-07.
std::string IsoDate(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

constexpr std::string_view kReadme =
    "THE DEMO SHOP\r\n"
    "\r\n"
    "torvane.conf  the settings the suite runs with: paths, company name,\r\n"
    "              colours, the fixed date, the printer.  Drive C: is this\r\n"
    "              folder, so start the suite from here.\r\n"
    "DATA          the shop's files (C:\\DATA\\): customers and their indexes,\r\n"
    "              salesmen, tax districts, the eleven rate files, the paper\r\n"
    "              inventory, the estimate pass file with a sample booklet,\r\n"
    "              JOBCOUNT.DAT and QTCOUNT.DAT, the last job and quote\r\n"
    "              numbers issued, the job history and saved quotes that\r\n"
    "              OLDJOBS lists, JBFILE.EST, the jobs waiting to be costed,\r\n"
    "              and COSTRATE.TXT, the costing rates the costing menu COST\r\n"
    "              hands to ACTBIL.\r\n"
    "SPOOL         every printout sent to the printer lands here as a file.\r\n";

void WriteWhole(const fs::path& path, std::string_view bytes) {
  // A failed open, a failed write and a failed flush all leave the stream in a failed state, so
  // the one test at the end covers them. The flush has to come before it: bytes still in the
  // buffer would otherwise be written by the destructor, which reports nothing.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw DemoError("cannot write " + path.string());
}

// Records go out back to back with no separator, so record n starts at byte (n - 1) *
// recordLength. That is why a record of another length is refused: it would shift all those after
// it.
void WriteRecords(const fs::path& dir, const DemoFile& f) {
  std::string bytes;
  for (const Record& r : f.records) {
    if (r.size() != f.recordLength) throw DemoError(f.name + ": record of the wrong length");
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  WriteWhole(dir / f.name, bytes);
}

}  // namespace

Date ParseIsoDate(std::string_view text) {
  // Gives -1 unless all `width` characters belong to the number. from_chars stops at the first
  // character it cannot use, so "1x" ends early and fails. It does take a minus sign, but a
  // negative value falls to the range tests below.
  const auto number = [&](std::size_t at, std::size_t width) {
    int v = -1;
    if (text.size() < at + width) return -1;
    const char* first = text.data() + at;
    const auto [end, ec] = std::from_chars(first, first + width, v);
    return ec == std::errc{} && end == first + width ? v : -1;
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    throw DemoError("not a date (YYYY-MM-DD): " + std::string(text));
  }
  const Date d{number(0, 4), number(5, 2), number(8, 2)};
  // The range tests come first, so only a month of 1 to 12 reaches the conversion. The trip to a
  // day number and back then catches days the month lacks: 2023-02-30 comes back as another date
  // and is refused.
  if (d.year < 1980 || d.month < 1 || d.month > 12 || d.day < 1 ||
      CivilFromDays(DaysFromCivil(d)) != d) {
    throw DemoError("not a date (YYYY-MM-DD): " + std::string(text));
  }
  return d;
}

std::string DemoSettingsText(const Date& date) {
  std::string s;
  s += "# The demo shop's settings.  Drive C: is this folder; the suite is\n";
  s += "# started from here (make demo does that).\n";
  s += "drive.C = .\n";
  // The four backslashes here are two in the settings file. The path must end in its separator,
  // because file names are appended to it directly.
  s += "data_path = C:\\\\DATA\\\\\n";
  s += "job_path = C:\\\\DATA\\\\\n";
  s += "job_disk_flag = Y\n";
  s += "company_name = " + std::string(kCompanyName) + "\n";
  s += "screen_title = TORVANE for " + std::string(kCompanyName) + "\n";
  s += "access_value = 1\n";
  s += "foreground = 15\n";
  s += "background = 1\n";
  s += "# The printer strings are empty: printouts go to files in SPOOL.\n";
  for (const char* key : {"printer_code_a", "printer_code_b", "printer_code_c", "printer_code_d",
                          "printer_init", "page_eject"}) {
    s += std::string(key) + " = \"\"\n";
  }
  // The checker in demo_verify.cpp looks for the "spool:" prefix at the very start of this value.
  s += "printer = spool:" + std::string(kSpoolFolder) + "\n";
  s += "# The quote's letterhead and its options.\n";
  s += "letterhead_address = " + std::string(kLetterheadAddress) + "\n";
  s += "letterhead_city = \"" + std::string(kLetterheadCity) + "\"\n";
  s += "letterhead_phone = " + std::string(kLetterheadPhone) + "\n";
  s += "letterhead_fax = " + std::string(kLetterheadFax) + "\n";
  s += "quote_footer = " + std::string(kQuoteFooter) + "\n";
  s += "quote_top_margin = 0\n";
  s += "quote_whole_units = no\n";
  s += "quote_letterhead_footer = yes\n";
  s += "# A fixed date, so that screens and printouts are the same every time.\n";
  s += "today = " + IsoDate(date) + "\n";
  s += "pause_scale = 0.2\n";
  s += "monochrome = no\n";
  return s;
}

// The customers are made once and handed to every step that refers to them, so record numbers and
// codes agree across files. The report files come last because they extend the JBFILE.EST already
// in `files` and plan the schedule from the whole of it.
std::vector<DemoFile> DemoDataFiles(const Date& date) {
  const std::vector<DemoCustomer> customers = DemoCustomers(date);
  std::vector<DemoFile> files = CustomerFamilyFiles(customers);
  for (DemoFile& f : RateFiles()) files.push_back(std::move(f));
  for (DemoFile& f : DemoInventoryFiles()) files.push_back(std::move(f));
  // The customer's record number is its index plus 2: record 1 of CUSTOMER.REC is the header and
  // records count from 1, so index 0 is record 2.
  files.push_back(SamplePassFile(date, customers.at(kSampleCustomerIndex),
                                 static_cast<int>(kSampleCustomerIndex + 2)));
  for (const auto& [name, last] : {std::pair{kJobCounterFileName, kDemoJobCounter},
                                   std::pair{kQuoteCounterFileName, kDemoQuoteCounter}}) {
    // A counter file is one record holding a single float, the last number issued.
    DemoFile counter{std::string(name), kCounterRecordLength, {}};
    layout::StoreFloat32(counter.Add(0), 0, last);
    files.push_back(std::move(counter));
  }
  for (DemoFile& f : DemoHistoryFiles(date, customers)) files.push_back(std::move(f));
  AddDemoJobFile(files, date, customers);
  AddDemoReportFiles(files, date, customers);
  return files;
}

void WriteDemoShop(const fs::path& dir, const Date& date) {
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as existing. A lookup
  // that fails for another reason does not give not_found either, and is refused too.
  if (fs::symlink_status(dir, ec).type() != fs::file_type::not_found) {
    throw DemoError(dir.string() + " exists already; the demo shop is only made in a new folder");
  }
  // All the records are built before anything is created, so a failure here leaves no trace on
  // disk.
  const std::vector<DemoFile> files = DemoDataFiles(date);

  fs::path parent = dir.parent_path();
  // A bare name has an empty parent. For "shop" the staging template becomes "./.shop.new-XXXXXX",
  // beside the target, which keeps the final rename within one directory.
  if (parent.empty()) parent = ".";
  std::string staging = (parent / ("." + dir.filename().string() + ".new-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so from here on `staging` holds the real folder name,
  // which the clean-up below relies on.
  if (::mkdtemp(staging.data()) == nullptr) {
    throw DemoError("cannot create a folder beside " + dir.string());
  }
  try {
    const fs::path root = staging;
    // mkdtemp creates the folder for its owner alone, and the rename keeps the mode, so it is
    // widened here to let others read and enter.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(root / kDataFolder);
    fs::create_directory(root / kSpoolFolder);
    for (const DemoFile& f : files) WriteRecords(root / kDataFolder, f);
    WriteWhole(root / kDataFolder / kCostRatesFileName, DemoCostRatesText(RateFiles()));
    WriteWhole(root / kSettingsFileName, DemoSettingsText(date));
    WriteWhole(root / kReadmeFileName, kReadme);
    ::sync();
    // rename() refuses a non-empty target, and a target made meanwhile by
    // someone else is not replaced: check once more just before.
    if (fs::symlink_status(dir, ec).type() != fs::file_type::not_found) {
      throw DemoError(dir.string() + " appeared while the demo shop was written");
    }
    fs::rename(root, dir);
  } catch (...) {
    // The overload taking `ec` does not throw on a file system error, so a failed clean-up cannot
    // replace the exception being passed on.
    fs::remove_all(staging, ec);
    throw;
  }
}

}  // namespace torvane::standins::demo
