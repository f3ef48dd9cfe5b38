// Every record layout of the documents subsystem, for the dump tool and for
// the tests that hold each table against its record.
#pragma once

#include <span>
#include <string_view>

#include "documents/archive_file.h"
#include "platform/record_layout.h"

namespace torvane::documents {

// The archive header ("ArchiveHeader").
std::span<const layout::Layout> DocumentsLayouts();

// How the dump tool reads a whole archive: record 1 by the header's table,
// block records by the part block's tables (record k of a block by the
// layout of record kind k).
struct ArchiveView {
  std::string_view name;  // the archive's file name, e.g. "JBFILE.EST"
  const ArchiveKind* kind;
  const layout::Layout* header;
  std::span<const layout::Layout> blockRecords;  // kind->blockRecords layouts
};
std::span<const ArchiveView> ArchiveViews();

}  // namespace torvane::documents
