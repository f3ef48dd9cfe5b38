// Mapping the programs' file names and DOS paths onto host files.
//
// The shop's files have 8.3 names spelled in upper, lower or mixed case;
// the programs ask for them in whatever case their text holds.  A name is
// matched in its directory without regard to case: the exact spelling if it
// exists, else the one entry that matches ignoring case; two such entries
// are ambiguous (error 64).  A name that matches nothing resolves to its
// upper-case spelling, so that files the programs create are upper case.
//
// DOS paths ("C:\SHOP\REP.TXT", "\" or "/" separators) go through the drive
// table of PlatformConfig; a drive not in the table is error 68.  "." is
// skipped and ".." goes up one directory, never above the drive's root
// (error 76), so no typed path reaches outside the mapped drives.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_config.h"
#include "platform/run_error.h"

namespace torvane {

// Resolves `name` (one path component: no "/", "\", NUL, not "." or "..",
// else error 64) inside the host directory `directory`.  The directory
// itself is taken as given.  Does not require the file to exist.
std::filesystem::path ResolveName(const std::filesystem::path& directory, std::string_view name,
                                  Location where = Location::Here());

class PathResolver {
 public:
  explicit PathResolver(const PlatformConfig& config) : config_(&config) {}

  // Maps a DOS path to a host path, matching every directory and the final
  // name without regard to case.  Missing directories along the way keep
  // their upper-case spelling (an open then fails with error 76).  An empty
  // path or an empty final name is error 64.
  std::filesystem::path Resolve(std::string_view dosPath, Location where = Location::Here()) const;

  // Maps a DOS directory ("C:\SHOP\", "C:\SHOP" or "C:") to a host
  // directory, for TestPath-style checks.  Does not require it to exist.
  std::filesystem::path ResolveDirectory(std::string_view dosPath,
                                         Location where = Location::Here()) const;

  const PlatformConfig& config() const { return *config_; }

 private:
  // The host directory of the first `count` components under the drive
  // `root`.  A directory every component of which was found is kept, by
  // the root and the components as spelled: the calculation opens a dozen
  // files in its data directory, and matching the directory again costs a
  // system call a level each time.  The first name of the shop's data
  // directory in a run stands for the rest of it.
  // The host path is a plain string, joined without taking it apart, and
  // a directory not kept is left in `unkept`.
  const std::string& DirectoryOf(const std::filesystem::path& root,
                                 const std::vector<std::string_view>& components, std::size_t count,
                                 std::string& unkept, Location where) const;

  const PlatformConfig* config_;
  mutable std::map<std::string, std::string> directories_;
};

}  // namespace torvane
