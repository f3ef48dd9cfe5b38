/*
 * Runs plat_holder as a child process and passes each call straight to it. The share mode travels
 * as the enum's decimal number, so the helper must read the same numbering.
 */
#include "support/other_workstation.h"

namespace torvane::testing {

OtherWorkstation::OtherWorkstation(const std::string& helperDir, const std::filesystem::path& path,
                                   ShareMode mode)
    : holder_(helperDir + "/plat_holder", {path.string(), std::to_string(static_cast<int>(mode))}) {
}

OtherWorkstation::~OtherWorkstation() = default;  // end of input: the holder exits

std::string OtherWorkstation::ReadLine() { return holder_.ReadLine(); }

void OtherWorkstation::Send(const std::string& line) { holder_.Send(line); }

bool OtherWorkstation::Kill() { return holder_.Kill(); }

}  // namespace torvane::testing
