// The layer order of the tree, read from its #include lines: platform,
// runtime, kit, shared, the subsystems, then the executables and the
// stand-ins.  A file may include its own layer and the layers before it;
// a subsystem may use only the subsystems it is built on; a subsystem's
// programs (its programs/ folder) are included by nothing but themselves and
// the executables' mains.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace torvane::testing {

struct IncludeViolation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string include;
  std::string why;
};

// Every quoted #include under `srcRoot` that goes against the order.
std::vector<IncludeViolation> FindLayerViolations(const std::filesystem::path& srcRoot);

}  // namespace torvane::testing
