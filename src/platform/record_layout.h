// Record layouts declared once, as tables of fields.  Every codec reads and
// writes its record through these tables, and the dump tool prints any file
// from the same table, so a layout is written down exactly once.
//
// Storage rules of the shop's files: text left-justified and blank-padded;
// 2-byte signed integers, 4-byte and 8-byte IEEE reals, little-endian, at any
// offset (many are unaligned, so nothing here overlays a struct).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torvane::layout {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

enum class FieldType : std::uint8_t {
  kText,     // `width` bytes of code page 437 text, blank-padded
  kInt16,    // 2-byte signed little-endian
  kFloat32,  // 4-byte IEEE little-endian (a single)
  kDouble,   // 8-byte IEEE little-endian
  kByte,     // one unsigned byte
  kRaw,      // bytes carried unchanged (reserved, unused)
};

constexpr std::size_t NaturalWidth(FieldType t) {
  switch (t) {
    case FieldType::kInt16:
      return 2;
    case FieldType::kFloat32:
      return 4;
    case FieldType::kDouble:
      return 8;
    case FieldType::kByte:
      return 1;
    default:
      return 0;
  }
}

// One field, or an array of `count` equal elements `stride` bytes apart
// (stride 0: packed, each element `width` bytes).  `unit` tells the dump tool
// how the stored value reads ("hundredths", "thousandths-32768", ...).
struct Field {
  std::string_view name;
  std::size_t offset;
  FieldType type;
  std::size_t width;
  std::size_t count = 1;
  std::size_t stride = 0;
  std::string_view unit = {};

  constexpr std::size_t Step() const { return stride != 0 ? stride : width; }
  constexpr std::size_t OffsetOf(std::size_t index) const { return offset + index * Step(); }
  constexpr std::size_t End() const { return OffsetOf(count - 1) + width; }
};

constexpr Field Text(std::string_view name, std::size_t offset, std::size_t width) {
  return Field{name, offset, FieldType::kText, width};
}
constexpr Field Int16(std::string_view name, std::size_t offset, std::size_t count = 1,
                      std::string_view unit = {}) {
  return Field{name, offset, FieldType::kInt16, 2, count, 0, unit};
}
constexpr Field Float32(std::string_view name, std::size_t offset, std::size_t count = 1,
                        std::string_view unit = {}) {
  return Field{name, offset, FieldType::kFloat32, 4, count, 0, unit};
}
constexpr Field Double(std::string_view name, std::size_t offset, std::size_t count = 1,
                       std::string_view unit = {}) {
  return Field{name, offset, FieldType::kDouble, 8, count, 0, unit};
}
constexpr Field Byte(std::string_view name, std::size_t offset, std::size_t count = 1) {
  return Field{name, offset, FieldType::kByte, 1, count};
}
constexpr Field Raw(std::string_view name, std::size_t offset, std::size_t width) {
  return Field{name, offset, FieldType::kRaw, width};
}

struct Layout {
  std::string_view name;  // e.g. "CUSTOMER.REC" or "customer"
  std::size_t recordLength;
  std::span<const Field> fields;

  // The field called `name`; a name not in the table is a programming error.
  const Field& Find(std::string_view fieldName) const {
    for (const Field& f : fields) {
      if (f.name == fieldName) return f;
    }
    throw std::logic_error("layout " + std::string(name) + " has no field " +
                           std::string(fieldName));
  }
};

// Checks a table against its record: every field inside the record, widths
// matching their types, no two fields sharing a byte.  Returns an empty
// string when the table is sound, else what is wrong.  Tests run it on every
// layout.
std::string CheckLayout(const Layout& layout);

namespace detail {
inline std::size_t At(std::size_t size, const Field& f, std::size_t index) {
  if (index >= f.count || f.OffsetOf(index) + f.width > size) {
    throw std::out_of_range("field " + std::string(f.name) + " outside its record");
  }
  return f.OffsetOf(index);
}
}  // namespace detail

// Raw little-endian access at a byte offset.
inline std::int16_t LoadInt16(ConstBytes rec, std::size_t off) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(rec[off]) |
                                   (static_cast<std::uint16_t>(rec[off + 1]) << 8));
}
inline void StoreInt16(Bytes rec, std::size_t off, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  rec[off] = static_cast<std::uint8_t>(u & 0xFF);
  rec[off + 1] = static_cast<std::uint8_t>(u >> 8);
}
inline float LoadFloat32(ConstBytes rec, std::size_t off) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | rec[off + static_cast<std::size_t>(i)];
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
inline void StoreFloat32(Bytes rec, std::size_t off, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  for (std::size_t i = 0; i < 4; ++i) rec[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline double LoadDouble(ConstBytes rec, std::size_t off) {
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | rec[off + static_cast<std::size_t>(i)];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}
inline void StoreDouble(Bytes rec, std::size_t off, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  for (std::size_t i = 0; i < 8; ++i) rec[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Field access; `index` picks an element of an array field.
inline std::int16_t GetInt16(ConstBytes rec, const Field& f, std::size_t index = 0) {
  return LoadInt16(rec, detail::At(rec.size(), f, index));
}
inline void PutInt16(Bytes rec, const Field& f, std::int16_t v, std::size_t index = 0) {
  StoreInt16(rec, detail::At(rec.size(), f, index), v);
}
inline float GetFloat32(ConstBytes rec, const Field& f, std::size_t index = 0) {
  return LoadFloat32(rec, detail::At(rec.size(), f, index));
}
inline void PutFloat32(Bytes rec, const Field& f, float v, std::size_t index = 0) {
  StoreFloat32(rec, detail::At(rec.size(), f, index), v);
}
inline double GetDouble(ConstBytes rec, const Field& f, std::size_t index = 0) {
  return LoadDouble(rec, detail::At(rec.size(), f, index));
}
inline void PutDouble(Bytes rec, const Field& f, double v, std::size_t index = 0) {
  StoreDouble(rec, detail::At(rec.size(), f, index), v);
}
inline std::uint8_t GetByte(ConstBytes rec, const Field& f, std::size_t index = 0) {
  return rec[detail::At(rec.size(), f, index)];
}
inline void PutByte(Bytes rec, const Field& f, std::uint8_t v, std::size_t index = 0) {
  rec[detail::At(rec.size(), f, index)] = v;
}
// The stored bytes of a text field, exactly as they stand (padding kept).
inline std::string GetText(ConstBytes rec, const Field& f, std::size_t index = 0) {
  const std::size_t off = detail::At(rec.size(), f, index);
  return std::string(reinterpret_cast<const char*>(rec.data() + off), f.width);
}
// Left-justified and blank-padded; a longer value is cut at the width.
inline void PutText(Bytes rec, const Field& f, std::string_view v, std::size_t index = 0) {
  const std::size_t off = detail::At(rec.size(), f, index);
  for (std::size_t i = 0; i < f.width; ++i) {
    rec[off + i] = i < v.size() ? static_cast<std::uint8_t>(v[i]) : std::uint8_t{' '};
  }
}

}  // namespace torvane::layout
