// A headless session on a demo shop of its own: the shop is made for
// 2024-03-15 in a fresh folder (removed at the end), drive C: is the shop,
// C:\DATA\ the data and job path and the company the demo's.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shared/settings.h"
#include "support/demo_files.h"
#include "support/session.h"

namespace torvane::testing {

class DemoShopSession {
 public:
  // `name` names the folder; `prepare` may change the settings further.
  explicit DemoShopSession(std::string_view name,
                           const std::function<void(Settings&)>& prepare = {});
  ~DemoShopSession();
  DemoShopSession(const DemoShopSession&) = delete;
  DemoShopSession& operator=(const DemoShopSession&) = delete;

  TestSession& session() { return *session_; }
  const std::filesystem::path& shop() const { return shop_; }
  // A file of the shop's DATA folder.
  std::filesystem::path Data(const std::string& name) const { return shop_ / "DATA" / name; }
  const DemoFiles& files() const { return files_; }

 private:
  std::filesystem::path shop_;
  DemoFiles files_;
  std::unique_ptr<TestSession> session_;
};

}  // namespace torvane::testing
