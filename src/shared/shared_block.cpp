/*
 * Keeps the block as a byte image with a table of texts beside it, gives checked access to its
 * slots and converts the whole to and from the stored form. An accessor first checks the slot's
 * kind, then Position checks the declaration and the index, and only then are bytes touched. Text
 * slots hold the 1-based number of a table entry, so entries are never removed or reordered, and
 * Serialize writes them in table order. The loads rely on declared_ never exceeding the size of
 * image_.
 */
#include "shared/shared_block.h"

#include <array>
#include <stdexcept>

namespace torvane {

namespace {

// The slots follow one another without a gap, reserved ones included: the last reserved one ends
// at 96 + 20 = 116 and the last text at 120 + 4 = 124, the prefix length.
constexpr std::array<layout::Field, 25> kPrefixFields = {
    slot::kAccessValue,      slot::kReserved4,        slot::kProgramPath,  slot::kDataPath,
    slot::kJobPath,          slot::kJobDiskFlag,      slot::kCompanyName,  slot::kLineCount,
    slot::kMenuChoice,       slot::kNextProgram,      slot::kReserved40,   slot::kPrinterCodeA,
    slot::kPrinterCodeB,     slot::kPrinterCodeC,     slot::kPrinterCodeD, slot::kReserved60,
    slot::kPrinterInit,      slot::kPageEject,        slot::kReserved76,   slot::kChainTarget,
    slot::kForegroundColour, slot::kBackgroundColour, slot::kReserved96,   slot::kPassFileName,
    slot::kScreenTitle,
};
constexpr layout::Layout kPrefixLayout{"SharedBlock", kBlockPrefixLength, kPrefixFields};

// Stored form:
//   8 bytes  "TVBLOCK1"
//   u32      image length L (124..kBlockMaxLength)
//   L bytes  the image
//   u32      text count N
//   N times: u32 position, u32 length n, n bytes of text
// All numbers little-endian.  Nothing may follow the last text.
constexpr std::string_view kMagic = "TVBLOCK1";
// SetText and Deserialize apply the same bound, so a text that could be set can also be read back.
constexpr std::size_t kMaxTextLength = 1 << 20;

// Shifting byte by byte makes the result independent of the host's byte order. The casts come
// before the shifts because a byte of 128 or more shifted by 24 does not fit a signed int. The
// caller must make sure that four bytes exist at off.
std::uint32_t LoadU32(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
         (static_cast<std::uint32_t>(b[off + 2]) << 16) |
         (static_cast<std::uint32_t>(b[off + 3]) << 24);
}
// Lowest byte first: 300 is stored as 2C 01 00 00.
void StoreU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t b[4];
  StoreU32(b, v);
  out.insert(out.end(), b, b + 4);
}

// Reads the stored form front to back; every length is checked against
// what is left, so a cut or corrupted file fails cleanly.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
  std::span<const std::uint8_t> Take(std::size_t n) {
    // Compares with what is left instead of adding n to pos_, which could wrap. pos_ never passes
    // the end, so the subtraction cannot. The returned span views the caller's buffer.
    if (n > b_.size() - pos_) throw std::runtime_error("shared block: stored form is cut short");
    auto s = b_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  std::uint32_t U32() { return LoadU32(Take(4), 0); }
  bool AtEnd() const { return pos_ == b_.size(); }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t pos_ = 0;
};

}  // namespace

const layout::Layout& BlockPrefixLayout() { return kPrefixLayout; }

// Zero bytes are a valid start for text slots too: reference 0 means no text, so the table can
// stay empty.
SharedBlock::SharedBlock() : image_(kBlockPrefixLength, 0) {}

void SharedBlock::Declare(std::size_t length) {
  if (length < kBlockShortLength || length > kBlockMaxLength) {
    throw std::logic_error("shared block: declared length out of range");
  }
  // Grows before declared_ is raised, so a declared position always has a byte behind it.
  // Declaring 116 on a 124-byte image changes only declared_.
  if (image_.size() < length) image_.resize(length, 0);
  declared_ = length;
}

