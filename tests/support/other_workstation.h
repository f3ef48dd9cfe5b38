// Another workstation for the file-sharing tests: a second process
// (plat_holder) that opens a file in a share mode and keeps it open until
// this object is destroyed (or the process is killed).
#pragma once

#include <filesystem>
#include <string>

#include "platform/record_file.h"
#include "support/helper_process.h"

namespace torvane::testing {

class OtherWorkstation {
 public:
  // Starts `helperDir`/plat_holder on `path` in `mode`.  Its first line
  // ("held W", "held R" or "refused 70") is then read with ReadLine().
  OtherWorkstation(const std::string& helperDir, const std::filesystem::path& path, ShareMode mode);
  ~OtherWorkstation();
  OtherWorkstation(const OtherWorkstation&) = delete;
  OtherWorkstation& operator=(const OtherWorkstation&) = delete;

  // The holder's next line, without its line end ("<eof>" at the end).
  std::string ReadLine();
  void Send(const std::string& line);
  // Kills the holder with SIGKILL and reaps it; true when it died of it.
  bool Kill();

 private:
  RunningHelper holder_;
};

}  // namespace torvane::testing
