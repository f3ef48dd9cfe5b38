// Test fixture of the lookup and pick-list tests: a fixture directory as
// drive C, a headless console that keeps the screen as it stood at every
// key the program waited for (the windows are closed again before the
// lists return), and readers for the list lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/window_kit.h"
#include "platform/path_resolver.h"
#include "platform/platform_config.h"

namespace torvane::testing {

class SnapshotConsole : public kit::HeadlessConsole {
 public:
  // The screen at each key wait: text dump and attribute dump.
  std::vector<std::string> texts;
  std::vector<std::string> attributes;

 protected:
  kit::KeySource& keys() override { return tap_; }

 private:
  class Tap : public kit::KeySource {
   public:
    explicit Tap(SnapshotConsole& owner) : owner_(owner) {}
    kit::Key Poll() override { return owner_.HeadlessConsole::keys().Poll(); }
    kit::Key Wait() override {
      owner_.texts.push_back(owner_.screen().TextDump());
      owner_.attributes.push_back(owner_.screen().AttributeDump());
      return owner_.HeadlessConsole::keys().Wait();
    }

   private:
    SnapshotConsole& owner_;
  };
  Tap tap_{*this};
};

inline std::vector<std::string> DumpLines(const std::string& dump) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a list window's sixteen list rows (screen rows 4 to 19,
// from column 3), trailing blanks cut, empty rows left out.
inline std::vector<std::string> ListLines(const std::string& textDump) {
  std::vector<std::string> out;
  const std::vector<std::string> rows = DumpLines(textDump);
  for (std::size_t r = 3; r < 19 && r < rows.size(); ++r) {
    // Column 1, then the frame's left side (three bytes of UTF-8).
    std::string line = rows[r].size() > 4 ? rows[r].substr(4) : "";
    // The frame's right side stands at column 79.
    const std::size_t frame = line.rfind("\u2502");
    if (frame != std::string::npos) line.erase(frame);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lookup-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    config_.drives['C'] = dir_;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  PlatformConfig config_;
  PathResolver files_{config_};
  SnapshotConsole console_;
  kit::WindowKit kit_{console_};
};

inline const kit::Key kF1 = kit::ExtendedKey(kit::scan::kF1);
inline const kit::Key kF2 = kit::ExtendedKey(kit::scan::kF2);
inline const kit::Key kF3 = kit::ExtendedKey(kit::scan::kF3);
inline const kit::Key kDown = kit::ExtendedKey(kit::scan::kDown);
inline const kit::Key kRight = kit::ExtendedKey(kit::scan::kRight);
inline const kit::Key kEnd = kit::ExtendedKey(kit::scan::kEnd);

}  // namespace torvane::testing
