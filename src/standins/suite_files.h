// Every file layout of the suite in one list (the dump tool prints from it),
// and the files no report may be written over, made from the same list.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/record_layout.h"
#include "shared/session.h"

namespace torvane::standins {

// The layouts of every layer, in layer order.
std::vector<layout::Layout> SuiteLayouts();

// The file of every layout, the counter files, and `settingsFile` (the
// settings in use); the session adds its own directory.
ProtectedFiles SuiteProtectedFiles(const std::filesystem::path& settingsFile = {});

}  // namespace torvane::standins
