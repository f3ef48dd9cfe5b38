// A text dump of a shared block for tests that compare blocks across
// processes: every prefix slot by name, then the image from position 124
// in hex.
#pragma once

#include <string>

#include "shared/shared_block.h"

namespace torvane::testing {

std::string DumpBlock(const SharedBlock& block);

}  // namespace torvane::testing
