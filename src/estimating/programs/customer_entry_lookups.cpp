// The F2 lookups of the customer entry, over the job path's files.

#include "estimating/programs/customer_entry.h"
#include "platform/path_resolver.h"
#include "shared/lookups.h"
#include "shared/pick_lists.h"

namespace torvane::estimating {

double LookupEntryCustomer(Session& session, Location where) {
  const PathResolver files(session.platform());
  float record = 0;
  int found = 0;
  shared::LookupCustomer(session.kit(), files, session.block().Text(slot::kJobPath), record, found,
                         where);
  // The lookup reports through its last two arguments; the record counts only when found is 1, and
  // callers take 0 as no choice.
  return found == 1 ? record : 0;
}

SalesmanChoice PickEntrySalesman(Session& session, double current, Location where) {
  const PathResolver files(session.platform());
  // The same variable carries the preselected number in and the picked one out. It is returned
  // even when nothing was found, so the caller must test found before using it.
  float number = static_cast<float>(current);
  int found = 0;
  std::string name;
  shared::PickSalesman(session.kit(), files, session.block().Text(slot::kJobPath), number, found,
                       name, where);
  return {found == 1, number};
}

}  // namespace torvane::estimating
