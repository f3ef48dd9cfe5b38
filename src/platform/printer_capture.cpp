/*
 * Printouts are gathered in one State that the port and its sinks hold jointly, so results stay
 * readable after a sink is gone. Bytes collect in the pending text, and a successful close moves
 * them to the finished list. Requested failures are stored there too and used up as they are
 * raised.
 */
#include "platform/printer_capture.h"

namespace torvane {

struct CapturePrinter::State {
  std::vector<std::string> printouts;
  std::string pending;
  int opened = 0;
  int open = 0;
  int writesUntilFailure = 0;  // 0: no failure asked for
  int writeError = 0;
  int closeError = 0;
  int openError = 0;
};

namespace {

class CaptureSink final : public PrinterSink {
 public:
  explicit CaptureSink(std::shared_ptr<CapturePrinter::State> state) : state_(std::move(state)) {
    ++state_->open;
    ++state_->opened;
    // One pending buffer serves all sinks, so opening a second one early would wipe the first
    // one's bytes.
    state_->pending.clear();
  }
  ~CaptureSink() override { Discard(); }

 protected:
  void DoWrite(std::span<const std::uint8_t> bytes, Location where) override {
    // With 2 asked for, the first write counts down to 1 and is kept; the second reaches 0 and
    // raises before the append.
    if (state_->writesUntilFailure > 0 && --state_->writesUntilFailure == 0) {
      Raise(state_->writeError, where, "test printer: failure asked for");
    }
    state_->pending.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void DoClose(Location where) override {
    if (state_->closeError != 0) {
      const int number = state_->closeError;
      // Cleared before Raise, which does not return; pending and the open count stay untouched for
      // the retry.
      state_->closeError = 0;
      Raise(number, where, "test printer: failure asked for");
    }
    state_->printouts.push_back(std::move(state_->pending));
    state_->pending.clear();
    --state_->open;
  }
  void DoDiscard() noexcept override {
    state_->pending.clear();
    // Balances the constructor's increment, as a successful DoClose does; running both for one
    // sink would count it twice.
    --state_->open;
  }

 private:
  std::shared_ptr<CapturePrinter::State> state_;
};

}  // namespace

CapturePrinter::CapturePrinter() : state_(std::make_shared<State>()) {}

const std::vector<std::string>& CapturePrinter::printouts() const { return state_->printouts; }
const std::string& CapturePrinter::pending() const { return state_->pending; }
int CapturePrinter::opened() const { return state_->opened; }
int CapturePrinter::open() const { return state_->open; }

void CapturePrinter::FailAtWrite(int k, int number) {
  // Zero or less cancels an earlier request.
  state_->writesUntilFailure = k;
  state_->writeError = number;
}
void CapturePrinter::FailAtClose(int number) { state_->closeError = number; }
void CapturePrinter::FailAtOpen(int number) { state_->openError = number; }

std::unique_ptr<PrinterSink> CapturePrinter::DoOpen(Location where) {
  if (state_->openError != 0) {
    const int number = state_->openError;
    state_->openError = 0;
    Raise(number, where, "test printer: failure asked for");
  }
  return std::make_unique<CaptureSink>(state_);
}

}  // namespace torvane
