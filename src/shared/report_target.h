// Where a report goes: the device text of the report chooser turned into a
// destination, and a byte sink opened on it.
//
//   "LPT1:", "PRN", "LPT1" (any case, with or without a colon, any
//   extension, in any directory - as DOS treats device names)  the printer
//   "CONS:", "SCRN:", "CON"                                   the console
//   "NUL"                                                     nothing
//   anything else                                             a file
//
// A file name is a DOS path through the drive map.  It is refused with
// error 70, as a locked file is, when it names one of the suite's own data
// or index files (*.EST, *.INV, *.REC and the history sort's work files) or
// a file this program holds open, so that a mistyped report name can never
// truncate the job file.  Otherwise the file is created or overwritten.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/path_resolver.h"
#include "platform/printer.h"
#include "platform/run_error.h"

namespace torvane {
class Session;

namespace kit {
class Screen;
}

enum class ReportTargetKind { kPrinter, kConsole, kNothing, kFile };

struct ReportTarget {
  ReportTargetKind kind = ReportTargetKind::kPrinter;
  std::filesystem::path file;  // kFile only: the host path
};

// The kind a device name stands for, or kFile when it is no device.
ReportTargetKind DeviceKindOf(std::string_view device);

// Whether a file name (the last component) is one of the suite's own files.
bool IsSuiteFileName(std::string_view name);

// Whether this process has the file open on any descriptor.
bool HeldOpenByThisProcess(const std::filesystem::path& file);

// Resolves the device text as the chooser hands it over (trailing blanks
// already removed, not empty).
ReportTarget ResolveReportTarget(std::string_view device, const PathResolver& resolver,
                                 Location where = Location::Here());

// The console as a byte sink: CR is dropped and LF ends the line, every
// other byte shows as its glyph; nothing reaches the terminal raw.
std::unique_ptr<PrinterSink> MakeConsoleSink(kit::Screen& screen);

// Opens the sink for a target.  The printer comes from the session; a file
// is created (emptied when it exists), in the share the program's copy of
// the chooser asks for.
std::unique_ptr<PrinterSink> OpenReportSink(Session& session, const ReportTarget& target,
                                            OutputShare fileShare,
                                            Location where = Location::Here());

}  // namespace torvane
