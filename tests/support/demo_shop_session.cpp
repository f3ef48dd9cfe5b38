/*
 * Makes a throwaway shop on disk, then opens a session on it; the destructor undoes both in
 * reverse.
 */
#include "support/demo_shop_session.h"

#include <unistd.h>

#include "standins/demo_data.h"

namespace torvane::testing {

namespace fs = std::filesystem;

DemoShopSession::DemoShopSession(std::string_view name,
                                 const std::function<void(Settings&)>& prepare)
    : shop_(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))),
      files_(shop_ / "DATA") {
  // Leftovers under the same name and process id would mix with the new files.
  fs::remove_all(shop_);
  standins::demo::WriteDemoShop(shop_, Date{2024, 3, 15});
  const fs::path shop = shop_;
  session_ = std::make_unique<TestSession>([shop, prepare](Settings& s) {
    s.drives['C'] = shop.string();
    s.dataPath = "C:\\DATA\\";
    s.jobPath = "C:\\DATA\\";
    s.companyName = std::string(standins::demo::kCompanyName);
    // Runs last, so the caller's settings win over those above.
    if (prepare) prepare(s);
  });
}

DemoShopSession::~DemoShopSession() {
  // The session ends while its files still exist.
  session_.reset();
  std::error_code ec;
  fs::remove_all(shop_, ec);
}

}  // namespace torvane::testing
