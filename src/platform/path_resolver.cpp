/*
 * Turns DOS names and paths into host paths by matching each component against the entries of its
 * directory. SplitDosPath breaks the text into a drive and components, the drive table gives the
 * root, DirectoryOf walks down from it, and Resolve matches the final name separately. DirectoryOf
 * fills a mutable map from const methods without a lock, so threads sharing one resolver must take
 * turns by their own means.
 */
#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

namespace torvane {

namespace {

constexpr std::size_t kMaxNameLength = 255;

// Only a to z change, whatever the locale; bytes above 127 must be equal to match.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

void CheckComponent(std::string_view name, Location where) {
  // The explicit length 3 keeps the NUL in the search set; a view made from the bare literal would
  // stop before it.
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameLength ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    Raise(err::kBadFileName, where, "bad file name");
  }
}

// `directory` / `name` as a string, as std::filesystem::path would join
// them, without taking either apart into components.
std::string Joined(std::string_view directory, std::string_view name) {
  std::string out;
  out.reserve(directory.size() + 1 + name.size());
  out.append(directory);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

// The entry of `directory` that `name` means: the exact spelling, else the
// single entry equal ignoring case, else the upper-case spelling (`found`
// false).
std::string MatchInDirectory(const std::string& directory, std::string_view name, Location where,
                             bool* found = nullptr) {
  const std::string exact(name);
  if (found != nullptr) *found = true;
  struct stat st;
  // lstat does not follow links, so a symbolic link counts as found even when its target is gone.
  // A hit here also spares the directory scan.
  if (::lstat(Joined(directory, exact).c_str(), &st) == 0) return exact;

  std::vector<std::string> matches;
  // A directory that cannot be opened yields no matches, so the name falls through to its
  // upper-case spelling instead of raising here.
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view entryName(entry->d_name);
      if (entryName != "." && entryName != ".." && SameIgnoringCase(entryName, name)) {
        matches.emplace_back(entryName);
      }
    }
    ::closedir(dir);
  }
  // With Rep.txt and rep.TXT present, REP.TXT raises here, while rep.TXT was already returned by
  // the lstat above.
  if (matches.size() > 1) Raise(err::kBadFileName, where, "two files match " + exact);
  if (matches.size() == 1) return matches.front();
  if (found != nullptr) *found = false;
  return UpperCase(name);
}

// The components are views into the text given to SplitDosPath, which must outlive them.
struct DosPath {
  char drive;
  std::vector<std::string_view> components;
};

// Empty parts are skipped, so "C:X.EST" and "C:\X.EST" give the same result: paths always start at
// the drive root. "C:\SHOP\.\DATA\..\REP.TXT" becomes drive C with SHOP and REP.TXT.
DosPath SplitDosPath(std::string_view text, const PlatformConfig& config, Location where) {
  DosPath out{UpperAscii(config.defaultDrive), {}};
  if (text.size() >= 2 && text[1] == ':') {
    const char letter = UpperAscii(text[0]);
    if (letter < 'A' || letter > 'Z') Raise(err::kBadFileName, where, "bad drive");
    out.drive = letter;
    text.remove_prefix(2);
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (part == "..") {
      if (out.components.empty()) Raise(err::kPathNotFound, where, "above the drive root");
      // The previous name is dropped as text, without a look at the disk, so "\NONE\..\X.EST"
      // equals "\X.EST" even if NONE does not exist.
      out.components.pop_back();
    } else if (!part.empty() && part != ".") {
      CheckComponent(part, where);
      out.components.push_back(part);
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::filesystem::path ResolveName(const std::filesystem::path& directory, std::string_view name,
                                  Location where) {
  CheckComponent(name, where);
  return directory / MatchInDirectory(directory.native(), name, where);
}

const std::string& PathResolver::DirectoryOf(const std::filesystem::path& root,
                                             const std::vector<std::string_view>& components,
                                             std::size_t count, std::string& unkept,
                                             Location where) const {
  std::string key = root.native();
  // CheckComponent refuses NUL inside a name, so NUL as separator keeps the keys apart: "AB", "C"
  // cannot collide with "A", "BC".
  for (std::size_t i = 0; i < count; ++i) key.append(1, '\0').append(components[i]);
  if (const auto kept = directories_.find(key); kept != directories_.end()) return kept->second;
  std::string path = root.native();
  bool allFound = true;
  for (std::size_t i = 0; i < count; ++i) {
    bool found = false;
    path = Joined(path, MatchInDirectory(path, components[i], where, &found));
    allFound = allFound && found;
  }
  // A path with a missing directory is not kept: the directory may be created later under another
  // spelling, and the next call must look again.
  if (!allFound) {
    unkept = std::move(path);
    return unkept;
  }
  // Inserting into a std::map does not move its other elements, so references returned earlier
  // stay valid.
  return directories_.emplace(std::move(key), std::move(path)).first->second;
}

std::filesystem::path PathResolver::ResolveDirectory(std::string_view dosPath,
                                                     Location where) const {
  const DosPath parts = SplitDosPath(dosPath, *config_, where);
  const auto drive = config_->drives.find(parts.drive);
  if (drive == config_->drives.end()) {
    Raise(err::kDeviceUnavailable, where, std::string("no drive ") + parts.drive + ":");
  }
  std::string unkept;
  return std::filesystem::path(
      DirectoryOf(drive->second, parts.components, parts.components.size(), unkept, where));
}

std::filesystem::path PathResolver::Resolve(std::string_view dosPath, Location where) const {
  if (dosPath.empty() || dosPath.back() == '\\' || dosPath.back() == '/' || dosPath.back() == ':') {
    Raise(err::kBadFileName, where, "no file name");
  }
  const DosPath parts = SplitDosPath(dosPath, *config_, where);
  const auto drive = config_->drives.find(parts.drive);
  if (drive == config_->drives.end()) {
    Raise(err::kDeviceUnavailable, where, std::string("no drive ") + parts.drive + ":");
  }
  // "C:SHOP\.." passes the test on the last character yet leaves no components; without this stop,
  // size() - 1 would wrap around.
  if (parts.components.empty()) Raise(err::kBadFileName, where, "no file name");  // "C:.."
  const std::size_t last = parts.components.size() - 1;
  // DirectoryOf may return a reference to this string, so it must live until the result is built.
  std::string unkept;
  const std::string& directory = DirectoryOf(drive->second, parts.components, last, unkept, where);
  // The file itself is matched every time: files come and go.
  return std::filesystem::path(
      Joined(directory, MatchInDirectory(directory, parts.components[last], where)));
}

}  // namespace torvane
