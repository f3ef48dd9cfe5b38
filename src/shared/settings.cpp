/*
 * Turns settings text into a Settings and back, and finds the file to read. ParseSettings splits
 * the text into lines, skips blank and comment lines, refuses a repeated key and passes each value
 * through DecodeValue before ApplyKey converts and stores it. FormatSettings goes the other way
 * through EncodeValue and Number, so a change to one direction needs its counterpart in the other.
 * Errors in a line are thrown as SettingsError by way of LineError, which carries the source name
 * and line number to the helpers.
 */
#include "shared/settings.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/printer.h"
#include "runtime/cp437.h"

namespace torvane {

namespace {

// Ties a key to the string member it fills. ApplyKey and FormatSettings both walk the table below,
// so an entry added there is read and written with no further code.
struct TextKey {
  std::string_view key;
  std::string Settings::*member;
};
constexpr TextKey kTextKeys[] = {
    {"data_path", &Settings::dataPath},
    {"job_path", &Settings::jobPath},
    {"job_disk_flag", &Settings::jobDiskFlag},
    {"company_name", &Settings::companyName},
    {"screen_title", &Settings::screenTitle},
    {"printer_code_a", &Settings::printerCodeA},
    {"printer_code_b", &Settings::printerCodeB},
    {"printer_code_c", &Settings::printerCodeC},
    {"printer_code_d", &Settings::printerCodeD},
    {"printer_init", &Settings::printerInit},
    {"page_eject", &Settings::pageEject},
    {"letterhead_address", &Settings::letterheadAddress},
    {"letterhead_city", &Settings::letterheadCity},
    {"letterhead_phone", &Settings::letterheadPhone},
    {"letterhead_fax", &Settings::letterheadFax},
    {"quote_footer", &Settings::quoteFooter},
};

// Gives -1 for anything that is not a hexadecimal digit; the \x loop in DecodeValue stops on that.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Holds the "source:line" prefix so the value checks can name the place without knowing it. Fail
// is [[noreturn]], and callers lean on that: ParseFlag has no return after its last call.
class LineError {
 public:
  LineError(const std::string& source, int line) : prefix_(source + ":" + std::to_string(line)) {}
  [[noreturn]] void Fail(const std::string& what) const {
    throw SettingsError(prefix_ + ": " + what);
  }

