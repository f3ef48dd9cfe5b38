// The suite's settings file: `key = value` lines.
//
// - A line whose first non-blank character is '#' is a comment, as is an
//   empty line.  A '#' later in a line is part of the value (company names
//   such as "SHOP #2" are common).
// - Blanks around the key and the value are dropped.  A value may be put in
//   double quotes to keep blanks at its ends.
// - Values take the C escapes \a \b \f \n \r \t \v \\ \' \" \? \ooo \xhh, so
//   printer strings can hold control bytes.  Other characters are UTF-8 and
//   become code page 437 bytes.
// - A key not listed below, a key given twice, or a value that does not fit
//   its key is an error naming the file and the line.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Settings {
  // Texts for the shared block (code page 437 bytes).
  std::optional<std::string> programPath;  // unset: the launcher's own directory
  std::string dataPath;
  std::string jobPath;
  std::string jobDiskFlag;
  std::string companyName;
  std::string screenTitle;
  std::string printerCodeA, printerCodeB, printerCodeC, printerCodeD;
  std::string printerInit;
  std::string pageEject;
  // The number the entry guards compare; it shows a program was entered
  // from the suite's menus.
  std::optional<double> accessValue;
  double foreground = 0;
  double background = 0;
  // The quote's letterhead and options, which the dispatcher puts in
  // QUOTE's extension.
  std::string letterheadAddress, letterheadCity, letterheadPhone, letterheadFax;
  std::string quoteFooter;
  int quoteTopMargin = 0;             // blank lines before a printed quote
  bool quoteWholeUnits = false;       // prices cut to whole units
  bool quoteLetterheadFooter = true;  // the letterhead under a printed quote
  // Platform settings.
  std::string printer;               // "spool:DIR", "device:PATH" or "command:..."; empty: not set
  std::optional<std::string> today;  // "YYYY-MM-DD": a fixed system date
  double pauseScale = 1.0;
  bool monochrome = false;
  std::map<char, std::string> drives;  // "drive.C" -> directory; key upper case

  // Where each key was read ("data_path" -> "torvane.conf:4"), so that a
  // later check of its value names the line.
  std::map<std::string, std::string> placeOf;
};

// Parses the text of a settings file; `source` names it in messages.
Settings ParseSettings(std::string_view text, const std::string& source);
// Reads and parses a file.
Settings LoadSettingsFile(const std::string& path);
// The settings as a file that ParseSettings reads back to the same values
// (the launcher hands it on to every program of the session).
std::string FormatSettings(const Settings& s);

// The settings file the launcher reads when none is named:
// ./torvane.conf, $XDG_CONFIG_HOME/torvane/torvane.conf (default
// ~/.config), /etc/torvane.conf; nullopt when none exists.
std::optional<std::string> FindSettingsFile();

}  // namespace torvane
