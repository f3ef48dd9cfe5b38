// JOB's block extension: the table accounts for every position from the
// prefix to 1250 without overlaps, each slot stands where the program that
// fills the block puts it, and the element helpers land on the right bytes.
#include "documents/job_ticket_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "shared/program_frame.h"
#include "support/customer_fixtures.h"

namespace torvane::documents {
namespace {

using namespace jobparams;
using layout::FieldType;

// Walks the slots in address order with a cursor holding the first byte not yet accounted for.
// Starting at the prefix length and ending at the declared length, the walk shows that every byte
// in between belongs to a slot, including the ones that carry nothing.
TEST(JobTicketParametersLayout, CoversThePrefixEndToExactly1250WithoutOverlaps) {
  const layout::Layout& table = JobTicketParametersLayout();
  EXPECT_EQ(layout::CheckLayout(table), "");
  EXPECT_EQ(table.recordLength, 1250u);

  // The table is const and need not be in address order, so a copy is sorted. Without the sort the
  // cursor comparison below would depend on declaration order.
  std::vector<layout::Field> byOffset(table.fields.begin(), table.fields.end());
  std::sort(byOffset.begin(), byOffset.end(),
            [](const layout::Field& a, const layout::Field& b) { return a.offset < b.offset; });
  std::size_t next = kBlockPrefixLength;
  for (const layout::Field& f : byOffset) {
    // Equality catches both faults: a gap puts the offset above the cursor, an overlap puts it
    // below. For example, outFactors starts at 124 with seven 4-byte floats, so the next slot must
    // start at 152.
    EXPECT_EQ(f.offset, next) << f.name << " does not start where the slot before it ends";
    // The maximum keeps the cursor from moving back when a slot lies inside an earlier one, so one
    // overlap does not set off failures for the slots after it.
    next = std::max(next, f.End());
  }
  EXPECT_EQ(next, kJobTicketParametersLength);
  // The length JOB declares at start is the table's.
  EXPECT_EQ(FrameVariantOf("JOB").blockLength, next);

  // Lookup by name needs unique names, since a second slot of the same name would be ambiguous to
  // Find.
  std::set<std::string_view> names;
  for (const layout::Field& f : table.fields) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name << " named twice";
  }
}

struct Slot {
  std::string_view name;
  std::size_t offset;
  FieldType type;
  // Elements, not bytes: the 44 ticketComments run from 292 to 468, four bytes each.
  std::size_t count;
};

// The positions as the program that starts JOB writes them, typed in from
// its description rather than taken from the table.
constexpr Slot kListing[] = {
    {"outFactors", 124, FieldType::kFloat32, 7},
    {"salespersonName", 152, FieldType::kRaw, 1},
    {"jobNumber", 156, FieldType::kFloat32, 1},
    {"letterheadName", 164, FieldType::kRaw, 1},
    {"partQuantity", 180, FieldType::kFloat32, 4},
    {"quantityRatio", 196, FieldType::kFloat32, 4},
    {"discountPercent", 212, FieldType::kInt16, 4},
    {"dueDate", 220, FieldType::kRaw, 4},
    {"depositPaid", 236, FieldType::kDouble, 4},
    {"purchaseOrderNumber", 268, FieldType::kRaw, 1},
    {"ticketShowsPrice", 272, FieldType::kFloat32, 1},
    {"ticketHidesHours", 276, FieldType::kFloat32, 1},
    {"ticketOmitsEmptySections", 280, FieldType::kFloat32, 1},
    {"ticketOmitsZeroLines", 284, FieldType::kFloat32, 1},
    {"ticketShortRepeatHeader", 288, FieldType::kFloat32, 1},
    {"ticketComments", 292, FieldType::kRaw, 44},
    {"ticketCommentFlag", 468, FieldType::kFloat32, 4},
    {"paperPrice", 484, FieldType::kFloat32, 4},
    {"stockItemRecord", 500, FieldType::kFloat32, 4},
    {"paperNeedDivisor", 516, FieldType::kFloat32, 1},
    {"paperLineFactor", 520, FieldType::kFloat32, 4},
    {"stepRepeatRates", 540, FieldType::kFloat32, 13},
    {"typesettingRates.hourlyRate", 592, FieldType::kFloat32, 4},
    {"typesettingRates.hourlyCost1", 608, FieldType::kFloat32, 4},
    {"typesettingRates.hourlyCost2", 624, FieldType::kFloat32, 4},
    {"typesettingRates.unitsPerHour", 640, FieldType::kFloat32, 4},
    {"typesettingRates.markupBPercent", 656, FieldType::kFloat32, 4},
    {"typesettingRates.markupAPercent", 672, FieldType::kFloat32, 4},
    {"plateRates1", 688, FieldType::kFloat32, 15},
    {"plateRates1.hourlyAddOn", 748, FieldType::kFloat32, 1},
    {"plateRates1.annualCost", 752, FieldType::kDouble, 1},
    {"plateSetAnnualCost", 760, FieldType::kDouble, 1},
    {"inkMarkupPercent", 768, FieldType::kInt16, 3},
    {"paperRates", 774, FieldType::kFloat32, 3},
    {"maskPrices", 786, FieldType::kFloat32, 35},
    {"maskName", 926, FieldType::kRaw, 5},
    {"plateName", 946, FieldType::kRaw, 4},
    {"plateSetRates", 962, FieldType::kFloat32, 12},
    {"coverageFactors", 1014, FieldType::kFloat32, 10},
    {"inkRunCodeFactor", 1054, FieldType::kInt16, 5},
    {"inkPrice", 1064, FieldType::kInt16, 9},
    {"inkMileage", 1082, FieldType::kFloat32, 9},
    {"inkRunCodeDivisor", 1118, FieldType::kFloat32, 5},
    {"inkWashUp", 1142, FieldType::kFloat32, 2},
    {"saveWithoutTicket", 1150, FieldType::kFloat32, 1},
    {"fixedPriceAmount", 1154, FieldType::kDouble, 4},
    {"fixedPriceQuantity", 1186, FieldType::kDouble, 4},
    {"priceType", 1218, FieldType::kRaw, 4},
    {"fixedUnit", 1234, FieldType::kRaw, 4},
};

// Compares both ways: each listed slot must match the table, and each table slot absent from the
// listing must be marked unused. A slot added to the table therefore needs a row in kListing as
// well.
TEST(JobTicketParametersLayout, EverySlotStandsAtItsPosition) {
  const layout::Layout& table = JobTicketParametersLayout();
  std::set<std::string_view> listed;
  for (const Slot& s : kListing) {
    listed.insert(s.name);
    const layout::Field& f = table.Find(s.name);
    EXPECT_EQ(f.offset, s.offset) << s.name;
    EXPECT_EQ(f.type, s.type) << s.name;
    EXPECT_EQ(f.count, s.count) << s.name;
    if (s.type == FieldType::kRaw) {
      EXPECT_TRUE(IsTextSlot(f)) << s.name << " is not a text slot";
    }
  }
  // Whatever the table holds beyond the listing carries nothing.
  for (const layout::Field& f : table.fields) {
    // Holes in the listing show up here. jobNumber ends at 160 and letterheadName starts at 164,
    // so the four bytes between must belong to an unused slot.
    if (listed.count(f.name) == 0) {
      EXPECT_EQ(f.name.substr(0, 6), "unused") << f.name << " is not in the listing";
      EXPECT_FALSE(IsTextSlot(f)) << f.name;
    }
  }
}

TEST(JobTicketParametersLayout, ElementsLandOnTheirBytes) {
  SharedBlock block;
  block.Declare(kJobTicketParametersLength);
  struct Case {
    const layout::Field* field;
    std::size_t index;
    std::size_t position;
  };
  // Position is the slot's offset plus four times the index: outFactors element 6 is 124 + 24 =
  // 148. StepRepeatIndex and CoverageIndex count from 1, so 1 gives element 0. The mask prices fit
  // a table with row 0 and column 0 whose first subscript varies fastest: (1, 1) is 1 + 5 = 6, at
  // 810, and (4, 6) is 4 + 30 = 34, at 922.
  const Case singles[] = {
      {&kOutFactors, 6, 148},
      {&kPartQuantity, 3, 192},
      {&kQuantityRatio, 1, 200},
      {&kPaperLineFactor, 3, 532},
      {&kStepRepeatRates, StepRepeatIndex(1), 540},
      {&kStepRepeatRates, StepRepeatIndex(13), 588},
      {&kTypesettingMarkupAPercent, 3, 684},
      {&kPlateRates1, plate_rates::kPlatePrice + 3, 704},
      {&kPlateRates1, plate_rates::kRateDivisorA, 708},
      {&kPlateRates1, plate_rates::kMarkupBPercent, 728},
      {&kPlateRates1, plate_rates::kPlateHours + 3, 744},
      {&kPaperRates, paper_rates::kMarkupB, 774},
      {&kPaperRates, paper_rates::kMarkupA, 782},
      {&kMaskPrices, MaskPriceIndex(1, 1), 810},
      {&kMaskPrices, MaskPriceIndex(4, 6), 922},
      {&kPlateSetRates, plate_set::kImpressionsPerSet + 2, 974},
      {&kPlateSetRates, plate_set::kLabourRate, 982},
      {&kPlateSetRates, plate_set::kHourlyAddOn, 1006},
      {&kCoverageFactors, CoverageIndex(1), 1014},
      {&kCoverageFactors, CoverageIndex(10), 1050},
      {&kInkMileage, 8, 1114},
      {&kInkRunCodeDivisor, 4, 1134},
      {&kInkWashUp, ink_wash_up::kWashUpInk, 1142},
      {&kInkWashUp, ink_wash_up::kWashUpDivisor, 1146},
  };
  // Each case writes a different value, so bytes left by an earlier case cannot pass for the
  // current one.
  float value = 1.0f;
  for (const Case& c : singles) {
    block.SetFloat32(*c.field, value, c.index);
    std::vector<std::uint8_t> expected(4);
    layout::StoreFloat32(expected, 0, value);
    EXPECT_EQ(block.Bytes(c.position, 4), expected) << c.field->name << "[" << c.index << "]";
    value += 1.0f;
  }
  // Two-byte elements step by 2: kSecondSide is element 2, at 768 + 4 = 772.
  block.SetInt16(kInkMarkupPercent, 7, ink_markup::kSecondSide);
  block.SetInt16(kInkRunCodeFactor, -2, 4);
  block.SetInt16(kInkPrice, 300, 8);
  block.SetInt16(kDiscountPercent, 15, 2);
  block.SetDouble(kPlateSetAnnualCost, 2.5);
  block.SetDouble(kFixedPriceQuantity, 1000.0, 3);
  EXPECT_EQ(block.Bytes(772, 2), testing::FromHex("07 00"));
  // Integers are stored low byte first in two's complement, so -2 is FE FF and 300, hex 012C, is
  // 2C 01.
  EXPECT_EQ(block.Bytes(1062, 2), testing::FromHex("FE FF"));
  EXPECT_EQ(block.Bytes(1080, 2), testing::FromHex("2C 01"));
  EXPECT_EQ(block.Bytes(216, 2), testing::FromHex("0F 00"));
  EXPECT_EQ(block.Bytes(760, 8), testing::FromHex("00 00 00 00 00 00 04 40"));
  // Doubles step by 8: element 3 is at 1186 + 24 = 1210.
  EXPECT_EQ(block.Bytes(1210, 8), testing::FromHex("00 00 00 00 00 40 8F 40"));

  // Texts: comment line 10 of part 3 is the last element of its table.
  block.SetText(kTicketComments, "LAST LINE", CommentIndex(3, 10));
  EXPECT_EQ(kTicketComments.OffsetOf(CommentIndex(3, 10)), 464u);
  EXPECT_EQ(kTicketComments.OffsetOf(CommentIndex(1, 1)), 312u);
  EXPECT_EQ(block.Text(kTicketComments, CommentIndex(3, 10)), "LAST LINE");
}

// The bound that counts is the slot's own element count, not the block's length.
// StepRepeatIndex(14) is element 13, which would fall on 592, a valid byte of the typesetting
// rates, and must still raise the error.
TEST(JobTicketParametersLayout, IndexesOutsideATableAreError9) {
  SharedBlock block;
  block.Declare(kJobTicketParametersLength);
  const struct {
    const layout::Field* field;
    // Unsigned, so an index helper given 0 cannot yield a negative element; its result has to land
    // beyond the table to be refused.
    std::size_t index;
  } outside[] = {
      {&kStepRepeatRates, StepRepeatIndex(0)}, {&kStepRepeatRates, StepRepeatIndex(14)},
      {&kCoverageFactors, CoverageIndex(0)},   {&kCoverageFactors, CoverageIndex(11)},
      {&kMaskPrices, MaskPriceIndex(1, 7)},
  };
  for (const auto& c : outside) {
    try {
      (void)block.Float32(*c.field, c.index);
      // Reached only when the read did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.field->name << " element " << c.index << " was read";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), err::kSubscriptOutOfRange) << c.field->name;
    }
  }
}

}  // namespace
}  // namespace torvane::documents
