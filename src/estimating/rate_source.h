// Where the calculation's rate values come from.  CALCKAV reads the rate
// files; the job ticket and the quote read their bindery, camera and press
// files the same way but take the other values from their shared-block
// extensions.  A source hands the centres the records of the rate files'
// layouts, so every centre reads one kind of value whatever its source.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "estimating/inventory.h"
#include "estimating/rate_files.h"
#include "estimating/working_set.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "runtime/single.h"

namespace torvane::estimating {

// The values the press and paper lines need, held across parts: a file
// found empty leaves the values an earlier part read (zero before any).
struct PressParameters {
  PlateRateRecord plates;     // PLATES.EST record 2: the plates line
  PlateRateRecord plateSets;  // PLATES.EST record 3: the plate-set line
  // P(m, j) = maskPrice j of mask m / 100, [mask-1][item-1].
  std::array<std::array<Single, 6>, 4> maskPrices{};
  StepRepeatRateRecord stepRepeat;  // the annual amount is 0 without a file
  CoverageRecord coverage;
  InkRateRecord ink;
  PaperRateRecord paper;

  // P(m, j), both 1-based (else error 9).
  Single MaskPrice(int mask, int item, Location where = Location::Here()) const;
  // The coverage factor of a code's letter "A".."J"; any other letter
  // selects no factor and gives 0, so the code adds no ink.
  double CoverageFactor(char letter) const;
};

using TypesettingRates = std::array<TypesettingRateRecord, 3>;  // kinds 1..3

class RateSource {
 public:
  virtual ~RateSource() = default;

  // OUT(1) to OUT(6).
  virtual std::array<float, 6> OutFactors(Location where = Location::Here()) = 0;
  // Before each part's bindery: the bindery file is (re)opened.
  virtual void BeginPart(Location where = Location::Here()) = 0;
  // Bindery operation 1..24 (a number outside is error 9).
  virtual BinderyRateRecord Bindery(int operation, Location where = Location::Here()) = 0;
  // The three typesetting kinds; nullopt when the rates are not to be had
  // (an empty TYPE.EST: the centre shows its message and the next part
  // tries again).
  virtual std::optional<TypesettingRates> Typesetting(Location where = Location::Here()) = 0;
  // Before the camera centre: false when the camera file is empty.
  virtual bool OpenCamera(Location where = Location::Here()) = 0;
  virtual CameraRateRecord Camera(int operation, Location where = Location::Here()) = 0;
  // LoadPressParameters: fills what the source has into `values`.
  virtual void LoadPressParameters(PressParameters& values, Location where = Location::Here()) = 0;
  // Press 1..10; press 0 (run 1 of a part printed on run 2's press only)
  // reads as an all-zero record, as a press beyond the file does; any
  // other number is error 9.
  virtual PressRateRecord Press(int press, Location where = Location::Here()) = 0;
};

// CALCKAV's source: the eleven rate files under the data path, each opened
// for reading with other writers denied, one at a time as the calculation
// reaches it (PRESS.EST stays open for the part's press lines).  A missing
// file is not created; it reads as empty.  The job ticket reads CAMERA.EST
// and PRESS.EST shared (`cameraPressMode`); the quote creates a missing
// file empty (`ifMissing`).
class FileRateSource : public RateSource {
 public:
  FileRateSource(const PathResolver& resolver, std::string dataPath,
                 ShareMode cameraPressMode = ShareMode::kReadDenyWrite,
                 IfMissing ifMissing = IfMissing::kReadAsEmpty);

  std::array<float, 6> OutFactors(Location where = Location::Here()) override;
  void BeginPart(Location where = Location::Here()) override;
  BinderyRateRecord Bindery(int operation, Location where = Location::Here()) override;
  std::optional<TypesettingRates> Typesetting(Location where = Location::Here()) override;
  bool OpenCamera(Location where = Location::Here()) override;
  CameraRateRecord Camera(int operation, Location where = Location::Here()) override;
  void LoadPressParameters(PressParameters& values, Location where = Location::Here()) override;
  PressRateRecord Press(int press, Location where = Location::Here()) override;

  // Opens PRESS.EST on the rate channel for the part's press lines (the
  // end of LoadPressParameters; a source with its press parameters from
  // elsewhere calls it alone).
  void OpenPressFile(Location where = Location::Here());

  // Closes the rate channel and the bindery file (before a hand-over).
  void CloseAll();

 private:
  RecordFile Open(const RateFileSpec& spec, Location where,
                  ShareMode mode = ShareMode::kReadDenyWrite);

  PathResolver resolver_;
  std::string dataPath_;
  ShareMode cameraPressMode_;
  IfMissing ifMissing_;
  RecordFile bindery_;      // file 2
  RecordFile rateChannel_;  // camera, then the press-parameter files, then PRESS.EST
  // TYPE.EST is read once per calculation run; an empty file is retried.
  std::optional<TypesettingRates> typesetting_;
};

// ---- the paper price ----

struct PaperPrice {
  Single paperPrice;        // per 1000 stock sheets
  Single stockPriceFactor;  // 0 = none
};

class PaperPriceSource {
 public:
  virtual ~PaperPriceSource() = default;
  // The price of the part's stock for line 4.  `notFound` receives the
  // inventory's not-found message when there is one.
  virtual PaperPrice Price(const PartWorkingSet& part, const PaperRateRecord& paper,
                           std::string& notFound, Location where = Location::Here()) = 0;
};

// CALCKAV: the stock price lookup over the inventory files.
class InventoryPaperPrice : public PaperPriceSource {
 public:
  explicit InventoryPaperPrice(const InventoryFiles& files) : files_(files) {}
  PaperPrice Price(const PartWorkingSet& part, const PaperRateRecord& paper, std::string& notFound,
                   Location where = Location::Here()) override;

 private:
  const InventoryFiles& files_;
};

}  // namespace torvane::estimating
