// A real ACTBIL over a given data folder holding the shop of
// tests/costing/actbil_shop.h, for the tests that cut a close off at every
// write step (tests/costing/actbil_cut_test.cpp).
//
//   act_close DATA close    results not printed; job 101 accepted as
//                           estimated and billed at the adjusted price, then
//                           out to COST
//   act_close DATA leave    started (recovering what a cut left) and left
//   act_close DATA prompt   results printed on a printer whose first write
//                           fails: prints "at the printer prompt" there and
//                           waits to be killed
// Prints the program handed over to.  TMPDIR should name a folder of the
// test's own: the session's scratch folder stays behind when it is cut off.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "costing/actbil.h"
#include "costing/actbil_shop.h"
#include "kit/headless.h"
#include "support/session.h"

namespace {

using namespace torvane;

// Keys as scripted; once they are used up the user walks away: the process
// waits where it is until it is killed.
class WaitingConsole : public kit::HeadlessConsole {
 protected:
  kit::KeySource& keys() override { return source_; }

 private:
  class Source : public kit::KeySource {
   public:
    explicit Source(WaitingConsole& owner) : owner_(owner) {}
    kit::Key Poll() override { return owner_.Scripted().Poll(); }
    kit::Key Wait() override {
      if (owner_.KeysLeft() == 0) {
        std::cout << "at the printer prompt" << std::endl;
        for (;;) ::pause();
      }
      return owner_.Scripted().Wait();
    }

   private:
    WaitingConsole& owner_;
  };
  kit::KeySource& Scripted() { return HeadlessConsole::keys(); }

  Source source_{*this};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string data = std::string(argv[1]) + "/";
  const std::string mode = argv[2];
  testing::TestSession::Options options;
  options.prepare = [&](Settings& s) {
    s.dataPath = data;
    s.jobPath = data;
    s.drives['C'] = "/";  // the host paths serve as DOS paths
  };
  options.failingPrinter = mode == "prompt";
  if (mode == "prompt") options.console = [] { return std::make_unique<WaitingConsole>(); };
  testing::TestSession t(options);
  costing::actbil::shop::PutRates(t.block());
  if (mode == "close") {
    t.console().Type("n101\r22\x1b");
  } else if (mode == "leave") {
    t.console().Type("n\x1b");
  } else if (mode == "prompt") {
    t.printer().FailAtWrite(1, 27);
    t.console().Type("y101\r22");
  } else {
    return 2;
  }
  try {
    std::cout << t.Run([](Session& s) { costing::actbil::RunActbil(s); }).program << std::endl;
  } catch (const std::exception& e) {
    std::cout << "failed: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
