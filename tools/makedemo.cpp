// makedemo: writes the demo shop, or checks one.
//
//   makedemo [--date YYYY-MM-DD] DIR   create DIR with the demo shop
//   makedemo --verify DIR              check DIR with the programs' readers
//
// Without --date the shop is made for today.  DIR must not exist: the demo
// shop never overwrites a folder.
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

#include "standins/demo_data.h"

namespace demo = torvane::standins::demo;

namespace {

constexpr const char* kUsage =
    "usage: makedemo [--date YYYY-MM-DD] DIR\n"
    "       makedemo --verify DIR\n";

torvane::Date Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int main(int argc, char** argv) {
  bool verify = false;
  std::string date;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--verify") {
      verify = true;
    } else if (arg == "--date" && i + 1 < argc) {
      date = argv[++i];
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && dir.empty()) {
      dir = arg;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (dir.empty() || (verify && !date.empty())) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    if (verify) {
      const auto problems = demo::VerifyDemoShop(dir);
      for (const std::string& p : problems) std::fprintf(stderr, "makedemo: %s\n", p.c_str());
      if (!problems.empty()) return 1;
      std::printf("%s: the demo shop is sound\n", dir.c_str());
      return 0;
    }
    demo::WriteDemoShop(dir, date.empty() ? Today() : demo::ParseIsoDate(date));
    std::printf("%s: demo shop written\n", dir.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makedemo: %s\n", e.what());
    return 1;
  }
}
