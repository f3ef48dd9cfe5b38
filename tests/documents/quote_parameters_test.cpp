// QuoteParameters' positions: the table against a listing written from the
// extension's description, its coverage computed from the table itself, and
// a small block laid down byte by byte by hand.
#include "documents/quote_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/customer_fixtures.h"

namespace torvane::documents {
namespace {

using namespace quoteparams;
using layout::FieldType;

// One row of the hand-written listing. The name is the key that finds the slot in the layout
// table, and the other three members are compared with what the table says. The positions are
// typed in as literals, not computed from the table, so a slot that shifts there shows up as a
// mismatch.
struct Expected {
  std::string_view name;
  std::size_t position;  // of element 0
  FieldType type;        // kRaw: a text slot
  // Number of elements, element 0 included. Arrays indexed by part number from 1 leave element 0
  // unused, so partQuantity has 4 elements for parts 1 to 3.
  std::size_t count;
};

constexpr FieldType S = FieldType::kFloat32;
constexpr FieldType I = FieldType::kInt16;
constexpr FieldType D = FieldType::kDouble;
// Text slots share kRaw with the table's unused stretches, so the type alone cannot tell the two
// apart.
constexpr FieldType T = FieldType::kRaw;

// Every slot QUOTE reads or writes, at the position of its element 0.
constexpr Expected kListing[] = {
    {"outFactors", 124, S, 7},
    {"salespersonName", 152, T, 1},
    {"letterheadName", 164, T, 1},
    {"letterheadAddress", 168, T, 1},
    {"letterheadCity", 172, T, 1},
    {"letterheadPhone", 176, T, 1},
    {"letterheadFax", 180, T, 1},
    {"partQuantity", 184, S, 4},
    {"quantitySlot", 200, S, 20},
    {"discountPercent", 280, I, 4},
    {"paperPrice", 292, S, 4},
    {"stockMarkupFactor", 328, S, 20},
    {"stepRepeatRates", 408, S, 14},
    {"typesettingRates.hourlyRate", 464, S, 4},
    {"typesettingRates.hourlyCost1", 480, S, 4},
    {"typesettingRates.hourlyCost2", 496, S, 4},
    {"typesettingRates.unitsPerHour", 512, S, 4},
    {"typesettingRates.markupBPercent", 528, S, 4},
    {"typesettingRates.markupAPercent", 544, S, 4},
    {"plateRates1", 560, S, 5},
    {"plateRates1.rateDivisorA", 580, S, 1},
    {"plateRates1.rateDivisorB", 584, S, 1},
    {"plateRates1.labourRate", 588, S, 1},
    {"plateRates1.efficiencyPercent", 592, S, 1},
    {"plateRates1.markupAPercent", 596, S, 1},
    {"plateRates1.markupBPercent", 600, S, 1},
    {"plateRates1.plateHours", 604, S, 4},
    {"plateRates1.hourlyAddOn", 620, S, 1},
    {"plateRates1.annualCost", 624, D, 1},
    {"plateSetAnnualCost", 632, D, 1},
    {"inkMarkupPercent", 640, I, 2},
    {"inkSecondSide", 644, I, 1},
    {"paperMarkups", 646, S, 2},
    {"plateSetRates", 658, S, 4},
    {"quoteNumber", 674, S, 1},
    {"quoteFooterText", 678, T, 1},
    {"additionalThousandFlag", 682, T, 4},
    {"perThousandPricing", 698, T, 4},
    {"eachPricing", 714, T, 4},
    {"totalsOnly", 730, T, 1},
    {"quoteSaved", 734, S, 1},
    {"maskPrices", 738, S, 35},
    {"partDescription", 902, T, 4},
    {"plateSetRates.labourRate", 934, S, 1},
    {"plateSetRates.rateDivisorA", 938, S, 1},
    {"plateSetRates.rateDivisorB", 942, S, 1},
    {"plateSetRates.markupAPercent", 946, S, 1},
    {"plateSetRates.markupBPercent", 950, S, 1},
    {"plateSetRates.efficiencyPercent", 954, S, 1},
    {"plateSetRates.hourlyAddOn", 958, S, 1},
    {"coverageFactors", 962, S, 11},
    {"inkRunCodeFactor", 1006, I, 5},
    {"inkPrice", 1016, I, 9},
    {"inkMileage", 1034, S, 9},
    {"inkRunCodeDivisor", 1070, S, 5},
    {"inkWashUp", 1094, S, 2},
    {"priceType", 1102, T, 4},
    {"fixedPriceQuantity", 1134, D, 4},
    {"fixedPriceAmount", 1166, D, 4},
    {"suppressLetterheadFooter", 1198, I, 1},
    {"wholeUnitPrices", 1200, T, 1},
    {"quoteTopMargin", 1204, I, 1},
};

// Checks both directions: each listed slot against the table, then each table field against the
// listing.
TEST(QuoteParameters, EverySlotAtItsPosition) {
  const layout::Layout& table = QuoteParametersLayout();
  for (const Expected& e : kListing) {
    const layout::Field& f = table.Find(e.name);
    EXPECT_EQ(f.offset, e.position) << e.name;
    EXPECT_EQ(f.type, e.type) << e.name;
    EXPECT_EQ(f.count, e.count) << e.name;
    // This separates a text slot from unused raw bytes, which the type comparison above would
    // accept as equal.
    EXPECT_EQ(IsTextSlot(f), e.type == T) << e.name;
  }
  // Whatever the listing does not name is carried unused.
  for (const layout::Field& f : table.fields) {
    // A numeric or text slot added to the table without a row in kListing fails below, so the two
    // have to change together.
    const bool listed = std::any_of(std::begin(kListing), std::end(kListing),
                                    [&](const Expected& e) { return e.name == f.name; });
    if (!listed) {
      EXPECT_EQ(f.type, FieldType::kRaw) << f.name;
      EXPECT_FALSE(IsTextSlot(f)) << f.name;
    }
  }
}

// Walks the fields in position order with a running end, so a gap and an overlap both show as a
// start that differs from the expected one.
TEST(QuoteParameters, TheTableCoversTheExtensionWithoutOverlapEndingAt1206) {
  const layout::Layout& table = QuoteParametersLayout();
  EXPECT_EQ(layout::CheckLayout(table), "");
  std::vector<layout::Field> fields(table.fields.begin(), table.fields.end());
  // The walk needs ascending offsets, so it sorts a copy and does not depend on the order in which
  // the table lists its fields.
  std::sort(fields.begin(), fields.end(),
            [](const layout::Field& a, const layout::Field& b) { return a.offset < b.offset; });
  std::size_t next = kBlockPrefixLength;
  for (const layout::Field& f : fields) {
    // For example, outFactors starts at 124 and holds seven 4-byte floats, so the next field has
    // to start at 152, where salespersonName does.
    EXPECT_EQ(f.offset, next) << f.name << " does not start where the slot before it ends";
    // Continues from this field's own end even after a mismatch, so one misplaced field does not
    // make all later ones fail.
    next = f.End();
  }
  // The last slot, quoteTopMargin, is a 2-byte integer at 1204.
  EXPECT_EQ(next, 1206u);
  EXPECT_EQ(table.recordLength, next);
}

// Writes through the named slots and reads raw bytes back, which ties the index helpers and the
// low-byte-first number format to fixed positions. Elements not set here are expected to be zero.
TEST(QuoteParameters, ASmallBlockByteByByte) {
  SharedBlock block;
  block.Declare(kQuoteParametersLength);
  block.SetFloat32(kPartQuantity, 5000.0f, 1);
  block.SetFloat32(kPartQuantity, 2500.0f, 2);
  // Each part has a row of five floats: SlotIndex(1, 1) is element 6 and SlotIndex(2, 4) is
  // element 14. Row 0 and column 0 stay unused.
  block.SetFloat32(kQuantitySlot, 1.0f, SlotIndex(1, 1));
  block.SetFloat32(kQuantitySlot, 2.0f, SlotIndex(1, 2));
  block.SetFloat32(kQuantitySlot, 0.5f, SlotIndex(2, 4));
  block.SetInt16(kDiscountPercent, 15, 3);
  block.SetDouble(kFixedPriceAmount, 250.0, 2);
  // Element 34, the last of the 35, so this also pins the array's upper end.
  block.SetFloat32(kMaskPrices, 1.25f, MaskPriceIndex(4, 6));
  block.SetInt16(kSuppressLetterheadFooter, 1);
  block.SetInt16(kQuoteTopMargin, 3);

  // Part 1's slots 1 and 2 at 200 + 20 + 4 and + 8.
  EXPECT_EQ(block.Bytes(184, 48),
            testing::FromHex("00 00 00 00  00 40 9C 45  00 40 1C 45  00 00 00 00"
                             "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                             "00 00 00 00  00 00 00 00  00 00 80 3F  00 00 00 40"));
  // Part 2's slot 4: 200 + 40 + 16.
  EXPECT_EQ(block.Bytes(252, 8), testing::FromHex("00 00 00 00  00 00 00 3F"));
  // Part 3's discount is at 280 + 2 x 3 = 286, the last two of these eight bytes; 15 is 0F 00.
  EXPECT_EQ(block.Bytes(280, 8), testing::FromHex("00 00 00 00 00 00 0F 00"));
  // Mask 4 at price 6: 738 + 4 x 34.
  EXPECT_EQ(block.Bytes(874, 4), testing::FromHex("00 00 A0 3F"));
  // Part 2's amount: 1166 + 8 x 2 = 1182, with 250.0 as an 8-byte double.
  EXPECT_EQ(block.Bytes(1182, 8), testing::FromHex("00 00 00 00 00 40 6F 40"));
  // The block's last eight bytes: the integer at 1198, the four bytes of the unset text slot
  // wholeUnitPrices at 1200, and the margin at 1204.
  EXPECT_EQ(block.Bytes(1198, 8), testing::FromHex("01 00 00 00 00 00 03 00"));
}

}  // namespace
}  // namespace torvane::documents
