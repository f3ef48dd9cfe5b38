/*
 * Marks an estimate as quoted and copies it to the archive. SaveQuote stamps the part headers
 * first and only then reads the archive records from the same pass file, so the archived copy
 * carries the discount, quote number and date just written. The append is planned before it is
 * written, because the block takes its last record number in between.
 */
#include "documents/quote_archive.h"

#include <vector>

#include "documents/archive_file.h"
#include "documents/quote_parameters.h"
#include "estimating/estimate_results.h"
#include "estimating/pass_file.h"

namespace torvane::documents {

using namespace quoteparams;

void StampPassFile(const PathResolver& resolver, const SharedBlock& block, RecordFile& pass,
                   int partCount, std::string_view today, Location where) {
  const int count = estimating::CheckedPartCount(partCount, where);
  estimating::PassChange change(pass);
  for (int p = 1; p <= count; ++p) {
    estimating::UpdatePassRecord<estimating::PartHeaderRecord>(
        change, p,
        [&](estimating::PartHeaderRecord& h) {
          h.discountPercent = block.Int16(kDiscountPercent, static_cast<std::size_t>(p), where);
          h.partNumber = static_cast<std::int16_t>(p);
          h.quoteNumber = block.Float32(kQuoteNumber, 0, where);
          h.entryDate = std::string(today);
        },
        where);
  }
  change.Commit(resolver, block.Text(slot::kDataPath, 0, where), kQuoteJournal, where);
}

void SaveQuote(const PathResolver& resolver, SharedBlock& block, RecordFile& pass, int partCount,
               std::string_view today, Location where) {
  StampPassFile(resolver, block, pass, partCount, today, where);
  const std::vector<ArchiveRecord> records =
      ArchiveRecordsFromPass(pass, kQuoteArchive, partCount, where);
  ArchiveAppendPlan plan = PlanArchiveAppend(resolver, block.Text(slot::kJobPath, 0, where),
                                             kQuoteArchive, records, where);
  // The last record the append will fill: a plan starting at record 12 with ten records gives 12 -
  // 1 + 10 = 21.
  const auto last = plan.firstRecord - 1 + static_cast<std::int64_t>(records.size());
  block.SetFloat32(slot::kLineCount, static_cast<float>(last), 0, where);
  WriteArchiveAppend(plan, where);
  // Set last, so that an append that fails does not leave the quote marked as saved.
  block.SetFloat32(kQuoteSaved, 1.0f, 0, where);
}

}  // namespace torvane::documents
