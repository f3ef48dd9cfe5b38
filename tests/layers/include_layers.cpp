/*
 * Finds quoted includes that break the layer order between the folders of a source tree.
 * FindLayerViolations walks the tree, turns each file's path relative to the root into a Place,
 * and passes it with each include to Check. Check reads the include as a path from the same root
 * and looks both ends up in the MayUse table.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace torvane::testing {

namespace {

namespace fs = std::filesystem;

// What each folder of src/ may include, its own folder counted.
const std::map<std::string, std::set<std::string>>& MayUse() {
  static const std::set<std::string> kBase = {"platform", "runtime", "kit", "shared"};
  static const auto With = [](std::initializer_list<std::string> more) {
    std::set<std::string> s = kBase;
    s.insert(more.begin(), more.end());
    return s;
  };
  // Built by With from kBase, so the three statics must keep this order.
  static const std::set<std::string> kAll =
      With({"estimating", "documents", "costing", "schedule", "customers", "standins", "programs"});
  static const std::map<std::string, std::set<std::string>> kMayUse = {
      {"platform", {"platform"}},
      {"runtime", {"platform", "runtime"}},
      {"kit", {"platform", "runtime", "kit"}},
      {"shared", kBase},
      {"estimating", With({"estimating"})},
      // The job file and the quote archive hold part blocks and price them.
      {"documents", With({"estimating", "documents"})},
      // Costing and the schedule read the job file and the part blocks.
      {"costing", With({"estimating", "documents", "costing"})},
      {"schedule", With({"estimating", "documents", "schedule"})},
      {"customers", With({"customers"})},
      {"standins", kAll},
      {"programs", kAll},
  };
  return kMayUse;
}

bool IsSubsystem(const std::string& folder) {
  return folder == "estimating" || folder == "documents" || folder == "costing" ||
         folder == "schedule" || folder == "customers";
}

struct Place {
  std::string folder;        // first component under src/
  bool programFile = false;  // inside a subsystem's programs/ folder
};

// A file directly under the root gets its own name as folder, which MayUse does not list, so its
// includes are reported.
Place PlaceOf(const fs::path& relative) {
  auto it = relative.begin();
  Place p;
  if (it == relative.end()) return p;
  p.folder = it->string();
  ++it;
  // Something must follow "programs": costing/programs/a.h counts, a file named costing/programs
  // does not.
  if (it != relative.end() && std::next(it) != relative.end() && it->string() == "programs") {
    p.programFile = IsSubsystem(p.folder);
  }
  return p;
}

// Returns the reason for a refusal, or an empty string if the include is allowed. A file needs the
// folder path even for a header beside it.
std::string Check(const Place& from, const std::string& include) {
  if (include.find('/') == std::string::npos) return "names no folder of src/";
  const Place to = PlaceOf(fs::path(include));
  const auto& mayUse = MayUse();
  const auto rule = mayUse.find(from.folder);
  if (rule == mayUse.end()) return "folder " + from.folder + " is not in the layer order";
  if (mayUse.find(to.folder) == mayUse.end()) return to.folder + " is not a folder of src/";
  if (rule->second.count(to.folder) == 0) return from.folder + " may not use " + to.folder;
  // This comes on top of the folder rule. costing/a.cpp may use costing but not
  // costing/programs/b.h, which is open to costing/programs/c.cpp and to the top-level programs
  // folder. Even standins is refused.
  if (to.programFile && from.folder != "programs" &&
      !(from.programFile && from.folder == to.folder)) {
    return "program files of " + to.folder + " are included only by their own programs";
  }
  return {};
}

}  // namespace

std::vector<IncludeViolation> FindLayerViolations(const fs::path& srcRoot) {
  // Matches quoted includes only, so system headers in angle brackets are passed over, as is a
  // line that starts with //.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(srcRoot)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
  }
  // Violations come out in path order, then by line, whatever order the directory walk gives.
  std::sort(files.begin(), files.end());
  std::vector<IncludeViolation> found;
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, srcRoot);
    const Place from = PlaceOf(relative);
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      // m refers into text, so its match must be used before the next getline.
      const std::string why = Check(from, m[1]);
      if (!why.empty()) found.push_back({relative.string(), line, m[1], why});
    }
  }
  return found;
}

}  // namespace torvane::testing
