/*
 * Walks a layout's fields in table order, claiming bytes for each, and returns at the first fault
 * with a message led by that field's name.
 */
#include "platform/record_layout.h"

#include <algorithm>
#include <vector>

namespace torvane::layout {

std::string CheckLayout(const Layout& layout) {
  std::vector<int> owner(layout.recordLength, -1);
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const Field& f = layout.fields[i];
    const std::string name(f.name);
    // Comes before End(), whose count - 1 would wrap at zero.
    if (f.count == 0 || f.width == 0) return name + ": empty field";
    const std::size_t natural = NaturalWidth(f.type);
    if (natural != 0 && f.width != natural) return name + ": width does not match its type";
    if (f.stride != 0 && f.stride < f.width) return name + ": elements overlap";
    // Must precede the byte loop, which indexes owner unchecked. Offset 10, width 2, count 3,
    // packed: End() is 16, so a 16-byte record passes.
    if (f.End() > layout.recordLength) return name + ": runs past the record";
    for (std::size_t e = 0; e < f.count; ++e) {
      for (std::size_t b = f.OffsetOf(e); b < f.OffsetOf(e) + f.width; ++b) {
        if (owner[b] >= 0) {
          return name + ": shares byte " + std::to_string(b) + " with " +
                 std::string(layout.fields[static_cast<std::size_t>(owner[b])].name);
        }
        owner[b] = static_cast<int>(i);
      }
    }
  }
  return {};
}

}  // namespace torvane::layout
