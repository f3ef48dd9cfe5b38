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
#include "estimating/pass_file.h"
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

  std::unique_ptr<Session> MakeSession(SharedBlock block) const {
    return std::make_unique<Session>(
        std::move(block), settings,
        [] {
          auto console = std::make_unique<kit::HeadlessConsole>();
          console->AddKey(kit::kEscKey);  // leaves a price screen at once
          return console;
        },
        nullptr, std::make_unique<AnyProgram>());
  }
  std::unique_ptr<Session> MakeSession() const { return MakeSession(Prefix()); }
};

}  // namespace torvane::bench