std::size_t SharedBlock::Position(const layout::Field& f, std::size_t index, Location where) const {
  // A slot past the declaration is a mistake in the program, while a bad index can come from data,
  // so the two fail differently. With 116 declared, passFileName, which starts at 116, is refused
  // here.
  if (f.End() > declared_) {
    throw std::logic_error("shared block: slot " + std::string(f.name) +
                           " lies outside this program's declaration");
  }
  if (index >= f.count) Raise(err::kSubscriptOutOfRange, where);
  return f.OffsetOf(index);
}

namespace {
void RequireType(const layout::Field& f, layout::FieldType t) {
  if (f.type != t) {
    throw std::logic_error("shared block: slot " + std::string(f.name) + " has another type");
  }
}
// A text slot is a raw field marked with the text unit, so a reserved raw field of the same width
// does not pass.
void RequireText(const layout::Field& f) {
  if (!IsTextSlot(f)) {
    throw std::logic_error("shared block: slot " + std::string(f.name) + " is not a text slot");
  }
}
}  // namespace

// The number accessors below all get their position here, so none can reach the image without the
// type, declaration and index checks.
std::size_t SharedBlock::NumberAt(const layout::Field& f, layout::FieldType type, std::size_t index,
                                  Location where) const {
  RequireType(f, type);
  return Position(f, index, where);
}

float SharedBlock::Float32(const layout::Field& f, std::size_t index, Location where) const {
  return layout::LoadFloat32(image_, NumberAt(f, layout::FieldType::kFloat32, index, where));
}
void SharedBlock::SetFloat32(const layout::Field& f, float value, std::size_t index,
                             Location where) {
  layout::StoreFloat32(image_, NumberAt(f, layout::FieldType::kFloat32, index, where), value);
}
std::int16_t SharedBlock::Int16(const layout::Field& f, std::size_t index, Location where) const {
  return layout::LoadInt16(image_, NumberAt(f, layout::FieldType::kInt16, index, where));
}
void SharedBlock::SetInt16(const layout::Field& f, std::int16_t value, std::size_t index,
                           Location where) {
  layout::StoreInt16(image_, NumberAt(f, layout::FieldType::kInt16, index, where), value);
}
double SharedBlock::Double(const layout::Field& f, std::size_t index, Location where) const {
  return layout::LoadDouble(image_, NumberAt(f, layout::FieldType::kDouble, index, where));
}
void SharedBlock::SetDouble(const layout::Field& f, double value, std::size_t index,
                            Location where) {
  layout::StoreDouble(image_, NumberAt(f, layout::FieldType::kDouble, index, where), value);
}

// Gives nullptr when the slot has no text of its own: reference 0, a number past the table, or an
// entry stored for another position. If position 12 holds 3 but the third entry belongs to
// position 44, the slot reads as empty. Needs four image bytes at position. A later SetText may
// add an entry and invalidate the pointer.
const SharedBlock::StoredText* SharedBlock::TextAt(std::size_t position) const {
  const std::uint32_t ref = LoadU32(image_, position);
  if (ref == 0 || ref > texts_.size()) return nullptr;
  const StoredText& t = texts_[ref - 1];
  return t.position == position ? &t : nullptr;
}

std::string SharedBlock::Text(const layout::Field& f, std::size_t index, Location where) const {
  RequireText(f);
  const StoredText* t = TextAt(Position(f, index, where));
  return t != nullptr ? t->text : std::string();
}

