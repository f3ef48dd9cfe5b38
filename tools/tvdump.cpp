// tvdump: prints a record file of the suite record by record, field by
// field, through the same layout tables the programs read it with, so that a
// shop can see what its files hold.
//
//   tvdump --list                      the layouts it knows
//   tvdump LAYOUT FILE [FIRST [LAST]]  records FIRST to LAST (default: all)
//   tvdump ARCHIVE FILE [FIRST [LAST]] an archive (JBFILE.EST, QTFILE.EST,
//                                      HSTFILE.EST): record 1 as its header,
//                                      the others by their place in a block
//
// FILE is a host path.  The file is opened for reading, shared with every
// other workstation, and never written.  Text is shown as UTF-8 from code
// page 437 between quotes; control bytes, quotes and backslashes are escaped
// so that nothing in a file can drive the terminal.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "documents/layouts.h"
#include "platform/record_file.h"
#include "platform/record_layout.h"
#include "platform/run_error.h"
#include "runtime/cp437.h"
#include "standins/suite_files.h"

namespace {

using torvane::layout::Field;
using torvane::layout::FieldType;
using torvane::layout::Layout;

std::vector<Layout> AllLayouts() { return torvane::standins::SuiteLayouts(); }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

template <typename T>
std::optional<T> FindByName(std::span<const T> all, std::string_view name) {
  for (const T& l : all) {
    if (l.name == name) return l;
  }
  for (const T& l : all) {
    if (SameNameIgnoringCase(l.name, name)) return l;
  }
  return std::nullopt;
}

void AppendEscape(std::string& out, std::uint8_t b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Code page 437 bytes as UTF-8 between quotes.  Bytes 0-31 and 127 are
// escaped rather than shown as their glyphs: a NUL-led code means an empty
// slot, and the dump must show it as such.
std::string QuotedText(std::string_view bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x20 || b == 0x7F) {
      AppendEscape(out, b);
    } else if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x80) {
      out += ch;
    } else {
      torvane::AppendUtf8(out, torvane::Cp437ToUnicode(b));
    }
  }
  return out + "\"";
}

// A host string (a path from the command line) with its control bytes
// escaped.
std::string SafeHostText(std::string_view s) {
  std::string out;
  for (char ch : s) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x20 || b == 0x7F) {
      AppendEscape(out, b);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string Hex(torvane::layout::ConstBytes bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (bytes.size() > 4 &&
      std::all_of(bytes.begin(), bytes.end(), [&](std::uint8_t b) { return b == bytes[0]; })) {
    std::string out = std::to_string(bytes.size()) + " bytes of ";
    out += kHex[bytes[0] >> 4];
    out += kHex[bytes[0] & 15];
    return out;
  }
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0) out += (i % 16 == 0) ? "\n                          " : " ";
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

template <typename T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return Shortest(v);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// A stored number with its unit applied: "hundredths" shows 1234 as 12.34,
// "thousandths-32768" adds 32768 first; words after the scale ("hundredths
// of the currency unit") are shown too.  An unknown unit is shown by name.
std::string WithUnit(double stored, std::string_view raw, std::string_view unit) {
  if (unit.empty()) return std::string(raw);
  const std::size_t scaleEnd = std::min(unit.find(' '), unit.find('-'));
  const std::string_view scale = unit.substr(0, scaleEnd);
  double bias = 0;
  if (scaleEnd != std::string_view::npos && unit[scaleEnd] == '-') {
    const std::string_view b = unit.substr(scaleEnd + 1);
    const auto r = std::from_chars(b.data(), b.data() + b.size(), bias);
    if (r.ec != std::errc{} || r.ptr != b.data() + b.size()) bias = 0;
  }
  int decimals = -1;
  if (scale == "tenths") decimals = 1;
  if (scale == "hundredths") decimals = 2;
  if (scale == "thousandths") decimals = 3;
  if (decimals < 0) return std::string(raw) + " (" + std::string(unit) + ")";
  return Fixed((stored + bias) / std::pow(10.0, decimals), decimals) + " (stored " +
         std::string(raw) + ", " + std::string(unit) + ")";
}

std::string FieldValue(torvane::layout::ConstBytes rec, const Field& f, std::size_t i) {
  namespace L = torvane::layout;
  switch (f.type) {
    case FieldType::kText:
      return QuotedText(L::GetText(rec, f, i));
    case FieldType::kInt16: {
      const auto v = L::GetInt16(rec, f, i);
      return WithUnit(v, std::to_string(v), f.unit);
    }
    case FieldType::kFloat32: {
      const float v = L::GetFloat32(rec, f, i);
      return WithUnit(v, Shortest(v), f.unit);
    }
    case FieldType::kDouble: {
      const double v = L::GetDouble(rec, f, i);
      return WithUnit(v, Shortest(v), f.unit);
    }
    case FieldType::kByte:
      return std::to_string(L::GetByte(rec, f, i));
    case FieldType::kRaw:
      break;
  }
  return Hex(rec.subspan(f.OffsetOf(i), f.width));
}

void PrintRecord(std::ostream& out, const Layout& layout, torvane::layout::ConstBytes rec,
                 std::int64_t number, const std::string& where) {
  out << "record " << number << where << "\n";
  for (const Field& f : layout.fields) {
    for (std::size_t i = 0; i < f.count; ++i) {
      std::string name(f.name);
      if (f.count > 1) name += "[" + std::to_string(i + 1) + "]";
      std::string line = "  " + std::to_string(f.OffsetOf(i));
      line.resize(7, ' ');
      line += name;
      if (line.size() < 25) line.resize(25, ' ');
      out << line << " " << FieldValue(rec, f, i) << "\n";
    }
  }
}

void PrintList(std::ostream& out, const std::vector<Layout>& all) {
  for (const Layout& l : all) {
    std::string name(l.name);
    if (name.size() < 22) name.resize(22, ' ');
    out << name << " " << l.recordLength << " bytes, " << l.fields.size()
        << (l.fields.size() == 1 ? " field\n" : " fields\n");
  }
  for (const torvane::documents::ArchiveView& v : torvane::documents::ArchiveViews()) {
    std::string name(v.name);
    if (name.size() < 22) name.resize(22, ' ');
    out << name << " " << v.header->recordLength << " bytes, archive: record 1 " << v.header->name
        << ", blocks of " << v.kind->blockRecords << " from record 2\n";
  }
}

// Which layout shows record n, and where the record stands.
struct RecordView {
  const Layout* layout;
  std::string where;
};
using ViewOf = std::function<RecordView(std::int64_t)>;

ViewOf SingleLayout(const Layout& layout) {
  return [&layout](std::int64_t) { return RecordView{&layout, ""}; };
}

ViewOf ArchiveRecords(const torvane::documents::ArchiveView& archive) {
  return [&archive](std::int64_t n) {
    if (n == 1) return RecordView{archive.header, " (header)"};
    const std::int64_t b = archive.kind->blockRecords;
    const std::int64_t k = (n - 2) % b;
    const Layout& l = archive.blockRecords[static_cast<std::size_t>(k)];
    return RecordView{&l, " (block " + std::to_string((n - 2) / b + 1) + ", record " +
                              std::to_string(k + 1) + ": " + std::string(l.name) + ")"};
  };
}

std::optional<std::int64_t> RecordArgument(const char* text) {
  std::int64_t v = 0;
  const std::string_view s(text);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || v < 1) return std::nullopt;
  return v;
}

