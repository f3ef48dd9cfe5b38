// The printer behind "LPT1:".  The suite setting `printer` names where the
// printouts go:
//
//   device:PATH     a character device (a parallel or USB printer port),
//                   written as the programs print, with a timeout
//   command:ARGS    a spool command (for example `lp -d shop -o raw`) run
//                   with an argument vector split from ARGS, never through a
//                   shell; it is given the whole printout on its standard
//                   input when the printout ends
//   spool:DIR       one file per printout in DIR, named by program and time
//
// A printout is what a program prints between opening the printer and
// closing it.  Bytes go out exactly as printed, printer control strings
// included.  Every failure is a RunError with the printer error numbers the
// programs' printer-error prompts expect, raised at the failing statement:
//
//   24 device timeout     the printer took nothing for the whole timeout
//   25 device fault       the device reported an I/O error, or the spool
//                         command failed or ended with a non-zero status
//   27 out of paper       the device said so: the lp drivers answer a write
//                         with ENOSPC, and their status (LPGETSTATUS) has the
//                         paper-out bit set
//   68 device unavailable the device, the spool directory or the spool
//                         command is not there
//
// After a failure the prompt may retry the statement: a failed Write may be
// called again, and a failed Close hands the whole printout over again.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_error.h"

namespace torvane {

// One printout on its way to the printer.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  PrinterSink() = default;
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // Prints bytes.  A failed call leaves nothing of its bytes in a printout
  // that is handed over later (spool file, spool command, capture); on a
  // device, bytes the printer took before it stopped are on the paper, as
  // with any printer.
  void Write(std::span<const std::uint8_t> bytes, Location where = Location::Here());
  void Write(std::string_view bytes, Location where = Location::Here());

  // Ends the printout and hands it over.  When the hand-over fails the
  // printout is kept and Close may be called again; once it succeeds, later
  // calls do nothing.
  void Close(Location where = Location::Here());

  // Drops a printout that is not to be handed over (the user abandoned it
  // after a printer error).  Destroying a sink that was not closed does the
  // same: a printout cut short by an error is never delivered half.
  void Discard() noexcept;

  bool closed() const { return closed_; }

 protected:
  virtual void DoWrite(std::span<const std::uint8_t> bytes, Location where) = 0;
  virtual void DoClose(Location where) = 0;
  virtual void DoDiscard() noexcept = 0;

 private:
  bool closed_ = false;
};

// The "LPT1:" port: starts one sink per printout.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Starts a printout.  A printer that is not there is error 68.
  std::unique_ptr<PrinterSink> Open(Location where = Location::Here()) { return DoOpen(where); }

 protected:
  virtual std::unique_ptr<PrinterSink> DoOpen(Location where) = 0;
};

struct PrinterOptions {
  // Names spool files; an upper-case program name such as "ROSTER".
  std::string programName = "TORVANE";
  // The local time that names spool files; empty means the system clock.
  std::function<std::tm()> localTime;
  // How long a device or spool command may take nothing before error 24.
  std::chrono::milliseconds timeout{30000};
};

struct PrinterSetting {
  enum class Kind { kDevice, kCommand, kSpool };
  Kind kind = Kind::kSpool;
  std::string path;               // device or spool directory
  std::vector<std::string> argv;  // spool command
};

// Parses the value of the `printer` setting.  A value that is not one of the
// three forms throws std::invalid_argument with a message for the user.
PrinterSetting ParsePrinterSetting(std::string_view value);

// Splits a command line on blanks and tabs.  Single quotes keep everything
// up to the next single quote; double quotes keep everything up to the next
// double quote, a backslash there escaping `"` and `\`; outside quotes a
// backslash escapes the next character.  An unclosed quote or an empty line
// throws std::invalid_argument.
std::vector<std::string> SplitCommandLine(std::string_view line);

std::unique_ptr<PrinterPort> MakePrinterPort(const PrinterSetting& setting,
                                             PrinterOptions options = {});

}  // namespace torvane
