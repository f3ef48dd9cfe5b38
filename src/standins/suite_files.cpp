/*
 * Joins the layout lists of the five layers into one and derives from it the file names no report
 * may overwrite, so a file whose layout is added to a layer's list is protected without a second
 * entry here.
 */
#include "standins/suite_files.h"

#include <set>
#include <string>

#include "costing/actbil_layouts.h"
#include "documents/layouts.h"
#include "estimating/layouts.h"
#include "schedule/schedule_files.h"
#include "shared/layouts.h"

namespace torvane::standins {

std::vector<layout::Layout> SuiteLayouts() {
  std::vector<layout::Layout> all;
  for (const layout::Layout& l : shared::SharedLayouts()) all.push_back(l);
  for (const layout::Layout& l : estimating::EstimatingLayouts()) all.push_back(l);
  for (const layout::Layout& l : documents::DocumentsLayouts()) all.push_back(l);
  for (const layout::Layout& l : costing::actbil::ActbilLayouts()) all.push_back(l);
  for (const layout::Layout& l : schedule::ScheduleLayouts()) all.push_back(l);
  return all;
}

ProtectedFiles SuiteProtectedFiles(const std::filesystem::path& settingsFile) {
  // A layout is named by its file ("PASSB.EST/1" is a record kind of
  // PASSB.EST); names without an extension name a record type only.
  std::set<std::string> names{"JOBCOUNT.DAT", "QTCOUNT.DAT"};
  for (const layout::Layout& l : SuiteLayouts()) {
    const std::string file(l.name.substr(0, l.name.find('/')));
    if (file.find('.') != std::string::npos) names.insert(file);
  }
  ProtectedFiles files;
  // The set has already merged the record kinds of one file into a single name.
  files.names.assign(names.begin(), names.end());
  if (!settingsFile.empty()) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(settingsFile, ec);
    // Protected by its path, not its name; if the canonical form cannot be had, the absolute path
    // is used.
    files.paths.push_back(ec ? std::filesystem::absolute(settingsFile) : canonical);
  }
  return files;
}

}  // namespace torvane::standins
