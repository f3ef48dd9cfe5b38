// One change of three files for the journal tests, as the journal helper
// (tests/helpers/jnl_change.cpp) makes it and the tests check it:
//
//   A.DAT  10-byte records, 3 of them; held open by the "program":
//          record 3 rewritten first, record 1 (its header) last
//   b.dat  16-byte records, 2 of them (its name in small letters on disk,
//          named "B.DAT" by the program): record 2 rewritten, records 3 and
//          4 appended
//   C.DAT  7-byte records, missing before: record 2 written before record 1
//          (so record 1 lies in the gap record 2 opens)
//
// Drive C is the scene's root; the data path "C:\DATA\" is its DATA folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace torvane::testing::journal_scene {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;  // data file name -> its bytes

inline constexpr const char* kDataPath = "C:\\DATA\\";
inline constexpr const char* kJournal = "JOBSAVE.JNL";

// A record of `length` bytes: `tag` then dots.
inline Bytes Record(const std::string& tag, std::size_t length) {
  Bytes r(length, '.');
  for (std::size_t i = 0; i < tag.size() && i < length; ++i)
    r[i] = static_cast<std::uint8_t>(tag[i]);
  return r;
}

inline Bytes Join(const std::vector<Bytes>& records) {
  Bytes out;
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

inline Files Before() {
  return {
      {"A.DAT", Join({Record("a1 old", 10), Record("a2 old", 10), Record("a3 old", 10)})},
      {"b.dat", Join({Record("b1 old", 16), Record("b2 old", 16)})},
  };
}

inline Files After() {
  return {
      {"A.DAT", Join({Record("a1 new", 10), Record("a2 old", 10), Record("a3 new", 10)})},
      {"b.dat", Join({Record("b1 old", 16), Record("b2 new", 16), Record("b3 new", 16),
                      Record("b4 new", 16)})},
      {"C.DAT", Join({Record("c1 new", 7), Record("c2 new", 7)})},
  };
}

inline std::filesystem::path DataDir(const std::filesystem::path& root) { return root / "DATA"; }

// Replaces the data folder's files by `files` (journals included: all go).
inline void Put(const std::filesystem::path& root, const Files& files) {
  std::filesystem::remove_all(DataDir(root));
  std::filesystem::create_directories(DataDir(root));
  for (const auto& [name, bytes] : files) {
    std::ofstream out(DataDir(root) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

// Every file in the data folder, journals and hidden temporaries included.
inline Files Get(const std::filesystem::path& root) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(DataDir(root))) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path());
  }
  return files;
}

}  // namespace torvane::testing::journal_scene
