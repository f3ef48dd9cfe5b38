// QUOTE's save as a second process, for the tests that cut it off after a
// write step (tests/documents/quote_archive_test.cpp):
//
//   qt_save ROOT   saves the two-part quote of ROOT/PASSB.EST into
//                  ROOT/QTFILE.EST (drive C is ROOT) and prints its write
//                  steps ("saved 26"); a run-time error prints "error N".
#include <iostream>

#include "documents/quote_archive.h"
#include "documents/quote_parameters.h"
#include "platform/write_fault.h"

int main(int argc, char** argv) {
  using namespace torvane;
  if (argc != 2) return 2;
  PlatformConfig config;
  config.drives['C'] = argv[1];
  const PathResolver resolver(config);
  try {
    SharedBlock block;
    block.Declare(documents::kQuoteParametersLength);
    block.SetText(slot::kJobPath, "C:\\");
    block.SetFloat32(documents::quoteparams::kQuoteNumber, 1001.0f);
    RecordFile pass = RecordFile::Open(resolver, "C:\\PASSB.EST", 220,
                                       ShareMode::kReadWriteDenyWrite, IfMissing::kFail);
    documents::SaveQuote(resolver, block, pass, 2, "03-15-24");
    std::cout << "saved " << WriteStepCount() << std::endl;
  } catch (const RunError& e) {
    std::cout << "error " << e.number() << std::endl;
    return 1;
  }
  return 0;
}
