// Where a print channel's bytes go: the printer, a file, or the console
// screen.  The platform's printer and file writers and the kit's console
// each implement this one call.
#pragma once

#include <string_view>

namespace torvane {

class PrintSink {
 public:
  virtual ~PrintSink() = default;

  // Sends bytes (code page 437) as they stand.  The channel has already
  // placed everything: blanks for columns, line ends where lines end
  // ("\r\n" for the printer and files, "\n" for the console, which then
  // moves its cursor to the start of the next row), so a sink never wraps
  // or adds bytes of its own.  Each call carries whole items, so a failed
  // call can be retried as a whole.
  //
  // A failure throws RunError with the printer error the program's
  // printer-error prompt offers (24 time-out, 25 device fault, 27 out of
  // paper, 68 device unavailable) or the file error (57, 61, ...); the
  // channel re-raises it at the statement that printed.
  virtual void Write(std::string_view bytes) = 0;
};

// A sink over any writer with `Write(std::string_view)`: the platform's
// printout (PrinterSink) and output file (OutputFile) are used this way,
// as the platform layer does not know about channels.
template <typename Writer>
class WriterSink final : public PrintSink {
 public:
  explicit WriterSink(Writer& writer) : writer_(writer) {}
  void Write(std::string_view bytes) override { writer_.Write(bytes); }

 private:
  Writer& writer_;
};

}  // namespace torvane
