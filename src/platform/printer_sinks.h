// The three kinds of "LPT1:" port the `printer` setting can name.  Internal
// to the platform: programs get a PrinterPort from MakePrinterPort.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace torvane::printer_sinks {

std::unique_ptr<PrinterPort> MakeDevicePort(std::string path, PrinterOptions options);
std::unique_ptr<PrinterPort> MakeCommandPort(std::vector<std::string> argv, PrinterOptions options);
std::unique_ptr<PrinterPort> MakeSpoolPort(std::string dir, PrinterOptions options);

}  // namespace torvane::printer_sinks
