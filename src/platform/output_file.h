// Output files: report files written from the start, in order.
//
// Create() truncates an existing file (or creates it, in upper case when no
// name matches) in the kOutput share mode: it is refused with error 70 while
// another process has the file open, and then nothing is truncated or
// created.  Writes are gathered in a 64 KiB buffer and reach the file when it
// fills, on Flush() and on Close(); an error there (disk full 61, I/O 57) is
// raised by the call that wrote.  The file is in the same registry as record
// files, so CloseAllFiles() flushes and closes it.
//
// With OutputShare::kSharedWithAll the file is opened for writing with
// nobody denied (an output open with a SHARED clause): it then coexists
// with other workstations' opens that deny nothing, and is refused only by
// one that denies writers or holds the file in compatibility mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/path_resolver.h"
#include "platform/run_error.h"

namespace torvane {

enum class OutputShare { kExclusive, kSharedWithAll };

class OutputFile {
 public:
  static OutputFile Create(const std::filesystem::path& path, Location where = Location::Here());
  static OutputFile Create(const std::filesystem::path& path, OutputShare share,
                           Location where = Location::Here());
  static OutputFile Create(const PathResolver& resolver, std::string_view dosPath,
                           Location where = Location::Here());

  OutputFile();  // a closed file
  OutputFile(OutputFile&&) noexcept;
  OutputFile& operator=(OutputFile&&) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Flushes and closes; an error at this point is lost, so call Close().
  ~OutputFile();

  // Appends bytes (code page 437 text as the programs print it).  Error 52
  // once closed.
  void Write(std::span<const std::uint8_t> bytes, Location where = Location::Here());
  void Write(std::string_view bytes, Location where = Location::Here());
  void Flush(Location where = Location::Here());
  // Flushes and closes; raises the flush error after closing.
  void Close(Location where = Location::Here());

  bool IsOpen() const;
  const std::filesystem::path& Path() const;

  struct State;

 private:
  explicit OutputFile(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace torvane
