// Field-by-field conversion between a record's bytes and its record type.
//
// Each record type lists its fields once, in a static `Fields(self, visit)`
// that pairs every member with the layout field it is stored in; the reader
// and the writer below are the two visitors.  Decoding and encoding thus run
// over the same pairing, and encoding writes only the listed fields into a
// record that already holds bytes: unlisted bytes (reserved tails, bytes
// written by programs outside the suite) keep what the file held.
//
// Members hold the stored form exactly (texts with their padding, integers
// as stored, singles and doubles as their bit patterns, raw fields as their
// bytes), so a decode followed by an encode gives back the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/record_layout.h"

namespace torvane::codec {

namespace detail {
inline void Expect(const layout::Field& f, layout::FieldType type) {
  if (f.type != type) {
    throw std::logic_error("field " + std::string(f.name) + " bound to a member of another type");
  }
}
inline void ExpectCount(const layout::Field& f, std::size_t n) {
  if (f.count != n) {
    throw std::logic_error("field " + std::string(f.name) + " bound to an array of another size");
  }
}
inline void ExpectRaw(const layout::Field& f, std::size_t width) {
  if (f.type != layout::FieldType::kRaw || f.count != 1 || f.width != width) {
    throw std::logic_error("field " + std::string(f.name) + " bound to bytes of another size");
  }
}
}  // namespace detail

class FieldReader {
 public:
  explicit FieldReader(layout::ConstBytes rec) : rec_(rec) {}

  void operator()(const layout::Field& f, std::string& v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kText);
    // Assigned in place, so a record decoded again into the same value
    // reuses its strings' storage.
    const std::size_t off = layout::detail::At(rec_.size(), f, i);
    v.assign(reinterpret_cast<const char*>(rec_.data() + off), f.width);
  }
  void operator()(const layout::Field& f, std::int16_t& v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kInt16);
    v = layout::GetInt16(rec_, f, i);
  }
  void operator()(const layout::Field& f, float& v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kFloat32);
    v = layout::GetFloat32(rec_, f, i);
  }
  void operator()(const layout::Field& f, double& v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kDouble);
    v = layout::GetDouble(rec_, f, i);
  }
  template <typename T, std::size_t N>
  void operator()(const layout::Field& f, std::array<T, N>& a) const {
    detail::ExpectCount(f, N);
    for (std::size_t i = 0; i < N; ++i) (*this)(f, a[i], i);
  }
  // A raw field of N bytes, copied as it stands.
  template <std::size_t N>
  void operator()(const layout::Field& f, std::array<std::uint8_t, N>& a) const {
    detail::ExpectRaw(f, N);
    const std::size_t off = layout::detail::At(rec_.size(), f, 0);
    for (std::size_t i = 0; i < N; ++i) a[i] = rec_[off + i];
  }

 private:
  layout::ConstBytes rec_;
};

class FieldWriter {
 public:
  explicit FieldWriter(layout::Bytes rec) : rec_(rec) {}

  void operator()(const layout::Field& f, const std::string& v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kText);
    layout::PutText(rec_, f, v, i);
  }
  void operator()(const layout::Field& f, std::int16_t v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kInt16);
    layout::PutInt16(rec_, f, v, i);
  }
  void operator()(const layout::Field& f, float v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kFloat32);
    layout::PutFloat32(rec_, f, v, i);
  }
  void operator()(const layout::Field& f, double v, std::size_t i = 0) const {
    detail::Expect(f, layout::FieldType::kDouble);
    layout::PutDouble(rec_, f, v, i);
  }
  template <typename T, std::size_t N>
  void operator()(const layout::Field& f, const std::array<T, N>& a) const {
    detail::ExpectCount(f, N);
    for (std::size_t i = 0; i < N; ++i) (*this)(f, a[i], i);
  }
  template <std::size_t N>
  void operator()(const layout::Field& f, const std::array<std::uint8_t, N>& a) const {
    detail::ExpectRaw(f, N);
    const std::size_t off = layout::detail::At(rec_.size(), f, 0);
    for (std::size_t i = 0; i < N; ++i) rec_[off + i] = a[i];
  }

 private:
  layout::Bytes rec_;
};

// `rec` must hold exactly one record of R (R::kLength bytes).  Every field
// of `r` is set; its strings keep their storage.
template <typename R>
void DecodeInto(layout::ConstBytes rec, R& r) {
  if (rec.size() != R::kLength) throw std::logic_error("record of the wrong length");
  FieldReader reader(rec);
  R::Fields(r, reader);
}

template <typename R>
R Decode(layout::ConstBytes rec) {
  R r;
  DecodeInto(rec, r);
  return r;
}

// Writes R's fields into `rec`, leaving every byte outside them unchanged.
template <typename R>
void Encode(const R& r, layout::Bytes rec) {
  if (rec.size() != R::kLength) throw std::logic_error("record of the wrong length");
  FieldWriter writer(rec);
  R::Fields(r, writer);
}

// A field repeated `count` times `stride` bytes apart (a field of a slot
// that repeats through the record).
constexpr layout::Field Strided(layout::Field f, std::size_t count, std::size_t stride) {
  f.count = count;
  f.stride = stride;
  return f;
}

// A field moved `by` bytes further into the record.
constexpr layout::Field Shifted(layout::Field f, std::size_t by) {
  f.offset += by;
  return f;
}

template <std::size_t A, std::size_t B>
constexpr std::array<layout::Field, A + B> Join(const std::array<layout::Field, A>& a,
                                                const std::array<layout::Field, B>& b) {
  std::array<layout::Field, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

}  // namespace torvane::codec
