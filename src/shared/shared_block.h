// The shared block: the one channel of values between the programs of the
// suite apart from the data files.  It is positional: programs agree on a
// slot by its position (counted from 0 at `accessValue`), never by a name.
//
// Held as an image of positions plus a text table beside it.  Numbers sit in
// the image little-endian at their positions; a text slot's 4 positions hold
// a reference (little-endian, 1-based) into the text table.  A reference
// names a text only when that text was stored for the same position, so a
// number written over a text slot by another program's extension reads back
// as the empty text instead of aliasing some other slot's text.
//
// The image always keeps the longest length any program declared: a
// program that declares fewer positions (ROSTER declares 116) cannot reach
// the rest, but the rest travels on unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_layout.h"
#include "platform/run_error.h"

namespace torvane {

// The unit that marks a field of a block table as a text slot: 4 positions
// standing for a variable-length text.  The dump tool reads the same mark.
inline constexpr std::string_view kTextSlotUnit = "text";

constexpr layout::Field TextSlot(std::string_view name, std::size_t position,
                                 std::size_t count = 1) {
  return layout::Field{name, position, layout::FieldType::kRaw, 4, count, 0, kTextSlotUnit};
}
constexpr bool IsTextSlot(const layout::Field& f) {
  return f.type == layout::FieldType::kRaw && f.unit == kTextSlotUnit;
}

// Declared lengths (positions).
inline constexpr std::size_t kBlockPrefixLength = 124;
inline constexpr std::size_t kBlockShortLength = 116;  // ROSTER and the report module
inline constexpr std::size_t kBlockMaxLength = 65536;  // bound on a stored image

// The prefix every program shares.  Extensions declare their own tables of
// `layout::Field`s at positions 124 onward, built with layout::Float32,
// layout::Int16, layout::Double and TextSlot.
namespace slot {
inline constexpr layout::Field kAccessValue = layout::Float32("accessValue", 0);
inline constexpr layout::Field kReserved4 = layout::Raw("reserved4", 4, 4);
inline constexpr layout::Field kProgramPath = TextSlot("programPath", 8);
inline constexpr layout::Field kDataPath = TextSlot("dataPath", 12);
inline constexpr layout::Field kJobPath = TextSlot("jobPath", 16);
inline constexpr layout::Field kJobDiskFlag = TextSlot("jobDiskFlag", 20);
inline constexpr layout::Field kCompanyName = TextSlot("companyName", 24);
inline constexpr layout::Field kLineCount = layout::Float32("lineCount", 28);
inline constexpr layout::Field kMenuChoice = layout::Float32("menuChoice", 32);
inline constexpr layout::Field kNextProgram = TextSlot("nextProgram", 36);
inline constexpr layout::Field kReserved40 = layout::Raw("reserved40", 40, 4);
inline constexpr layout::Field kPrinterCodeA = TextSlot("printerCodeA", 44);
inline constexpr layout::Field kPrinterCodeB = TextSlot("printerCodeB", 48);
inline constexpr layout::Field kPrinterCodeC = TextSlot("printerCodeC", 52);
inline constexpr layout::Field kPrinterCodeD = TextSlot("printerCodeD", 56);
inline constexpr layout::Field kReserved60 = layout::Raw("reserved60", 60, 8);
inline constexpr layout::Field kPrinterInit = TextSlot("printerInit", 68);
inline constexpr layout::Field kPageEject = TextSlot("pageEject", 72);
inline constexpr layout::Field kReserved76 = layout::Raw("reserved76", 76, 8);
inline constexpr layout::Field kChainTarget = TextSlot("chainTarget", 84);
inline constexpr layout::Field kForegroundColour = layout::Float32("foregroundColour", 88);
inline constexpr layout::Field kBackgroundColour = layout::Float32("backgroundColour", 92);
inline constexpr layout::Field kReserved96 = layout::Raw("reserved96", 96, 20);
inline constexpr layout::Field kPassFileName = TextSlot("passFileName", 116);
inline constexpr layout::Field kScreenTitle = TextSlot("screenTitle", 120);
}  // namespace slot

// The prefix as a table (reserved slots as raw bytes), for the dump tool and
// the layout check.
const layout::Layout& BlockPrefixLayout();

class SharedBlock {
 public:
  // A fresh block: 124 positions, every number 0 and every text empty.
  SharedBlock();

  // The current program's declaration: slots below `length` are its own;
  // the image grows (with zeros) when the declaration is longer, and never
  // shrinks.
  void Declare(std::size_t length);
  std::size_t declaredLength() const { return declared_; }
  std::size_t storedLength() const { return image_.size(); }

  // Slot access by position table.  A field outside the declaration, or of
  // the wrong type, is a programming error (std::logic_error); an element
  // index outside the field is error 9, since indexes come from files and
  // the block.
  float Float32(const layout::Field& f, std::size_t index = 0,
                Location where = Location::Here()) const;
  void SetFloat32(const layout::Field& f, float value, std::size_t index = 0,
                  Location where = Location::Here());
  std::int16_t Int16(const layout::Field& f, std::size_t index = 0,
                     Location where = Location::Here()) const;
  void SetInt16(const layout::Field& f, std::int16_t value, std::size_t index = 0,
                Location where = Location::Here());
  double Double(const layout::Field& f, std::size_t index = 0,
                Location where = Location::Here()) const;
  void SetDouble(const layout::Field& f, double value, std::size_t index = 0,
                 Location where = Location::Here());
  std::string Text(const layout::Field& f, std::size_t index = 0,
                   Location where = Location::Here()) const;
  void SetText(const layout::Field& f, std::string_view value, std::size_t index = 0,
               Location where = Location::Here());

  // Raw positions inside the declaration, for tests and the dump.
  std::vector<std::uint8_t> Bytes(std::size_t position, std::size_t count) const;
  void SetBytes(std::size_t position, std::span<const std::uint8_t> bytes);
  // The whole image, beyond the declaration too.
  std::span<const std::uint8_t> Image() const { return image_; }

  // The stored form between programs (see shared_block.cpp for the format).
  // Deserialize throws std::runtime_error on anything malformed; the result
  // declares the stored length until the program declares its own.
  std::vector<std::uint8_t> Serialize() const;
  static SharedBlock Deserialize(std::span<const std::uint8_t> stored);

 private:
  struct StoredText {
    std::uint32_t position;
    std::string text;
  };

  std::size_t Position(const layout::Field& f, std::size_t index, Location where) const;
  std::size_t NumberAt(const layout::Field& f, layout::FieldType type, std::size_t index,
                       Location where) const;
  const StoredText* TextAt(std::size_t position) const;

  std::vector<std::uint8_t> image_;
  std::vector<StoredText> texts_;
  std::size_t declared_ = kBlockPrefixLength;
};

}  // namespace torvane