 private:
  std::string prefix_;
};

// The value's bytes: UTF-8 characters become code page 437, escapes give
// their byte as it stands.
std::string DecodeValue(std::string_view raw, const LineError& at) {
  if (!raw.empty() && raw.front() == '"') {
    if (raw.size() < 2 || raw.back() != '"') at.Fail("a quoted value must end with '\"'");
    raw = raw.substr(1, raw.size() - 2);
  }
  std::string out;
  std::size_t i = 0;
  while (i < raw.size()) {
    if (raw[i] != '\\') {
      const std::size_t start = i;
      // DecodeUtf8 moves i past the character, so start to i spans its source bytes for the
      // message.
      const char32_t cp = DecodeUtf8(raw, i);
      const auto byte = UnicodeToCp437(cp);
      if (cp == U'\uFFFD' || !byte) {
        at.Fail("character '" + std::string(raw.substr(start, i - start)) +
                "' has no code page 437 form");
      }
      out.push_back(static_cast<char>(*byte));
      continue;
    }
    // Steps over the backslash and checks for the end before the escape letter is read.
    if (++i == raw.size()) at.Fail("the value ends in a lone '\\'");
    const char c = raw[i++];
    switch (c) {
      case 'a':
        out.push_back('\a');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'v':
        out.push_back('\v');
        break;
      case '\\':
      case '\'':
      case '"':
      case '?':
        out.push_back(c);
        break;
      case 'x': {
        int v = 0, n = 0;
        // Takes two digits at most, unlike C, where \x runs on: \x1b45 is byte 0x1b followed by
        // the characters 4 and 5. EncodeValue depends on this when a digit follows an escaped
        // byte.
        while (n < 2 && i < raw.size() && HexDigit(raw[i]) >= 0)
          v = v * 16 + HexDigit(raw[i++]), ++n;
        if (n == 0) at.Fail("\\x needs a hexadecimal digit");
        out.push_back(static_cast<char>(v));
        break;
      }
      default:
        if (c >= '0' && c <= '7') {
          // The first digit is already in c, so up to two more follow: \033 goes 0, 3, 27. Three
          // digits can reach 511, hence the check against 255.
          int v = c - '0', n = 1;
          while (n < 3 && i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
            v = v * 8 + (raw[i++] - '0'), ++n;
          }
          if (v > 255) at.Fail("octal escape above \\377");
          out.push_back(static_cast<char>(v));
          break;
        }
        at.Fail(std::string("unknown escape '\\") + c + "'");
    }
  }
  return out;
}

// strtod alone would accept too much. The search for x and n refuses hexadecimal, "inf" and "nan",
// and comparing end with the full length refuses trailing characters, including anything after an
// embedded zero byte.
double ParseNumber(const std::string& v, const LineError& at) {
  const char* begin = v.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // refuse a good number.
  errno = 0;
  const double d = std::strtod(begin, &end);
  if (v.empty() || end != begin + v.size() || errno == ERANGE || !std::isfinite(d) ||
      v.find_first_of("xXnN") != std::string::npos) {
    at.Fail("'" + v + "' is not a number");
  }
  return d;
}

// The words are compared exactly, so "Yes" or "ON" is an error.
bool ParseFlag(const std::string& v, const LineError& at) {
  if (v == "yes" || v == "true" || v == "1" || v == "on") return true;
  if (v == "no" || v == "false" || v == "0" || v == "off") return false;
  at.Fail("'" + v + "' is not yes or no");
}

// Century years count only when divisible by 400: 2000 is a leap year, 2100 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

void CheckDate(const std::string& v, const LineError& at) {
  // The length is tested first so that the fixed positions 4 and 7 exist. Once the shape holds,
  // each part is all digits and std::stoi below cannot throw.
  bool shape = v.size() == 10 && v[4] == '-' && v[7] == '-';
  for (std::size_t i = 0; shape && i < v.size(); ++i) {
    if (i != 4 && i != 7 && (v[i] < '0' || v[i] > '9')) shape = false;
  }
  if (shape) {
    const int y = std::stoi(v.substr(0, 4)), m = std::stoi(v.substr(5, 2)),
              d = std::stoi(v.substr(8, 2));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range must be checked before kDays[m - 1] is read. For 2023-02-29 the limit is 28
    // + 0 and the date is refused; for 2024-02-29 it is 28 + 1 and it passes.
    if (y >= 1980 && m >= 1 && m <= 12 && d >= 1 &&
        d <= kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0)) {
      return;
    }
  }
  at.Fail("'" + v + "' is not a date YYYY-MM-DD");
}

void CheckPrinter(const std::string& v, const LineError& at) {
  bool known = false;
  for (std::string_view kind : {"spool:", "device:", "command:"}) {
    // Strictly longer than the prefix: "spool:" with nothing after it is refused.
    if (v.size() > kind.size() && v.compare(0, kind.size(), kind) == 0) known = true;
  }
  if (!known) at.Fail("printer must be spool:DIR, device:PATH or command:COMMAND");
  // The command's words are split here too, so an unclosed quote is found
  // now and not when the first printout starts.
  try {
    ParsePrinterSetting(v);
  } catch (const std::invalid_argument& e) {
    // Turned into a SettingsError so that the message names the file and line.
    at.Fail(std::string(e.what()) + " in '" + v + "'");
  }
}

// '\r' counts as blank so that files with CRLF line ends parse the same. The result is a view into
// s and lives no longer than its text.
std::string_view Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Expects a value already decoded by DecodeValue. Each branch checks before it stores, except
// where the check needs the converted number; a failure there throws, and ParseSettings gives up
// the whole Settings with it.
void ApplyKey(Settings& s, const std::string& key, const std::string& value, const LineError& at) {
  for (const TextKey& k : kTextKeys) {
    if (key == k.key) {
      s.*k.member = value;
      return;
    }
  }
  // Kept out of kTextKeys because its member is an optional string, which the table's member
  // pointer type cannot name.
  if (key == "program_path") {
    s.programPath = value;
  } else if (key == "access_value") {
    s.accessValue = ParseNumber(value, at);
    // ROSTER admits only a block whose value is not 0, and the other guards
    // would admit a block nobody filled: 0 cannot serve.
    if (*s.accessValue == 0) at.Fail("access_value must not be 0");
  } else if (key == "foreground") {
    s.foreground = ParseNumber(value, at);
  } else if (key == "background") {
    s.background = ParseNumber(value, at);
  } else if (key == "pause_scale") {
    s.pauseScale = ParseNumber(value, at);
    // A pause is a fraction of a second times this; beyond 100 it would
    // last minutes (or overflow the clock).
    if (!(s.pauseScale >= 0 && s.pauseScale <= 100)) at.Fail("pause_scale must lie from 0 to 100");
  } else if (key == "monochrome") {
    s.monochrome = ParseFlag(value, at);
  } else if (key == "quote_top_margin") {
    // A count of lines, kept in a 2-byte integer of the block.
    const double lines = ParseNumber(value, at);
    // Comparing with the floor refuses fractions: 2.5 differs from 2. After this test the cast to
    // int below is exact.
    if (!(lines >= 0 && lines <= 32767 && lines == std::floor(lines))) {
      at.Fail("quote_top_margin must be a whole number of lines from 0 to 32767");
    }
    s.quoteTopMargin = static_cast<int>(lines);
  } else if (key == "quote_whole_units") {
    s.quoteWholeUnits = ParseFlag(value, at);
  } else if (key == "quote_letterhead_footer") {
    s.quoteLetterheadFooter = ParseFlag(value, at);
  } else if (key == "printer") {
    CheckPrinter(value, at);
    s.printer = value;
  } else if (key == "today") {
    CheckDate(value, at);
    s.today = value;
  } else if (key.size() == 7 && key.compare(0, 6, "drive.") == 0 &&
             std::isalpha(static_cast<unsigned char>(key[6]))) {
    // The key is "drive." plus one letter. The casts to unsigned char matter because isalpha and
    // toupper are undefined for negative char values.
    if (value.empty()) at.Fail("a drive needs a directory");
    s.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(key[6])))] = value;
  } else {
    at.Fail("unknown key '" + key + "'");
  }
}

}  // namespace

