// JOB's save as a second process, for the tests that cut it off after a
// write step (tests/documents/job_save_test.cpp).  DIR is the data and job
// folder, named by its host path (drive C is "/", as in the test sessions).
//
//   job_save DIR            as JOB's save step: recovers the journals, tests
//                           the paper of the two-part job in DIR/PASSB.EST
//                           (part 1 4120 sheets of ITEM.INV item 2, part 2
//                           2060 sheets of item 3, 1030 sheets a unit) and
//                           saves it into DIR/JBFILE.EST with the paper
//                           reserved; prints "saved N" (its write steps)
//   job_save DIR nopaper    the same job with no stock items: ITEM.INV is
//                           neither opened nor changed
//   job_save DIR lock FILE  locks FILE (a journal) as its writer does,
//                           prints "locked" and waits for its input to end
// A run-time error prints "error N".
#include "documents/programs/job_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "documents/job_ticket_parameters.h"
#include "platform/journal.h"
#include "platform/share_lock.h"
#include "platform/write_fault.h"

int main(int argc, char** argv) {
  using namespace torvane;
  using namespace torvane::documents;
  if (argc < 2) return 2;
  const std::string dir = std::string(argv[1]) + "/";
  const std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "lock") {
    if (argc != 4) return 2;
    const int fd = ::open(argv[3], O_RDWR | O_CLOEXEC);
    if (fd == -1 || !detail::TryLockWholeFile(fd)) return 1;
    std::cout << "locked" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
  }
  if (!mode.empty() && mode != "nopaper") return 2;
  const bool paper = mode.empty();

  PlatformConfig config;
  config.drives['C'] = "/";
  const PathResolver resolver(config);
  try {
    SharedBlock block;
    block.Declare(kJobTicketParametersLength);
    block.SetText(slot::kDataPath, dir);
    block.SetText(slot::kJobPath, dir);
    if (paper) {
      block.SetFloat32(jobparams::kStockItemRecord, 2, 1);
      block.SetFloat32(jobparams::kStockItemRecord, 3, 2);
    }
    block.SetFloat32(jobparams::kPaperNeedDivisor, 1030);

    RecoverJournals(resolver, dir);
    // As JOB holds them: the pass file and, with paper, ITEM.INV.
    const RecordFile pass = RecordFile::Open(resolver, dir + "PASSB.EST", 220,
                                             ShareMode::kReadShared, IfMissing::kFail);
    RecordFile items;
    if (paper) {
      items = RecordFile::Open(resolver, dir + "ITEM.INV", 450, ShareMode::kReadWriteDenyWrite,
                               IfMissing::kFail);
    }
    const JobPaper tested =
        TestJobPaper(block, items, 2, [](int part) { return Single(part == 1 ? 4120 : 2060); });
    SaveJob(resolver, block, items, pass, 2, tested);
    std::cout << "saved " << WriteStepCount() << std::endl;
  } catch (const RunError& e) {
    std::cout << "error " << e.number() << std::endl;
    return 1;
  }
  return 0;
}
