// The shop's past for OLDJOBS: HSTFILE.EST, the jobs of the last two years
// as the history program outside the suite keeps them (13 records a part),
// and QTFILE.EST, a few quotes saved before the suite's first quote number
// (10 records a part).  Both are laid out by the archive container.
#include <array>
#include <cmath>

#include "documents/archive_file.h"
#include "estimating/pass_file.h"
#include "standins/demo_files.h"

namespace torvane::standins::demo {

namespace {

using namespace estimating;
using documents::ArchiveKind;
using documents::ArchiveRecord;

// What a kind of job is printed as.
struct JobKind {
  const char* description;
  const char* stock;
  double width, length;  // finished inches
  float quantity;
};
// HistoryJob steps through this table by 7 and SavedQuote by 3, modulo its length. Neither step
// shares a factor with ten, so ten jobs in a row meet ten different kinds: jobs 0 to 3 take rows
// 0, 7, 4 and 1. Another row count changes which job gets which kind.
constexpr std::array<JobKind, 10> kJobKinds = {{
    {"BUSINESS CARDS", "110# WHITE INDEX", 3.5, 2, 1000},
    {"LETTERHEAD", "24# WHITE WOVE BOND", 8.5, 11, 2500},
    {"#10 ENVELOPES", "24# WHITE WOVE #10 ENV", 9.5, 4.13, 2500},
    {"TRIFOLD BROCHURE", "80# GLOSS TEXT", 11, 8.5, 5000},
    {"POSTCARDS", "100# GLOSS COVER", 6, 4, 2000},
    {"NEWSLETTER", "70# OFFSET WHITE", 11, 17, 1500},
    {"3-PART NCR FORMS", "NCR 3-PART WHT/CAN/PNK", 8.5, 5.5, 1000},
    {"POSTERS", "100# GLOSS TEXT", 18, 24, 250},
    {"MENUS", "100# MATTE COVER", 8.5, 14, 500},
    {"RAFFLE TICKETS", "67# VELLUM BRISTOL", 5.5, 2, 3000},
}};
// Job n takes word n % 6 in front of its description: job 0 is SPRING BUSINESS CARDS, job 1 SUMMER
// POSTERS.
constexpr std::array<const char*, 6> kSeasons = {"SPRING", "SUMMER", "FALL",
                                                 "WINTER", "ANNUAL", "REORDER"};

// The first numbers the demo's job and quote counters hand out; the past
// lies below them.
constexpr float kFirstJobNumber = kDemoJobCounter + 1;
constexpr float kFirstQuoteNumber = kDemoQuoteCounter + 1;

constexpr int kHistoryJobs = 58;
// The 58 jobs run from 24042 to 24099. Number 24100, the value the counter file starts with, stays
// unused, and the first new job is 24101.
constexpr float kFirstHistoryJob = kFirstJobNumber - kHistoryJobs - 1;
// The special jobs are indexes from 0, the oldest, and take effect only below kHistoryJobs. None
// leaves remainder 4 on division by 9 or falls among the last five jobs, so JobStatus makes 41,
// 12, 21 and 33 billed and gives 47 its zero byte.
constexpr int kThreePartJob = 41;        // the booklet: cover, inside, insert
constexpr int kTitleIsDescription = 12;  // a job titled as its part
constexpr int kFractionalQuantity = 21;  // 2500.6 copies
constexpr int kWalkIn = 33;              // no customer code
constexpr int kNulStatus = 47;           // a status byte of 0
constexpr int kSavedQuotes = 7;
// Quotes 993 to 999, which again leaves the counter's starting value, 1000, unused.
constexpr float kFirstSavedQuote = kFirstQuoteNumber - kSavedQuotes - 1;
constexpr int kTwoPartQuote = 4;

std::int16_t H(double v) { return ToHundredths(v); }

// Going through a day count carries the subtraction over month and year ends.
std::string DateBefore(const Date& today, std::int64_t days) {
  return PartBlockDate(CivilFromDays(DaysFromCivil(today) - days));
}

// The status a job's first part was left with: billed, saved and still
// open, or blank (cleared by the history program).
char JobStatus(int job) {
  // The first match wins. With 58 jobs the blank status falls to 4, 13, 22, 31, 40 and 49, the
  // saved one to 53 through 57, and the others except 47 are billed.
  if (job == kNulStatus) return '\0';
  if (job % 9 == 4) return ' ';
  if (job >= kHistoryJobs - 5) return part_status::kSaved;
  return part_status::kBilled;
}

// The parts of history job `job` (0 oldest), header records filled.
std::vector<EstimatePartBlock> HistoryJob(const Date& date,
                                          const std::vector<const DemoCustomer*>& customers,
                                          int job) {
  const JobKind& kind = kJobKinds[static_cast<std::size_t>(job * 7 % kJobKinds.size())];
  // The list must not be empty, as its size is the divisor; DemoHistoryFiles refuses an empty one
  // before calling.
  const DemoCustomer& c = *customers[static_cast<std::size_t>(job * 5 % customers.size())];
  // Job 0 is 700 days old and job 57 is 16, so dates rise with the job numbers. Due dates lie 14
  // days after entry, which puts the last one 2 days before the demo's date; one more job would be
  // due after it.
  const std::int64_t age = 700 - job * 12;  // days before the demo's date
  const int parts = job == kThreePartJob ? 3 : 1;
  std::vector<EstimatePartBlock> out;
  for (int p = 1; p <= parts; ++p) {
    EstimatePartBlock block =
        CreateEstimatePartBlock(DateBefore(date, age), static_cast<std::int16_t>(parts));
    auto h = block.Get<PartHeaderRecord>();
    // Part 1 alone carries the job's status. Building the string from a count and a character
    // keeps the zero byte of job 47, which a C string would lose.
    h.status = std::string(1, p == 1 ? JobStatus(job) : part_status::kInProgress);
    h.customerCode = job == kWalkIn ? "" : c.code;
    h.customerName = (job == kWalkIn ? std::string("WALK-IN CUSTOMER") : c.name).substr(0, 20);
    h.jobNumber = kFirstHistoryJob + static_cast<float>(job);
    h.quoteNumber = 0;
    h.dueDate = DateBefore(date, age - 14);
    // Completion is 12 days after entry, two days ahead of the due date. Parts 2 and 3 of the
    // booklet get none, because their status is not C.
    if (h.status == "C") h.completionDate = DateBefore(date, age - 12);
    static constexpr const char* kBookletParts[] = {"BOOKLET COVER", "BOOKLET INSIDE",
                                                    "BOOKLET INSERT"};
    h.partDescription = parts == 3 ? kBookletParts[p - 1] : kind.description;
    // Job 21 falls on POSTERS (147 % 10 is 7), whose 250 copies are replaced here. Job 41 falls on
    // the same row, so each booklet part has quantity 250.
    h.quantity = job == kFractionalQuantity ? 2500.6f : kind.quantity;
    h.finishedWidth = H(parts == 3 ? 8.5 : kind.width);
    h.finishedLength = H(parts == 3 ? 11 : kind.length);
    h.stockDescription = parts == 3 ? "80# GLOSS TEXT" : kind.stock;
    // Reads partDescription, so it has to follow that assignment. Job 12 is titled POSTCARDS,
    // without a season.
    h.jobTitle = job == kTitleIsDescription ? h.partDescription
                 : parts == 3
                     ? std::string("VISITOR GUIDE")
                     : std::string(kSeasons[static_cast<std::size_t>(job % kSeasons.size())]) +
                           " " + kind.description;
    h.partNumber = static_cast<std::int16_t>(p);
    block.Set(h);
    out.push_back(std::move(block));
  }
  return out;
}

std::vector<EstimatePartBlock> SavedQuote(const Date& date,
                                          const std::vector<const DemoCustomer*>& customers,
                                          int quote) {
  // The seven quotes take rows 1, 4, 7, 0, 3, 6 and 9, so no kind repeats.
  const JobKind& kind = kJobKinds[static_cast<std::size_t>((quote * 3 + 1) % kJobKinds.size())];
  const DemoCustomer& c = *customers[static_cast<std::size_t>((quote * 11 + 2) % customers.size())];
  const int parts = quote == kTwoPartQuote ? 2 : 1;
  std::vector<EstimatePartBlock> out;
  for (int p = 1; p <= parts; ++p) {
    EstimatePartBlock block =
        CreateEstimatePartBlock(DateBefore(date, 60 - quote * 6), static_cast<std::int16_t>(parts));
    auto h = block.Get<PartHeaderRecord>();
    h.status = std::string(1, p == 1 ? part_status::kSaved : part_status::kInProgress);
    h.customerCode = c.code;
    h.customerName = c.name.substr(0, 20);
    h.quoteNumber = kFirstSavedQuote + static_cast<float>(quote);
    h.partDescription = p == 1 ? kind.description : "RETURN ENVELOPES";
    // Part 2 doubles the quantity: quote 4 is 5,000 trifold brochures with 10,000 return
    // envelopes.
    h.quantity = kind.quantity * static_cast<float>(p);
    h.finishedWidth = H(p == 1 ? kind.width : 9.5);
    h.finishedLength = H(p == 1 ? kind.length : 4.13);
    h.stockDescription = p == 1 ? kind.stock : "24# WHITE WOVE #10 ENV";
    h.jobTitle = std::string("QUOTE ") + kind.description;
    h.partNumber = static_cast<std::int16_t>(p);
    block.Set(h);
    out.push_back(std::move(block));
  }
  return out;
}

}  // namespace

DemoFile ArchiveOf(const ArchiveKind& kind, const std::vector<EstimatePartBlock>& parts) {
  DemoFile f{std::string(kind.fileName), documents::kArchiveRecordLength, {}};
  ArchiveRecord header = documents::NewArchiveHeader(kind);
  auto h = codec::Decode<documents::ArchiveHeader>(header);
  // The header is record 1, so the last part ends at 1 + blockRecords x parts. The 58 jobs make 60
  // parts of 13 records, giving 781; the 7 quotes make 8 parts of 10, giving 81.
  h.lastRecordInUse = static_cast<float>(1 + kind.blockRecords * static_cast<int>(parts.size()));
  codec::Encode(h, header);
  // Comes after the encode, so that whatever the header holds from byte 28 on ends as blanks.
  if (kind.blankRestAtHeaderWrite) std::fill(header.begin() + 28, header.end(), ' ');
  f.records.emplace_back(header.begin(), header.end());
  for (const EstimatePartBlock& block : parts) {
    for (int k = 1; k <= kind.blockRecords; ++k) {
      // Block records count from 1. A quote keeps just the first 10 records of its block.
      const layout::ConstBytes r = block.RecordBytes(k);
      f.records.emplace_back(r.begin(), r.end());
    }
  }
  return f;
}

std::vector<DemoFile> DemoHistoryFiles(const Date& date,
                                       const std::vector<DemoCustomer>& customers) {
  std::vector<const DemoCustomer*> listed;
  for (const DemoCustomer& c : customers) {
    // The pointers refer to the caller's vector and are used during this call only. Leaving out
    // the deleted slot keeps jobs from being given a customer without a code.
    if (!c.code.empty()) listed.push_back(&c);
  }
  if (listed.empty()) throw DemoError("the demo history needs customers");
  std::vector<EstimatePartBlock> jobs, quotes;
  for (int job = 0; job < kHistoryJobs; ++job) {
    for (EstimatePartBlock& part : HistoryJob(date, listed, job)) jobs.push_back(std::move(part));
  }
  for (int quote = 0; quote < kSavedQuotes; ++quote) {
    for (EstimatePartBlock& part : SavedQuote(date, listed, quote))
      quotes.push_back(std::move(part));
  }
  return {ArchiveOf(documents::kHistoryFile, jobs), ArchiveOf(documents::kQuoteArchive, quotes)};
}

void CheckDemoHistory(const PathResolver& resolver, std::string_view dataPath,
                      std::vector<std::string>& problems) {
  for (const ArchiveKind* kind : {&documents::kHistoryFile, &documents::kQuoteArchive}) {
    const std::string name(kind->fileName);
    RecordFile archive =
        RecordFile::Open(resolver, std::string(dataPath) + name, documents::kArchiveRecordLength,
                         ShareMode::kReadShared, IfMissing::kReadAsEmpty);
    // A missing file opens as an empty one, so its absence must be asked for; the loop then goes
    // on to the other archive.
    if (!archive.Exists()) {
      problems.push_back(name + " is missing");
      continue;
    }
    // Without its header record the file must divide into whole blocks: 781 - 1 is 60 x 13. A file
    // of only a header passes this and is caught by the part count at the end.
    const float header = documents::ReadArchiveHeader(archive).lastRecordInUse;
    if (header != static_cast<float>(archive.RecordCount()) ||
        std::fmod(header - 1, static_cast<float>(kind->blockRecords)) != 0) {
      problems.push_back(name + ": the header does not end the last whole part");
      continue;
    }
    const bool jobs = kind == &documents::kHistoryFile;
    const float below = jobs ? kFirstJobNumber : kFirstQuoteNumber;
    std::int64_t parts = 0;
    documents::ForEachArchiveBlock(archive, *kind, [&](std::int64_t first, layout::ConstBytes b) {
      ++parts;
      const auto h = codec::Decode<PartHeaderRecord>(b.first(documents::kArchiveRecordLength));
      const float number = jobs ? h.jobNumber : h.quoteNumber;
      // The range is negated as a whole so that a value that is not a number, which fails both
      // comparisons, is reported too.
      if (!(number >= 1 && number < below) || h.partNumber < 1) {
        problems.push_back(name + ": record " + std::to_string(first) +
                           " is not the start of a stored part");
      }
      return true;
    });
    if (parts == 0) problems.push_back(name + " holds no part");
  }
}

}  // namespace torvane::standins::demo
