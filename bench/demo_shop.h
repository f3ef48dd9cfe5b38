// The demo shop in a scratch directory for the whole-program benchmarks:
// its settings (pauses off) and a session over a headless console that
// leaves a price screen with ESC, under the any-program locator.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "documents/block_rates.h"
#include "documents/job_rates.h"
#include "documents/job_ticket_parameters.h"
#include "estimating/pass_file.h"
#include "estimating/rate_files.h"
#include "kit/headless.h"
#include "platform/path_resolver.h"
#include "platform/record_file.h"
#include "shared/session.h"
#include "shared/settings.h"
#include "standins/demo_data.h"

namespace torvane::bench {

struct DemoShop {
  std::filesystem::path root;
  std::filesystem::path dir;
  Settings settings;
  PlatformConfig config;

  // `parts` 3: the booklet's cover once more as part 3.
  explicit DemoShop(const char* name, int parts = 2) {
    std::string templ =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root = templ;
    dir = root / "shop";
    standins::demo::WriteDemoShop(dir, Date{2024, 3, 15});
    settings = LoadSettingsFile((dir / std::string(standins::demo::kSettingsFileName)).string());
    settings.drives['C'] = dir;
    settings.pauseScale = 0;
    config = PlatformConfigFrom(settings);
    if (parts == 3) AddThirdPart();
  }
  ~DemoShop() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  DemoShop(const DemoShop&) = delete;
  DemoShop& operator=(const DemoShop&) = delete;

  PathResolver resolver() const { return PathResolver(config); }

  void AddThirdPart() {
    RecordFile pass = estimating::OpenPassFile(resolver(), settings.dataPath, "PASSB.EST");
    estimating::WriteEstimatePart(pass, 3, estimating::ReadEstimatePart(pass, 1));
    for (int p = 1; p <= 3; ++p) {
      estimating::UpdatePassRecord<estimating::PartHeaderRecord>(
          pass, p, [](estimating::PartHeaderRecord& h) { h.partCount = 3; });
    }
    CloseAllFiles();
  }

  // The block's prefix as the menus hand it over.
  SharedBlock Prefix() const {
    SharedBlock block;
    block.SetFloat32(slot::kAccessValue, static_cast<float>(settings.accessValue.value_or(0)));
    block.SetText(slot::kDataPath, settings.dataPath);
    block.SetText(slot::kScreenTitle, settings.screenTitle);
    block.SetFloat32(slot::kForegroundColour, static_cast<float>(settings.foreground));
    block.SetFloat32(slot::kBackgroundColour, static_cast<float>(settings.background));
    return block;
  }

  // JOB's block as the program that starts it fills it: the rate values by
  // HUBMENU's routine, each part's quantity at ratio 1, part 1 computed,
  // the tickets printed only when `tickets`.
  void FillJobBlock(SharedBlock& block, bool tickets = false) const {
    using namespace documents::jobparams;
    using namespace estimating;
    const PathResolver paths = resolver();
    const std::string& dataPath = settings.dataPath;
    block.Declare(documents::kJobTicketParametersLength);
    documents::StoreBlockRates(block, documents::JobRateSlots(),
                               documents::RatesFromFiles(paths, dataPath));
    const RecordFile pass = estimating::OpenRateFile(paths, dataPath, {"PASSB.EST", 220});
    for (std::size_t p = 1; p <= 3; ++p) {
      const auto h = ReadPassRecord<PartHeaderRecord>(pass, static_cast<int>(p));
      block.SetFloat32(kPartQuantity, h.quantity, p);
      block.SetFloat32(kQuantityRatio, 1.0f, p);
      block.SetText(kPriceType, "C", p);
    }
    block.SetFloat32(kSaveWithoutTicket, tickets ? 0 : 1);
    block.SetText(slot::kPassFileName, "PASSB.EST");
    CloseAllFiles();
  }

  // `printer`: where "LPT1:" goes; none is the settings' printer.
  std::unique_ptr<Session> MakeSession(SharedBlock block,
                                       std::unique_ptr<PrinterPort> printer = nullptr) const {
    return std::make_unique<Session>(
        std::move(block), settings,
        [] {
          auto console = std::make_unique<kit::HeadlessConsole>();
          console->AddKey(kit::kEscKey);  // leaves a price screen at once
          return console;
        },
        std::move(printer), std::make_unique<AnyProgram>());
  }
  std::unique_ptr<Session> MakeSession() const { return MakeSession(Prefix()); }
};

}  // namespace torvane::bench
