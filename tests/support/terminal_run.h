// The real programs in a real terminal: a tmux server of the test's own,
// 80 x 25, a temporary folder with a private runtime directory for the
// session, keys by send-keys and the screen by capture-pane.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace torvane::testing {

// Runs a shell command and returns what it printed.
std::string Shell(const std::string& command);
bool HaveTmux();

class TerminalRun {
 public:
  // `prefix` names the temporary folder and the tmux server.
  explicit TerminalRun(std::string_view prefix);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // The temporary folder (the current directory of the started command).
  const std::filesystem::path& dir() const { return dir_; }
  // The session's runtime directory ($XDG_RUNTIME_DIR of the command).
  std::filesystem::path runtime() const { return dir_ / "runtime"; }

  // Starts `binDir`/torvane with `arguments` in `workDir` (default: the
  // folder), with `environment` ("NAME=value ...") added; when it ends the
  // pane shows "LAUNCHER-ENDED <status>".
  void StartLauncher(const std::string& binDir, const std::string& arguments,
                     const std::filesystem::path& workDir = {},
                     const std::string& environment = {});

  std::string Screen() const;
  // The same with the colours: each change of attributes as the escape
  // sequence the terminal was sent (capture-pane -e).
  std::string ScreenWithColours() const;
  void Keys(const std::string& keys) const;
  // Waits up to ten seconds until the screen shows `text`; returns the
  // screen as last seen.
  std::string WaitFor(const std::string& text) const;
  // WaitFor, failing the test with the screen when the text never comes.
  std::string Expect(const std::string& text) const;
  // Writes the settings file `t.conf` into the folder: access value 1,
  // white on blue, no pauses, drive C: mapped to the folder and
  // C:\DATA\ as data and job path, then `extraLines`.
  void WriteSettings(const std::string& extraLines = {}) const;
  // The value of a tmux format for the pane, e.g. "#{alternate_on}".
  std::string Display(const std::string& format) const;
  // The cursor's row, from 1.
  int CursorRow() const;
  // Waits up to five seconds until the cursor stands at `row` and `column`
  // (from 1), then a moment more: a field drops a key typed before it is
  // drawn, so a key for a field is sent once the field waits.
  void AtField(int row, int column) const;

 private:
  std::filesystem::path dir_;
  std::string server_;
};

// A test of the real programs on the demo shop: SetUp skips the test when
// tmux is missing or makedemo (in `binDir`) is not built, else makes the
// run, folder named by `prefix`, and makedemo's shop for `date`
// (YYYY-MM-DD) in it as `shop_`.
class DemoShopInTerminal : public ::testing::Test {
 protected:
  DemoShopInTerminal(std::string binDir, std::string prefix, std::string date);
  void SetUp() override;

  void Keys(const std::string& keys) const { run_->Keys(keys); }
  std::string Expect(const std::string& text) const { return run_->Expect(text); }
  void AtField(int row, int column) const { run_->AtField(row, column); }
  int CursorRow() const { return run_->CursorRow(); }
  // A file of the shop's data folder.
  std::filesystem::path Data(const std::string& name) const { return shop_ / "DATA" / name; }

  std::unique_ptr<TerminalRun> run_;
  std::filesystem::path shop_;

 private:
  std::string binDir_, prefix_, date_;
};

}  // namespace torvane::testing
