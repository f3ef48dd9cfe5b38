/*
 * Turns lines of text into checked values and puts them into ACTBIL's part of the shared block.
 * PrepareCosting has the file read and parsed through ReadCostRatesFile, then fills a copy of the
 * session's block and stores it back. ParseCostRates hands each line that holds more than blanks
 * and a comment to ParseLine, which finds the field, then checks the indexes, then the value
 * against the field's type. FillCostingExtension relies on those checks: it narrows numbers
 * without testing their range again.
 */
#include "standins/cost_rates.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "costing/actbil_extension.h"
#include "platform/path_resolver.h"
#include "runtime/cp437.h"
#include "runtime/number_from_text.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace {

namespace actbil = costing::actbil;

// Counted after the conversion to code page 437, where a character takes one byte, so a letter
// that needs two bytes in UTF-8 counts once.
constexpr std::size_t kLongestText = 255;

// A field of the extension the file may set, and how it is indexed.
struct RateField {
  const layout::Field* field = nullptr;
  int indexes = 0;             // 0 for a single value
  actbil::TableShape shape{};  // the last index of each dimension
};

// A field of another type is passed over by FieldNamed, so a line that names one gets the same
// message as an unknown name.
bool Settable(const layout::Field& f) {
  return f.type == layout::FieldType::kFloat32 || f.type == layout::FieldType::kInt16 ||
         IsTextSlot(f);
}

// Letter case is ignored. The lengths are compared first because strncasecmp looks at name.size()
// characters at most and would otherwise take a mere beginning of a field's name for the whole.
std::optional<RateField> FieldNamed(std::string_view name) {
  for (const layout::Field& f : actbil::CostingExtensionLayout().fields) {
    if (!Settable(f) || f.name.size() != name.size() ||
        ::strncasecmp(f.name.data(), name.data(), name.size()) != 0) {
      continue;
    }
    // The shape for a field without an entry in the table list: a count of 24 takes one index from
    // 0 to 23, a count of 1 takes none.
    RateField r{&f, f.count > 1 ? 1 : 0, {static_cast<int>(f.count) - 1}};
    for (const actbil::ExtensionTable& t : actbil::CostingExtensionTables()) {
      if (t.field.name != f.name) continue;
      r.shape = t.shape;
      // A dimension whose last index is 0 takes no index: last indexes 6, 3, 0 ask for two. A
      // field in the table list takes at least one.
      r.indexes = t.shape.lastC > 0 ? 3 : t.shape.lastB > 0 ? 2 : 1;
    }
    return r;
  }
  return std::nullopt;
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The words are views into `s`, so the text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The line without its comment: a "#" outside double quotes starts one.
std::string_view WithoutComment(std::string_view line) {
  // Each double quote flips this, and there is no escape for one. In `plateName 1 = "NO #2" #
  // small` the cut falls at the second "#". With the closing quote left out, a later "#" stays in
  // the text and ParseLine reports the open quote.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// Optional sign, digits with at most one point, an optional exponent: the
// whole value must be the number, so that "2O.00" is refused instead of
// read as 2.
bool IsNumberText(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) return false;
  }
  // For "2O.00" the scan stops at the letter with i = 1 of 5, which makes this false.
  return i == s.size();
}

std::string IndexWord(int n) { return n == 1 ? "1 INDEX" : std::to_string(n) + " INDEXES"; }