int Usage() {
  std::cerr << "usage: tvdump --list\n"
               "       tvdump LAYOUT FILE [FIRST [LAST]]\n";
  return 2;
}

int Dump(std::string_view name, std::size_t recordLength, const ViewOf& viewOf,
         const std::string& path, std::optional<std::int64_t> first,
         std::optional<std::int64_t> last) {
  const torvane::RecordFile file = torvane::RecordFile::Open(
      path, recordLength, torvane::ShareMode::kReadShared, torvane::IfMissing::kFail);
  const std::int64_t records = file.RecordCount();
  const std::int64_t partial =
      file.ByteLength() - records * static_cast<std::int64_t>(recordLength);
  // A partial last record is shown too, completed with zeros as the programs
  // read it.
  const std::int64_t available = records + (partial != 0 ? 1 : 0);
  const std::int64_t from = first.value_or(1);
  const std::int64_t to = std::min(last.value_or(available), available);
  std::cout << SafeHostText(path) << ": " << records
            << (records == 1 ? " record of " : " records of ") << recordLength << " bytes, layout "
            << name << "\n";
  if (partial != 0) {
    std::cout << "(the file ends inside record " << available << ": " << partial
              << " bytes, shown with zeros)\n";
  }
  std::vector<std::uint8_t> rec(recordLength);
  for (std::int64_t n = from; n <= to; ++n) {
    file.Read(static_cast<double>(n), rec);
    const RecordView view = viewOf(n);
    PrintRecord(std::cout, *view.layout, rec, n, view.where);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Layout> all = AllLayouts();
  if (argc == 2 && std::string_view(argv[1]) == "--list") {
    PrintList(std::cout, all);
    return 0;
  }
  if (argc < 3 || argc > 5) return Usage();
  const std::optional<Layout> layout = FindByName<Layout>(all, argv[1]);
  const std::optional<torvane::documents::ArchiveView> archive =
      layout ? std::nullopt
             : FindByName<torvane::documents::ArchiveView>(torvane::documents::ArchiveViews(),
                                                           argv[1]);
  if (!layout && !archive) {
    std::cerr << "tvdump: no layout " << SafeHostText(argv[1]) << " (tvdump --list names them)\n";
    return 2;
  }
  std::optional<std::int64_t> first, last;
  if (argc >= 4 && !(first = RecordArgument(argv[3]))) return Usage();
  if (argc == 5 && !(last = RecordArgument(argv[4]))) return Usage();
  try {
    if (layout) {
      return Dump(layout->name, layout->recordLength, SingleLayout(*layout), argv[2], first, last);
    }
    return Dump(archive->name, archive->header->recordLength, ArchiveRecords(*archive), argv[2],
                first, last);
  } catch (const torvane::RunError& e) {
    std::cerr << "tvdump: " << SafeHostText(argv[2]) << ": error " << e.number() << "\n";
    return 1;
  }
}