void SharedBlock::SetText(const layout::Field& f, std::string_view value, std::size_t index,
                          Location where) {
  RequireText(f);
  const std::size_t pos = Position(f, index, where);
  // Checked before the table is touched, so a refused text leaves the slot as it was.
  if (value.size() > kMaxTextLength) Raise(err::kOverflow, where);
  // Reuse the entry this position owns, even when its reference bytes were
  // overwritten meanwhile, so the table holds at most one text per position.
  std::size_t entry = texts_.size();
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (texts_[i].position == pos) {
      entry = i;
      break;
    }
  }
  if (entry == texts_.size()) texts_.push_back({static_cast<std::uint32_t>(pos), {}});
  texts_[entry].text.assign(value);
  // Written even for a reused entry, since a number may have replaced the reference. The first
  // entry, index 0, is stored as 1 because 0 stands for no text.
  StoreU32(image_.data() + pos, static_cast<std::uint32_t>(entry + 1));
}

std::vector<std::uint8_t> SharedBlock::Bytes(std::size_t position, std::size_t count) const {
  // Subtracting from declared_ avoids an overflow in position + count. With 124 declared, 8 bytes
  // at 120 fail because only 4 are left; an empty range at 124 is allowed.
  if (position > declared_ || count > declared_ - position) {
    throw std::logic_error("shared block: bytes outside this program's declaration");
  }
  return {image_.begin() + static_cast<std::ptrdiff_t>(position),
          image_.begin() + static_cast<std::ptrdiff_t>(position + count)};
}

// Leaves the text table alone: bytes written over a text slot are taken as its new reference,
// which TextAt then judges.
void SharedBlock::SetBytes(std::size_t position, std::span<const std::uint8_t> bytes) {
  if (position > declared_ || bytes.size() > declared_ - position) {
    throw std::logic_error("shared block: bytes outside this program's declaration");
  }
  std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(position));
}

std::vector<std::uint8_t> SharedBlock::Serialize() const {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  // Writes the full image, not just the declared part, so slots of a program with a longer
  // declaration survive. A fresh block takes 8 + 4 + 124 + 4 = 140 bytes.
  AppendU32(out, static_cast<std::uint32_t>(image_.size()));
  out.insert(out.end(), image_.begin(), image_.end());
  AppendU32(out, static_cast<std::uint32_t>(texts_.size()));
  for (const StoredText& t : texts_) {
    // A text no slot refers to any more travels as empty: its entry keeps
    // its number so that the references in the image stay as they are.
    const bool live = TextAt(t.position) == &t;
    AppendU32(out, t.position);
    AppendU32(out, live ? static_cast<std::uint32_t>(t.text.size()) : 0);
    if (live) out.insert(out.end(), t.text.begin(), t.text.end());
  }
  return out;
}

SharedBlock SharedBlock::Deserialize(std::span<const std::uint8_t> stored) {
  Reader r(stored);
  const auto magic = r.Take(kMagic.size());
  if (!std::equal(magic.begin(), magic.end(), kMagic.begin())) {
    throw std::runtime_error("shared block: not a stored block");
  }
  const std::uint32_t length = r.U32();
  // The lower limit is the prefix length, not the short one, because an image starts at 124
  // positions and never shrinks.
  if (length < kBlockPrefixLength || length > kBlockMaxLength) {
    throw std::runtime_error("shared block: stored length out of range");
  }
  SharedBlock block;
  const auto image = r.Take(length);
  block.image_.assign(image.begin(), image.end());
  block.declared_ = length;
  const std::uint32_t count = r.U32();
  // Each text slot takes four positions, so a 124-byte image has room for 31 texts at most. This
  // also bounds the reserve below before a count from the file is used.
  if (count > length / 4) throw std::runtime_error("shared block: too many texts");
  block.texts_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t position = r.U32();
    const std::uint32_t size = r.U32();
    // TextAt loads four bytes at this position when the block is serialized again, so they must
    // lie inside the image. length is at least 124 here and the subtraction cannot wrap.
    if (position > length - 4) throw std::runtime_error("shared block: text outside the image");
    if (size > kMaxTextLength) throw std::runtime_error("shared block: text too long");
    const auto text = r.Take(size);
    block.texts_.push_back({position, std::string(text.begin(), text.end())});
  }
  if (!r.AtEnd()) throw std::runtime_error("shared block: bytes after the last text");
  return block;
}

}  // namespace torvane
