// First program of the hand-over test: fills every prefix slot and a byte
// pattern over positions 124-1249, writes its dump to $BLK_OUT/before and
// hands over through HUBMENU to $BLK_NEXT.  It also lists the descriptors
// it started with, which the last program compares with its own.
#include <cstdlib>
#include <fstream>

#include "helpers/fd_list.h"
#include "shared/chain.h"
#include "shared/session_main.h"
#include "support/session_dump.h"

using namespace torvane;

int main() {
  // What this process inherited, before the session opened anything.
  const std::string inherited = OpenDescriptorList();
  return RunProgramMain("BLK_WRITER", [&](Session& session) {
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/fds-before") << inherited;
    SharedBlock& b = session.block();
    b.Declare(1250);
    int n = 0;
    for (const layout::Field& f : BlockPrefixLayout().fields) {
      ++n;
      if (IsTextSlot(f)) {
        if (f.offset != slot::kProgramPath.offset) {
          b.SetText(f, std::string(f.name) + "\x1b\xff\x01 " + std::to_string(n));
        }
      } else if (f.type == layout::FieldType::kFloat32) {
        b.SetFloat32(f, static_cast<float>(n) + 0.25f);
      } else {
        std::vector<std::uint8_t> raw(f.width);
        for (std::size_t i = 0; i < raw.size(); ++i)
          raw[i] = static_cast<std::uint8_t>(0xA0 + n + i);
        b.SetBytes(f.offset, raw);
      }
    }
    std::vector<std::uint8_t> pattern(1250 - 124);
    for (std::size_t i = 0; i < pattern.size(); ++i)
      pattern[i] = static_cast<std::uint8_t>(i * 37 + 11);
    b.SetBytes(124, pattern);
    const std::string next = std::getenv("BLK_NEXT");
    b.SetText(slot::kNextProgram, next);
    std::ofstream(std::string(std::getenv("BLK_OUT")) + "/before") << testing::DumpBlock(b);
    ChainViaHub(session, next);
  });
}
