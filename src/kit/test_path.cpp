/*
 * Turns a DOS path into a host path, asks the host for its status, and tells file, directory,
 * absence and error apart by the outcome.
 */
#include "kit/test_path.h"

#include <filesystem>
#include <system_error>

#include "platform/os_error.h"

namespace torvane::kit {

int TestPath(const PathResolver& paths, std::string_view dosPath) {
  std::filesystem::path host;
  try {
    host = paths.ResolveDirectory(dosPath);
  } catch (const RunError& e) {
    return e.number();
  }
  std::error_code ec;
  const auto status = std::filesystem::status(host, ec);
  if (!ec) {
    return status.type() == std::filesystem::file_type::directory ? kPathDirectory : kPathFile;
  }
  if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    return RunErrorFromErrno(ec.value());
  }
  // This error is not read: a failed look at the parent gives false and so counts as path not
  // found.
  std::error_code parentError;
  return std::filesystem::is_directory(host.parent_path(), parentError) ? kPathNothing
                                                                        : err::kPathNotFound;
}

}  // namespace torvane::kit
