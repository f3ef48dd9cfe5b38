/*
 * Supplies rate records from the rate files and the paper price from a stock lookup. The bindery
 * file has its own handle, while typesetting, camera, press-parameter and press reads take turns
 * on one shared channel. A camera read therefore has to follow a successful OpenCamera with no
 * other file loaded in between, and a press read expects the channel to hold the press file or to
 * be closed. Typesetting rates are cached in the object, but press parameters live in a structure
 * the caller keeps from part to part.
 */
#include "estimating/rate_source.h"

#include <cstddef>

#include "estimating/part_block.h"

namespace torvane::estimating {

Single PressParameters::MaskPrice(int mask, int item, Location where) const {
  // Both numbers are checked before the shift to base 0, so mask 2, item 3 reads [1][2].
  return maskPrices[static_cast<std::size_t>(CheckedIndex(mask, 1, 4, where) - 1)]
                   [static_cast<std::size_t>(CheckedIndex(item, 1, 6, where) - 1)];
}

double PressParameters::CoverageFactor(char letter) const {
  if (letter < 'A' || letter > 'J') return 0;
  return coverage.coverageFactor[static_cast<std::size_t>(letter - 'A')];
}

FileRateSource::FileRateSource(const PathResolver& resolver, std::string dataPath,
                               ShareMode cameraPressMode, IfMissing ifMissing)
    : resolver_(resolver),
      dataPath_(std::move(dataPath)),
      cameraPressMode_(cameraPressMode),
      ifMissing_(ifMissing) {}

RecordFile FileRateSource::Open(const RateFileSpec& spec, Location where, ShareMode mode) {
  return OpenRateFile(resolver_, dataPath_, spec, mode, where, ifMissing_);
}

std::array<float, 6> FileRateSource::OutFactors(Location where) {
  rateChannel_.Close();
  RecordFile out = Open(kOutFactorFile, where);
  return ReadOutFactors(out, where);
}

void FileRateSource::BeginPart(Location where) {
  // Open on the next line runs before its result is assigned, so without this close the old handle
  // would still be open during the reopening.
  bindery_.Close();
  bindery_ = Open(kBinderyRateFile, where);
}

BinderyRateRecord FileRateSource::Bindery(int operation, Location where) {
  if (!bindery_.IsOpen()) bindery_ = Open(kBinderyRateFile, where);
  return ReadBinderyRate(bindery_, operation, where);
}

std::optional<TypesettingRates> FileRateSource::Typesetting(Location where) {
  // A cached set is returned without touching the shared channel.
  if (typesetting_) return typesetting_;
  rateChannel_.Close();
  rateChannel_ = Open(kTypesettingRateFile, where);
  if (!IsEmptyRateFile(rateChannel_, where)) {
    TypesettingRates rates;
    for (int kind = 1; kind <= 3; ++kind) {
      rates[static_cast<std::size_t>(kind - 1)] = ReadTypesettingRate(rateChannel_, kind, where);
    }
    // Stored only once all three kinds are read, so an empty file leaves the cache unset and the
    // next call reads again.
    typesetting_ = rates;
  }
  rateChannel_.Close();
  return typesetting_;
}

bool FileRateSource::OpenCamera(Location where) {
  rateChannel_.Close();
  rateChannel_ = Open(kCameraRateFile, where, cameraPressMode_);
  if (IsEmptyRateFile(rateChannel_, where)) {
    rateChannel_.Close();
    return false;
  }
  // The channel stays open here because Camera reads from it without opening anything itself.
  return true;
}

CameraRateRecord FileRateSource::Camera(int operation, Location where) {
  return ReadCameraRate(rateChannel_, operation, where);
}

void FileRateSource::LoadPressParameters(PressParameters& values, Location where) {
  // Each file on the rate channel in turn; a file found empty leaves the
  // values an earlier part read.
  const auto next = [&](const RateFileSpec& spec) {
    rateChannel_.Close();
    rateChannel_ = Open(spec, where);
    return !IsEmptyRateFile(rateChannel_, where);
  };
  if (next(kPlateRateFile)) {
    values.plates = ReadPlateRate(rateChannel_, kPlatesRecord, where);
    values.plateSets = ReadPlateRate(rateChannel_, kPlateSetsRecord, where);
  }
  if (next(kMaskMaterialFile)) {
    for (int m = 1; m <= 4; ++m) {
      const MaskMaterialRecord mask = ReadMaskMaterial(rateChannel_, m, where);
      for (std::size_t j = 0; j < 6; ++j) {
        // Dividing by 100.0 keeps the fraction: a stored 1250 becomes 12.5.
        values.maskPrices[static_cast<std::size_t>(m - 1)][j] =
            Single(mask.maskPrice[j] / 100.0, where);
      }
    }
  }
  if (next(kStepRepeatRateFile)) values.stepRepeat = ReadStepRepeatRate(rateChannel_, where);
  if (next(kCoverageFile)) values.coverage = ReadCoverage(rateChannel_, where);
  if (next(kInkRateFile)) values.ink = ReadInkRate(rateChannel_, where);
  next(kPaperRateFile);  // read without a length test: an empty file gives zeros
  // Unlike the values above, the paper record is replaced on every call, so an earlier part's
  // rates do not survive an empty file.
  values.paper = ReadPaperRate(rateChannel_, where);
  OpenPressFile(where);
}

void FileRateSource::OpenPressFile(Location where) {
  rateChannel_.Close();
  rateChannel_ = Open(kPressRateFile, where, cameraPressMode_);
}

PressRateRecord FileRateSource::Press(int press, Location where) {
  // Handled ahead of the range check, which would reject 0; the channel is not used.
  if (press == 0) {
    const std::array<std::uint8_t, PressRateRecord::kLength> zeros{};
    return codec::Decode<PressRateRecord>(zeros);
  }
  CheckedIndex(press, 1, cost_centre::kPresses, where);
  // Only a closed channel is reopened; one already open is read as it stands, whichever file it
  // holds.
  if (!rateChannel_.IsOpen()) rateChannel_ = Open(kPressRateFile, where, cameraPressMode_);
  return ReadPressRate(rateChannel_, press, where);
}

// The typesetting cache survives this. Bindery and Press reopen their files on demand, whereas
// Camera needs OpenCamera again.
void FileRateSource::CloseAll() {
  rateChannel_.Close();
  bindery_.Close();
}

PaperPrice InventoryPaperPrice::Price(const PartWorkingSet& part, const PaperRateRecord& paper,
                                      std::string& notFound, Location where) {
  StockLookupPart lookup;
  lookup.stockItemNumber = part.stockItemNumber;
  lookup.stockDescription = part.stockDescription;
  lookup.repeatFactor = part.repeatFactor();
  lookup.sheetsPerStockSheet = part.sheetsPerStockSheet;
  lookup.copiesPerSheet = part.copiesPerSheet;
  lookup.quantity = part.quantity;
  const StockPriceResult r = LookupStockPrice(files_, paper, lookup, part.paperPrice, where);
  // Assigned on every call, so the caller's string always reflects this lookup and not an earlier
  // part's.
  notFound = r.notFoundMessage;
  return PaperPrice{r.paperPrice, r.stockPriceFactor};
}

}  // namespace torvane::estimating
