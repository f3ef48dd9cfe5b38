// The real programs in a real terminal: a tmux server of the test's own,
// 80 x 25, a temporary folder with a private runtime directory for the
// session, keys by send-keys and the screen by capture-pane.
#pragma once

#include <filesystem>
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

 private:
  std::filesystem::path dir_;
  std::string server_;
};

}  // namespace torvane::testing