// One line's value, or the problem with it (empty when the line is sound).
std::string ParseLine(std::string_view line, CostRateValue& out) {
  // The first "=" divides the line, so a text value may itself hold one. `out` may be partly
  // filled when a problem is returned; the caller must then drop it.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return "NO \"=\": WRITE fieldName index ... = value";
  const std::vector<std::string_view> words = Words(line.substr(0, equals));
  if (words.empty()) return "NO FIELD NAME BEFORE \"=\"";
  const std::optional<RateField> field = FieldNamed(words[0]);
  if (!field) return "NO FIELD NAMED \"" + std::string(words[0]) + "\"";
  const std::string name(field->field->name);
  const int given = static_cast<int>(words.size()) - 1;
  if (given != field->indexes) {
    return name + (field->indexes == 0 ? " TAKES NO INDEX" : " TAKES " + IndexWord(field->indexes));
  }
  const int last[3] = {field->shape.lastA, field->shape.lastB, field->shape.lastC};
  int index[3] = {0, 0, 0};
  for (int k = 0; k < given; ++k) {
    const std::string_view w = words[static_cast<std::size_t>(k) + 1];
    // from_chars stops at the first character that does not fit, so `end` must be the end of the
    // word: "1x" parses as 1 but is refused. "-1" parses whole and fails the test against 0.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), index[k]);
    if (ec != std::errc{} || end != w.data() + w.size() || index[k] < 0 || index[k] > last[k]) {
      return name + " INDEX " + std::string(w) + " IS OUTSIDE 0 TO " + std::to_string(last[k]);
    }
  }
  out.field = field->field;
  out.element = actbil::TableElement(field->shape, index[0], index[1], index[2]);

  std::string_view value = Trimmed(line.substr(equals + 1));
  if (value.empty()) return "NO VALUE AFTER \"=\"";
  if (IsTextSlot(*field->field)) {
    if (value.front() == '"') {
      // A lone quote is both the first and the last character, hence the test of the length. Text
      // in quotes may be empty.
      if (value.size() < 2 || value.back() != '"') return "THE TEXT HAS NO CLOSING \"";
      value = value.substr(1, value.size() - 2);
    }
    // NUL stands for a character code page 437 cannot show, so that it is
    // refused with the control characters.
    out.text = Utf8ToCp437(value, '\0');
    // The cast matters where char is signed: code page 437 bytes from 0x80 up would be negative
    // and count as control characters.
    if (std::any_of(out.text.begin(), out.text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
      return "THE TEXT HOLDS A CHARACTER THAT CANNOT BE SHOWN";
    }
    if (out.text.size() > kLongestText) {
      return "THE TEXT IS LONGER THAN " + std::to_string(kLongestText) + " CHARACTERS";
    }
    return {};
  }
  if (!IsNumberText(value)) return "\"" + std::string(value) + "\" IS NOT A NUMBER";
  double number = 0;
  try {
    number = NumberFromText(value);
  } catch (const RunError&) {
    return "\"" + std::string(value) + "\" IS TOO LARGE";
  }
  if (field->field->type == layout::FieldType::kInt16) {
    // "1E3" is accepted as 1000, while 12.5 and 40000 are refused. FillCostingExtension's cast to
    // 16 bits needs this range.
    if (number != std::floor(number) || number < -32768 || number > 32767) {
      return name + " TAKES A WHOLE NUMBER FROM -32768 TO 32767";
    }
  } else if (std::fabs(number) > std::numeric_limits<float>::max()) {
    // Converting a double beyond float's range is undefined in C++, so such a value must stop
    // here.
    return "\"" + std::string(value) + "\" IS TOO LARGE";
  }
  out.number = number;
  return {};
}

// The message line holds 79 characters.
std::string FitMessage(std::string text) {
  if (text.size() > 79) text.resize(79);
  return text;
}

}  // namespace

CostRates ParseCostRates(std::string_view fileText) {
  CostRates rates;
  int number = 0;
  std::size_t at = 0;
  while (at < fileText.size()) {
    std::size_t end = fileText.find('\n', at);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(at, end - at);
    at = end + 1;
    // Blank and comment lines are counted too, so the number in a message is the line an editor
    // shows.
    ++number;
    // Trimmed removes blanks and tabs but no CR; left in place, it would become part of the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(WithoutComment(line));
    if (line.empty()) continue;
    CostRateValue value;
    std::string problem = ParseLine(line, value);
    if (problem.empty()) {
      rates.values.push_back(std::move(value));
    } else {
      rates.problems.push_back({number, std::move(problem)});
    }
  }
  return rates;
}

std::string CostRateProblemText(const CostRateProblem& problem) {
  return FitMessage(std::string(kCostRatesFileName) + " LINE " + std::to_string(problem.line) +
                    ": " + problem.what);
}

void FillCostingExtension(SharedBlock& block, const CostRates& rates) {
  block.Declare(actbil::kCostingExtensionLength);
  const std::vector<std::uint8_t> zeros(actbil::kCostingExtensionLength - kBlockPrefixLength, 0);
  // Clears what an earlier run left after the prefix, so a value taken out of the file does not
  // live on in the block. This must come before the values are stored.
  block.SetBytes(kBlockPrefixLength, zeros);
  for (const CostRateValue& v : rates.values) {
    const layout::Field& f = *v.field;
    if (IsTextSlot(f)) {
      block.SetText(f, v.text, v.element);
    } else if (f.type == layout::FieldType::kInt16) {
      block.SetInt16(f, static_cast<std::int16_t>(v.number), v.element);
    } else {
      block.SetFloat32(f, static_cast<float>(v.number), v.element);
    }
  }
}

std::optional<CostRates> ReadCostRatesFile(Session& session, std::string_view program) {
  // The two parts are joined as they stand, so the data path has to bring its own closing
  // separator.
  const std::string dosPath =
      session.block().Text(slot::kDataPath) + std::string(kCostRatesFileName);
  std::string text;
  try {
    const PathResolver resolver(session.platform());
    std::ifstream in(resolver.Resolve(dosPath), std::ios::binary);
    if (!in) {
      ShowMessage(session, FitMessage(dosPath + " CANNOT BE READ - " + std::string(program) +
                                      " NOT STARTED"));
      return std::nullopt;
    }
    text.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const RunError& e) {
    ShowMessage(session,
                FitMessage(dosPath + " CANNOT BE READ (ERROR " + std::to_string(e.number()) + ")"));
    return std::nullopt;
  }
  CostRates rates = ParseCostRates(text);
  if (!rates.problems.empty()) {
    // There is one message line, so the first problem in file order is shown; the next one appears
    // once that line is corrected.
    ShowMessage(session, CostRateProblemText(rates.problems.front()));
    return std::nullopt;
  }
  return rates;
}

bool PrepareCosting(Session& session) {
  const std::optional<CostRates> rates = ReadCostRatesFile(session, "ACTBIL");
  if (!rates) return false;
  // The filling works on a copy: if it throws, the session's block is still as it was.
  SharedBlock work = session.block();
  FillCostingExtension(work, *rates);
  session.block() = work;
  return true;
}

}  // namespace torvane::standins
