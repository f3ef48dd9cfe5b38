/*
 * Writes a block as name=value lines, one per prefix slot in layout order, then the image past the
 * prefix as one hex line.
 */
#include "session_dump.h"

#include <cstdio>

namespace torvane::testing {

namespace {
std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}
}  // namespace

std::string DumpBlock(const SharedBlock& block) {
  std::string out;
  for (const layout::Field& f : BlockPrefixLayout().fields) {
    out += std::string(f.name) + "=";
    if (IsTextSlot(f)) {
      const std::string t = block.Text(f);
      // Hex keeps blanks and control bytes visible and the slot on one line.
      out += Hex(std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()));
    } else if (f.type == layout::FieldType::kFloat32) {
      char buf[32];
      // Nine significant digits tell any two different finite float32 values apart.
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(block.Float32(f)));
      out += buf;
    } else {
      out += Hex(block.Image().subspan(f.offset, f.width));
    }
    out += "\n";
  }
  out += "tail=" + Hex(block.Image().subspan(kBlockPrefixLength)) + "\n";
  return out;
}

}  // namespace torvane::testing
