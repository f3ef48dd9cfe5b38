/*
 * Prepares the block extension DEVRPT1 reports from. PrepareVarianceReport reads the cost rates,
 * then the centre names and the job file, and has FillDeviationReportExtension lay them out in a
 * copy of the block. The copy replaces the session's block once everything has succeeded, so a
 * file error part of the way leaves the block as it was. A false result tells the menu not to
 * start the report.
 */
#include "standins/variance_fill.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "costing/devrpt_extension.h"
#include "documents/archive_file.h"
#include "estimating/part_block.h"
#include "standins/cost_rates.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace {

namespace ext = costing::devrpt::extension;

// In element order from 46: the first name goes to 46, "DELIVERY" to 50. Changing the order
// relabels the report's columns of materials.
constexpr std::string_view kMaterialNames[] = {"PRESS RUN 1 PAPER", "PRESS RUN 2 PAPER",
                                               "OUTSIDE WORK", "EXTRA CHARGES", "DELIVERY"};
constexpr int kExtraHoursCentre = 51;
constexpr int kPlatesCentre = estimating::cost_centre::kPlates;

}  // namespace

void FillDeviationReportExtension(SharedBlock& block, const schedule::CentreNames& names,
                                  const VarianceRates& rates, const RecordFile& jobFile) {
  block.Declare(costing::devrpt::kDeviationReportLength);
  const std::vector<std::uint8_t> zeros(
      costing::devrpt::kDeviationReportLength - kBlockPrefixLength, 0);
  // Zeroing starts after the prefix, which holds the values the programs share; what the fill does
  // not set afterwards stays 0.
  block.SetBytes(kBlockPrefixLength, zeros);
  for (int c = 1; c <= schedule::kCentres; ++c)
    block.SetText(ext::kCostCentreName, names[static_cast<std::size_t>(c)],
                  static_cast<std::size_t>(c));
  for (std::size_t i = 0; i < std::size(kMaterialNames); ++i)
    block.SetText(ext::kCostCentreName, kMaterialNames[i], schedule::kCentres + 1 + i);

  // Runs from 0 to 51, so element 51 is filled from element 11 and whatever the rates hold at 51
  // is not used.
  for (int c = 0; c <= costing::devrpt::kCentres; ++c) {
    // The extra hours are plate-making time, costed as the plates centre.
    const auto from = static_cast<std::size_t>(c == kExtraHoursCentre ? kPlatesCentre : c);
    const auto to = static_cast<std::size_t>(c);
    block.SetFloat32(ext::kEquipmentRate, rates.equipmentRate[from], to);
    block.SetFloat32(ext::kOverheadFactor, rates.overheadFactor[from], to);
    block.SetFloat32(ext::kLabourRate, rates.labourRate[from], to);
  }

  int count = 0;
  documents::ForEachArchiveBlock(jobFile, documents::kJobFile,
                                 [&](std::int64_t first, layout::ConstBytes bytes) {
                                   // The status is the first byte of the part's first record.
                                   const char status = static_cast<char>(bytes[0]);
                                   if (status != estimating::part_status::kBilled &&
                                       status != estimating::part_status::kNotBilled)
                                     return true;
                                   // Counted before storing, so the list begins at element 1 and
                                   // the final count is also the index of its last entry.
                                   ++count;
                                   block.SetFloat32(ext::kJobPartList, static_cast<float>(first),
                                                    static_cast<std::size_t>(count));
                                   // False ends the walk: the 2000th part is still stored, and
                                   // later ones are left out without a message.
                                   return count < costing::devrpt::kMaxListedParts;
                                 });
  block.SetFloat32(ext::kJobPartCount, static_cast<float>(count));
}

bool PrepareVarianceReport(Session& session) {
  const std::optional<CostRates> rates = ReadCostRatesFile(session, "DEVRPT1");
  // Without rates the step ends before the names and the job file are opened.
  if (!rates) return false;
  VarianceRates v;
  for (const CostRateValue& value : rates->values) {
    const std::string_view name = value.field->name;
    // The rates file may hold values for other fields; those get a null table and are skipped, as
    // is an element above 51. A rate the file does not give stays 0.
    std::array<float, 52>* table = name == "equipmentRate"    ? &v.equipmentRate
                                   : name == "overheadFactor" ? &v.overheadFactor
                                   : name == "labourRate"     ? &v.labourRate
                                                              : nullptr;
    if (table != nullptr && value.element < table->size())
      (*table)[value.element] = static_cast<float>(value.number);
  }
  const std::string dataPath = session.block().Text(slot::kDataPath);
  const std::string jobPath = session.block().Text(slot::kJobPath);
  try {
    const PathResolver resolver(session.platform());
    const schedule::CentreNames names = schedule::LoadScheduleNames(resolver, dataPath);
    const RecordFile jobFile = RecordFile::Open(
        resolver, jobPath + std::string(documents::kJobFile.fileName),
        documents::kArchiveRecordLength, ShareMode::kReadShared, IfMissing::kReadAsEmpty);
    // Filled as a copy because the fill declares and zeroes the extension before it walks the job
    // file, and a RunError on the way must not leave that half done in the session.
    SharedBlock work = session.block();
    FillDeviationReportExtension(work, names, v, jobFile);
    session.block() = work;
    return true;
  } catch (const RunError& e) {
    ShowMessage(session, "DEVRPT1 NOT STARTED: THE RATE OR JOB FILES CANNOT BE READ (ERROR " +
                             std::to_string(e.number()) + ")");
    return false;
  }
}

}  // namespace torvane::standins
