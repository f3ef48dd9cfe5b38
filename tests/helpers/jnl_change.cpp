// The journal tests' second process (see tests/support/journal_scene.h).
//
//   jnl_change ROOT change    makes the scene's change through a journal
//   jnl_change ROOT recover   recovers the journals of the data folder
//   jnl_change ROOT hold      begins the change, prints "begun", and commits
//                             when its input ends
// Each prints what it did and its write steps ("committed 14"); a conflict
// prints "conflict JOURNAL FILE RECORD".
#include <iostream>
#include <string>

#include "platform/journal.h"
#include "platform/write_fault.h"
#include "support/journal_scene.h"

int main(int argc, char** argv) {
  using namespace torvane;
  namespace scene = testing::journal_scene;
  if (argc != 3) return 2;
  PlatformConfig config;
  config.drives['C'] = argv[1];
  const PathResolver resolver(config);
  const std::string mode = argv[2];
  const std::string data = scene::kDataPath;
  try {
    if (mode == "recover") {
      const JournalRecovery r = RecoverJournals(resolver, data);
      std::cout << "recovered " << r.completed << " torn " << r.torn << " locked " << r.leftLocked
                << " steps " << WriteStepCount() << std::endl;
      return 0;
    }
    // The program holds A.DAT open for its whole run; the other two files
    // the journal opens itself.
    RecordFile a = RecordFile::Open(resolver, data + "A.DAT", 10, ShareMode::kReadWriteDenyWrite,
                                    IfMissing::kFail);
    Journal journal = Journal::Begin(resolver, data, scene::kJournal,
                                     {{&a, 3, scene::Record("a3 new", 10)},
                                      {data + "B.DAT", 16, 2, scene::Record("b2 new", 16)},
                                      {data + "B.DAT", 16, 3, scene::Record("b3 new", 16)},
                                      {data + "B.DAT", 16, 4, scene::Record("b4 new", 16)},
                                      {data + "C.DAT", 7, 2, scene::Record("c2 new", 7)},
                                      {data + "C.DAT", 7, 1, scene::Record("c1 new", 7)},
                                      {&a, 1, scene::Record("a1 new", 10)}});
    if (mode == "hold") {
      std::cout << "begun" << std::endl;
      std::string line;
      while (std::getline(std::cin, line)) {
      }
    } else if (mode != "change") {
      return 2;
    }
    journal.Commit();
    std::cout << "committed " << WriteStepCount() << std::endl;
  } catch (const JournalConflict& c) {
    std::cout << "conflict " << c.journal() << " " << c.file() << " " << c.record() << std::endl;
    return 1;
  } catch (const RunError& e) {
    std::cout << "error " << e.number() << std::endl;
    return 1;
  }
  return 0;
}
