/*
 * Holds the state checks common to all printouts and the parsing of the printer setting. The
 * public Write, Close and Discard test closed_ before they reach a sink's own DoWrite, DoClose or
 * DoDiscard. ParsePrinterSetting turns text into a kind with a path or an argument vector, and
 * MakePrinterPort passes these to the factory for that kind. Malformed settings throw
 * std::invalid_argument instead of raising a run-time error.
 */
#include "platform/printer.h"

#include <stdexcept>

#include "platform/printer_sinks.h"

namespace torvane {

void PrinterSink::Write(std::span<const std::uint8_t> bytes, Location where) {
  // Printing on a closed printout is a program fault, not a printer error.
  if (closed_) Raise(err::kBadFileMode, where, "printout already closed");
  if (!bytes.empty()) DoWrite(bytes, where);
}

void PrinterSink::Write(std::string_view bytes, Location where) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), where);
}

void PrinterSink::Close(Location where) {
  if (closed_) return;
  // When DoClose raises, closed_ stays false, so the caller can still repeat Close or call
  // Discard.
  DoClose(where);
  closed_ = true;
}

void PrinterSink::Discard() noexcept {
  if (closed_) return;
  DoDiscard();
  closed_ = true;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("command holds a NUL character");
  }
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word.empty() so that a quoted empty argument survives: lp '' gives two words,
  // the second empty. Quoted and plain pieces that touch form one word, so a'b c'd becomes "ab
  // cd".
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word.
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("unclosed ' in command");
      word.append(line.substr(i + 1, end - i - 1));
      // Leaves i on the closing quote; the loop's own ++i then steps past it.
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) throw std::invalid_argument("unclosed \" in command");
        if (line[i] == '"') break;
        // Before any other character the backslash is kept, so "a\b" in double quotes still holds
        // its backslash.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          ++i;
        }
        word.push_back(line[i]);
      }
    } else if (c == '\\') {
      if (i + 1 >= line.size()) throw std::invalid_argument("command ends with a backslash");
      word.push_back(line[++i]);
    } else {
      word.push_back(c);
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) throw std::invalid_argument("empty command");
  return words;
}

PrinterSetting ParsePrinterSetting(std::string_view value) {
  const std::size_t colon = value.find(':');
  // Only the first colon splits, so later ones stay in the path. Without a colon, kind is the
  // whole value and rest is empty, so a bare "spool" fails below for want of a path.
  const std::string_view kind = value.substr(0, colon);
  const std::string_view rest =
      colon == std::string_view::npos ? std::string_view{} : value.substr(colon + 1);
  PrinterSetting s;
  if (kind == "device") {
    s.kind = PrinterSetting::Kind::kDevice;
  } else if (kind == "command") {
    s.kind = PrinterSetting::Kind::kCommand;
    s.argv = SplitCommandLine(rest);
    return s;
  } else if (kind == "spool") {
    s.kind = PrinterSetting::Kind::kSpool;
  } else {
    throw std::invalid_argument("printer must be device:PATH, command:COMMAND or spool:DIR");
  }
  if (rest.empty()) throw std::invalid_argument("printer " + std::string(kind) + ": needs a path");
  if (rest.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("printer path holds a NUL character");
  }
  s.path = std::string(rest);
  return s;
}

std::unique_ptr<PrinterPort> MakePrinterPort(const PrinterSetting& setting,
                                             PrinterOptions options) {
  switch (setting.kind) {
    case PrinterSetting::Kind::kDevice:
      return printer_sinks::MakeDevicePort(setting.path, std::move(options));
    case PrinterSetting::Kind::kCommand:
      return printer_sinks::MakeCommandPort(setting.argv, std::move(options));
    case PrinterSetting::Kind::kSpool:
      return printer_sinks::MakeSpoolPort(setting.path, std::move(options));
  }
  throw std::invalid_argument("unknown printer kind");
}

}  // namespace torvane
