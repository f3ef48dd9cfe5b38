// A printer for tests and headless runs: keeps every printout in memory and
// fails on request, so printer-error prompts and retries can be driven.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace torvane {

class CapturePrinter final : public PrinterPort {
 public:
  CapturePrinter();

  // Printouts handed over (closed), oldest first, with exactly the bytes
  // printed.
  const std::vector<std::string>& printouts() const;
  // The bytes of the printout in progress, or empty when none is open.
  const std::string& pending() const;
  // How many printouts were opened, and how many are still in progress
  // (neither closed nor discarded).  One printout at a time: the report
  // channel is the only user.
  int opened() const;
  int open() const;

  // The k-th Write from now (1 = the next one) raises error `number` and
  // keeps none of its bytes; later writes go through again.
  void FailAtWrite(int k, int number);
  // The next Close raises error `number` and keeps the printout, so a second
  // Close hands it over once.
  void FailAtClose(int number);
  // The next Open raises error `number`.
  void FailAtOpen(int number);

  struct State;

 protected:
  std::unique_ptr<PrinterSink> DoOpen(Location where) override;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace torvane