Settings ParseSettings(std::string_view text, const std::string& source) {
  Settings s;
  std::set<std::string> seen;
  int lineNo = 0;
  std::size_t pos = 0;
  // The bound includes text.size() so that empty text or text ending in a newline yields one last
  // empty line, which is skipped. When no newline is left, eol is the size and pos becomes size +
  // 1, which ends the loop.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    const std::string_view line = Trim(text.substr(pos, eol - pos));
    pos = eol + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    const LineError at(source, lineNo);
    // Only the first '=' separates, so a value may contain more of them.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) at.Fail("expected 'key = value'");
    std::string key(Trim(line.substr(0, eq)));
    if (key.empty()) at.Fail("a line needs a key before '='");
    // Drive letters are one key whatever their case.
    if (key.size() == 7 && key.compare(0, 6, "drive.") == 0) {
      key[6] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[6])));
    }
    if (!seen.insert(key).second) at.Fail("key '" + key + "' is given twice");
    // Blanks are trimmed before decoding, so those inside quotes or made by escapes survive.
    // Numbers and flags are decoded too, which lets them be quoted like texts.
    ApplyKey(s, key, DecodeValue(Trim(line.substr(eq + 1)), at), at);
    s.placeOf[key] = source + ":" + std::to_string(lineNo);
  }
  return s;
}

// Binary mode leaves line ends to Trim. An empty file is no error and gives the default Settings.
Settings LoadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str(), path);
}

namespace {

// A value written so that DecodeValue gives back exactly `bytes`: printable
// ASCII as it is, everything else as an escape (code page 437 bytes above
// 127 too, so the file stays plain ASCII).
std::string EncodeValue(std::string_view bytes) {
  // The value is always quoted, or Trim would drop blanks at its ends when it is read back. A
  // newline becomes \x0a and so cannot split the line.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : bytes) {
    // Unsigned, so that bytes above 127 index kHex correctly: 0x9c gives digits 9 and c. As a
    // negative char the shift would give a negative index.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += ch;
    } else if (c >= 32 && c < 127) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

// 17 significant digits are enough for any double to be read back unchanged: 0.1 is written as
// 0.10000000000000001, which parses to the same value.
std::string Number(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

}  // namespace

// Unset optional members get no line, so they are unset again after reading. placeOf is not
// written; a later parse fills it with places in the new file.
std::string FormatSettings(const Settings& s) {
  std::string out;
  auto line = [&out](std::string_view key, const std::string& value) {
    out.append(key).append(" = ").append(value).append("\n");
  };
  if (s.programPath) line("program_path", EncodeValue(*s.programPath));
  for (const TextKey& k : kTextKeys) line(k.key, EncodeValue(s.*k.member));
  if (s.accessValue) line("access_value", Number(*s.accessValue));
  line("foreground", Number(s.foreground));
  line("background", Number(s.background));
  // An empty printer must be left out, because CheckPrinter would refuse the line on reading.
  if (!s.printer.empty()) line("printer", EncodeValue(s.printer));
  if (s.today) line("today", *s.today);
  line("pause_scale", Number(s.pauseScale));
  line("monochrome", s.monochrome ? "yes" : "no");
  line("quote_top_margin", std::to_string(s.quoteTopMargin));
  line("quote_whole_units", s.quoteWholeUnits ? "yes" : "no");
  line("quote_letterhead_footer", s.quoteLetterheadFooter ? "yes" : "no");
  for (const auto& [drive, dir] : s.drives) line(std::string("drive.") + drive, EncodeValue(dir));
  return out;
}

// Returns the first candidate that exists. A usable XDG_CONFIG_HOME replaces the HOME location
// even if it holds no file, and a relative one is ignored in favour of HOME.
std::optional<std::string> FindSettingsFile() {
  std::vector<std::string> candidates{"./torvane.conf"};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config != nullptr && *config == '/') {
    candidates.push_back(std::string(config) + "/torvane/torvane.conf");
  } else if (home != nullptr && *home != '\0') {
    candidates.push_back(std::string(home) + "/.config/torvane/torvane.conf");
  }
  candidates.push_back("/etc/torvane.conf");
  for (const std::string& c : candidates) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts, while a directory of that
    // name is passed over. Whether the file can be read shows only in LoadSettingsFile.
    if (::stat(c.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return c;
  }
  return std::nullopt;
}

}  // namespace torvane
