/*
 * Prepares the block extension that QUOTE starts from. PrepareQuote copies the session's block and
 * fills the copy from the estimate's files and the settings, or reads back what QUOTE left in it.
 * The user types numbers of copies, while the extension holds each as a factor on the part's
 * quantity; StoreScreenValues and FromExtension convert between the two. Stock prices depend on
 * the confirmed copies, so they are looked up while storing, after the editing is done. The
 * session's block is replaced as the last step, which keeps typed values out of it when the user
 * leaves by ESC.
 */
#include "standins/hub_quote.h"

#include <strings.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "documents/block_rates.h"
#include "documents/quote_parameters.h"
#include "documents/quote_rates.h"
#include "estimating/inventory.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "estimating/rate_files.h"
#include "kit/keyboard.h"
#include "runtime/plain_number.h"
#include "shared/chain.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"
#include "standins/counter_file.h"
#include "standins/hub_common.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace {

namespace qp = documents::quoteparams;
namespace est = estimating;
using documents::SlotIndex;

// Has to be 3, as the ratios come in as four floats and are indexed by part number from 1.
constexpr int kParts = est::kPassFileParts;
constexpr int kSlots = 3;  // the quantities typed; slot 4 is QUOTE's

// What the screen shows and changes, per part 1..3.
struct QuoteValues {
  int partCount = 1;
  // The quantity each slot's factor refers to. The screen does not change it.
  std::array<float, kParts + 1> partQuantity{};
  std::array<std::string, kParts + 1> description;
  // Indexed by part and then by slot, both from 1. These are numbers of copies, not factors, and 0
  // marks an empty slot.
  std::array<std::array<double, kSlots + 1>, kParts + 1> copies{};
  // "Y" or "N": the additional thousand, the price per thousand, each.
  std::array<std::array<bool, 3>, kParts + 1> flags{};
  std::string style = "N";
};

// The order is shared: the same index picks the flag in QuoteValues::flags, its column in
// kValueColumns and its place in the label that Draw prints.
constexpr std::array<const layout::Field*, 3> kFlagSlots = {
    &qp::kAdditionalThousandFlag, &qp::kPerThousandPricing, &qp::kEachPricing};

// ---- filling the extension ----

// Every slot from the files and the settings; returns the screen's first
// values.  `ratio`: the quantity changes the program that handed over made.
QuoteValues FillFromEstimate(const Session& session, SharedBlock& work,
                             const std::array<float, 4>& ratio) {
  // Slots not written below, such as those of parts above partCount, must read 0 and not what
  // another program's extension had there. Hence the clearing comes first, and the caller takes
  // CALCKAV's ratios before it.
  std::vector<std::uint8_t> zeros(documents::kQuoteParametersLength - kBlockPrefixLength, 0);
  work.SetBytes(kBlockPrefixLength, zeros);

  QuoteValues v;
  int salesman = 0;
  {
    // Open for this scope only, since the file denies others writing while it is held; the rates
    // and the salesman file are read afterwards.
    const RecordFile pass = OpenPassFileForReading(session);
    // Held to 1..kParts, so the loops over the count stay inside the arrays.
    v.partCount =
        CheckedIndex<int>(est::ReadPassRecord<est::PartHeaderRecord>(pass, 1).partCount, 1, kParts);
    for (int p = 1; p <= v.partCount; ++p) {
      const auto pi = static_cast<std::size_t>(p);
      const auto h = est::ReadPassRecord<est::PartHeaderRecord>(pass, p);
      const auto d = est::ReadPassRecord<est::DescriptionRecord>(pass, p);
      v.partQuantity[pi] = h.quantity;
      v.description[pi] = Trimmed(h.partDescription);
      // The first slot starts with the quantity as changed on CALCKAV's screen: 1000 at a ratio of
      // 1.5 offers 1500 copies. Slots 2 and 3 start empty.
      v.copies[pi][1] = double{h.quantity} * ratio[pi];
      // Stored without the ratio, because the slot factors are worked out against this figure;
      // with the ratio in both, the change would count twice.
      work.SetFloat32(qp::kPartQuantity, h.quantity, pi);
      work.SetInt16(qp::kDiscountPercent, h.discountPercent, pi);
      work.SetText(qp::kPartDescription, v.description[pi], pi);
      work.SetText(qp::kPriceType, d.priceType, pi);
      work.SetDouble(qp::kFixedPriceAmount, d.fixedPriceAmount, pi);
      work.SetDouble(qp::kFixedPriceQuantity, d.fixedPriceQuantity, pi);
    }
    // Taken from record 1 for the whole quote, not per part.
    salesman = est::ReadPassRecord<est::BinderyRecordB>(pass, 1).salesmanNumber;
  }

  const PathResolver resolver(session.platform());
  documents::StoreBlockRates(
      work, documents::QuoteRateSlots(),
      documents::RatesFromFiles(resolver, session.block().Text(slot::kDataPath)));
  work.SetText(qp::kSalespersonName, SalespersonName(session, salesman));

  const Settings& s = session.settings();
  // The name is taken from the block, the rest of the letterhead from the settings.
  work.SetText(qp::kLetterheadName, session.block().Text(slot::kCompanyName));
  work.SetText(qp::kLetterheadAddress, s.letterheadAddress);
  work.SetText(qp::kLetterheadCity, s.letterheadCity);
  work.SetText(qp::kLetterheadPhone, s.letterheadPhone);
  work.SetText(qp::kLetterheadFax, s.letterheadFax);
  work.SetText(qp::kQuoteFooterText, s.quoteFooter);
  work.SetInt16(qp::kQuoteTopMargin, CheckedInt16(s.quoteTopMargin));
  work.SetText(qp::kWholeUnitPrices, s.quoteWholeUnits ? "Y" : "N");
  // Turned round: the setting switches the letterhead and footer on, the slot suppresses them.
  work.SetInt16(qp::kSuppressLetterheadFooter, s.quoteLetterheadFooter ? 0 : 1);
  return v;
}

// The quantities and options QUOTE left in its extension.
QuoteValues FromExtension(const Session& session, const SharedBlock& work) {
  QuoteValues v;
  {
    const RecordFile pass = OpenPassFileForReading(session);
    v.partCount =
        CheckedIndex<int>(est::ReadPassRecord<est::PartHeaderRecord>(pass, 1).partCount, 1, kParts);
  }
  for (int p = 1; p <= kParts; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    v.partQuantity[pi] = work.Float32(qp::kPartQuantity, pi);
    v.description[pi] = work.Text(qp::kPartDescription, pi);
    for (int q = 1; q <= kSlots; ++q) {
      // Undoes the division in StoreScreenValues: a factor of 1.5 on a part quantity of 1000 gives
      // 1500 copies again.
      const double copies =
          double{v.partQuantity[pi]} * work.Float32(qp::kQuantitySlot, SlotIndex(p, q));
      // A product that is infinite or NaN is shown as an empty slot.
      v.copies[pi][static_cast<std::size_t>(q)] = std::isfinite(copies) ? copies : 0;
    }
    for (std::size_t f = 0; f < kFlagSlots.size(); ++f) {
      // Anything other than Y, an empty text included, reads as N.
      v.flags[pi][f] = work.Text(*kFlagSlots[f], pi) == "Y";
    }
  }
  v.style = work.Text(qp::kTotalsOnly);
  // Keeps the style field from being empty, so ENTER there has a value to keep.
  if (v.style.empty()) v.style = "N";
  return v;
}

// The paper of each part with a stock number at each slot's copies: the
// stock's price and its factor as the stock price lookup gives them; 0
// when the number is not in the inventory, so QUOTE prices the part's own.
void FillStockPrices(const Session& session, SharedBlock& work, const QuoteValues& v) {
  const PathResolver resolver(session.platform());
  const std::string dataPath = session.block().Text(slot::kDataPath);
  std::array<est::PartWorkingSet, kParts + 1> parts{};
  {
    const RecordFile pass = OpenPassFileForReading(session);
    // The stock data are read from the pass file here because QuoteValues does not carry them;
    // this serves a fresh quote and one QUOTE handed back alike.
    for (int p = 1; p <= v.partCount; ++p) {
      est::LoadEstimatePart(pass, p, est::LoadMode::kHeaderOnly,
                            parts[static_cast<std::size_t>(p)]);
    }
  }
  const RecordFile paperFile = est::OpenRateFile(resolver, dataPath, est::kPaperRateFile);
  const est::PaperRateRecord paper = est::ReadPaperRate(paperFile);
  const est::InventoryFiles inventory = est::OpenInventoryFiles(resolver, dataPath);
  for (int p = 1; p <= v.partCount; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    // Cleared for each part before the tests below. When QUOTE handed back, the extension was not
    // cleared and still holds earlier prices, which a part skipped here would otherwise keep.
    work.SetFloat32(qp::kPaperPrice, 0, pi);
    // Runs over QUOTE's own number of slots, so the one the screen does not offer is cleared too.
    for (int q = 1; q <= documents::kQuoteSlots; ++q) {
      work.SetFloat32(qp::kStockMarkupFactor, 0, SlotIndex(p, q));
    }
    const est::PartWorkingSet& part = parts[pi];
    if (!(part.stockItemNumber > 0)) continue;
    if (!est::FindStockKey(inventory, est::StockKey(part.stockItemNumber))) continue;
    // There is one paper price per part but a factor per slot. The first slot with copies supplies
    // the price: for copies 0, 500 and 1000 it comes from slot 2, while slots 2 and 3 each get
    // their own factor.
    bool priced = false;
    for (int q = 1; q <= kSlots; ++q) {
      const double copies = v.copies[pi][static_cast<std::size_t>(q)];
      // An empty slot keeps the factor 0 set above.
      if (!(copies > 0)) continue;
      est::StockLookupPart lookup;
      lookup.stockItemNumber = part.stockItemNumber;
      lookup.stockDescription = part.stockDescription;
      lookup.repeatFactor = part.repeatFactor();
      lookup.sheetsPerStockSheet = part.sheetsPerStockSheet;
      lookup.copiesPerSheet = part.copiesPerSheet;
      // The one input that differs between the slots, and the reason why the lookup runs once for
      // each.
      lookup.quantity = copies;
      const est::StockPriceResult r =
          est::LookupStockPrice(inventory, paper, lookup, part.paperPrice);
      work.SetFloat32(qp::kStockMarkupFactor, r.stockPriceFactor.value(), SlotIndex(p, q));
      if (!priced) work.SetFloat32(qp::kPaperPrice, r.paperPrice.value(), pi);
      priced = true;
    }
  }
}

// The screen's values into the extension: each slot's factor on the part's
// quantity (0 for an empty slot and for a part of quantity 0), slot 4 left
// to QUOTE, the options.
void StoreScreenValues(const Session& session, SharedBlock& work, const QuoteValues& v) {
  // Covers kParts and not partCount, so that parts the estimate does not have get factor 0 and N,
  // whatever the extension held before.
  for (int p = 1; p <= kParts; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const double quantity = v.partQuantity[pi];
    for (int q = 1; q <= documents::kQuoteSlots; ++q) {
      const double copies = q <= kSlots ? v.copies[pi][static_cast<std::size_t>(q)] : 0;
      // 1500 copies on a part quantity of 1000 are stored as 1.5. The test on the quantity comes
      // before the division, so a part of quantity 0 gets 0 and nothing is divided by 0.
      const Single factor(quantity > 0 && p <= v.partCount ? copies / quantity : 0.0);
      work.SetFloat32(qp::kQuantitySlot, factor.value(), SlotIndex(p, q));
    }
    for (std::size_t f = 0; f < kFlagSlots.size(); ++f) {
      work.SetText(*kFlagSlots[f], v.flags[pi][f] ? "Y" : "N", pi);
    }
  }
  work.SetText(qp::kTotalsOnly, v.style);
  // Works from the confirmed copies in `v`, so a change of quantity always brings a new lookup.
  FillStockPrices(session, work, v);
}

// ---- the screen ----

constexpr int kFirstRow = 5;
// Title, copies and flags take three rows and the fourth stays blank. Parts start at rows 5, 9 and
// 13, and with three of them the style stands at row 17, clear of the prompt at row 23.
constexpr int kRowsPerPart = 4;
// Twelve apart, which leaves two blank columns between quantities of width 10. Copies and flags
// share these columns.
constexpr std::array<int, 3> kValueColumns = {44, 56, 68};
constexpr int kQuantityWidth = 10;
constexpr int kStyleColumn = 70;

enum class FieldKind { kCopies, kFlag, kStyle };

struct ScreenField {
  FieldKind kind;
  int part = 0;
  int index = 0;  // the slot (1..3) of copies, the flag (0..2)
  int row = 0;
  int column = 0;
};

// Factors are divided by the part quantity, so a part without one gets no fields. EditField's
// division counts on this.
bool Quotable(const QuoteValues& v, int p) {
  return v.partQuantity[static_cast<std::size_t>(p)] > 0;
}

int PartRow(int p) { return kFirstRow + (p - 1) * kRowsPerPart; }
// The row where one more part would begin: with two parts, PartRow(3) = 13.
int StyleRow(const QuoteValues& v) { return PartRow(v.partCount + 1); }

std::vector<ScreenField> Fields(const QuoteValues& v) {
  std::vector<ScreenField> fields;
  for (int p = 1; p <= v.partCount; ++p) {
    // The part is left out of the editing but keeps its rows, since they follow from its number;
    // the parts after it do not move up.
    if (!Quotable(v, p)) continue;
    for (int q = 1; q <= kSlots; ++q) {
      fields.push_back({FieldKind::kCopies, p, q, PartRow(p) + 1,
                        kValueColumns[static_cast<std::size_t>(q - 1)]});
    }
    for (int f = 0; f < 3; ++f) {
      fields.push_back(
          {FieldKind::kFlag, p, f, PartRow(p) + 2, kValueColumns[static_cast<std::size_t>(f)]});
    }
  }
  // Added whatever the parts are, so there is at least one field to edit even if no part can be
  // quoted.
  fields.push_back({FieldKind::kStyle, 0, 0, StyleRow(v), kStyleColumn});
  return fields;
}

std::string CopiesText(double copies) {
  // An empty slot shows as blanks and not as 0. Typing 0 is therefore the way to empty a slot.
  if (copies == 0) return {};
  return Trimmed(SingleText(Single(copies)).substr(1));
}

std::string Value(const QuoteValues& v, const ScreenField& f) {
  const auto pi = static_cast<std::size_t>(f.part);
  switch (f.kind) {
    case FieldKind::kCopies:
      return CopiesText(v.copies[pi][static_cast<std::size_t>(f.index)]);
    case FieldKind::kFlag:
      return v.flags[pi][static_cast<std::size_t>(f.index)] ? "Y" : "N";
    case FieldKind::kStyle:
      break;
  }
  return v.style;
}

int Width(const ScreenField& f) { return f.kind == FieldKind::kCopies ? kQuantityWidth : 1; }

// Values are typed where they are shown, so this also restores a field after an entry that changed
// nothing.
void DrawValue(kit::Screen& screen, const QuoteValues& v, const ScreenField& f) {
  screen.Locate(f.row, f.column);
  screen.Print(std::string(static_cast<std::size_t>(Width(f)), ' '));
  screen.Locate(f.row, f.column);
  screen.Print(Value(v, f));
}

void Draw(Session& session, const QuoteValues& v, const std::vector<ScreenField>& fields) {
  kit::Screen& screen = session.screen();
  ShowScreenTitle(session, StandInVariant("HUBMENU"), HalfTitleLength(session.block()));
  const std::string heading = "QUOTE PARAMETERS";
  screen.Locate(3, CentredColumn(static_cast<float>(heading.size()) / 2.0f));
  screen.Print(heading);
  for (int p = 1; p <= v.partCount; ++p) {
    const int row = PartRow(p);
    screen.Locate(row, 2);
    // The title line is printed for a part of quantity 0 too; the message in place of its fields
    // tells the user why it is passed over.
    screen.Print("PART " + std::to_string(p) + ": " + v.description[static_cast<std::size_t>(p)]);
    screen.Locate(row + 1, 4);
    if (!Quotable(v, p)) {
      screen.Print("QUANTITY 0: THIS PART CANNOT BE QUOTED");
      continue;
    }
    screen.Print("COPIES AT QUANTITY 1, 2, 3");
    screen.Locate(row + 2, 4);
    screen.Print("ADD'L 1000, PRICE PER 1000, EACH (Y/N)");
  }
  screen.Locate(StyleRow(v), 2);
  screen.Print("QUOTE STYLE: N=EVERY PART, Y=TOTALS ONLY, OTHER=UNIT PRICES");
  // Drawn from the same list that drives the editing, so parts that cannot be quoted show no
  // values.
  for (const ScreenField& f : fields) DrawValue(screen, v, f);
  screen.Locate(24, 10);
  screen.Print("TYPE A NEW VALUE, <ENTER>=KEEP IT, <ESC>=BIDMENU");
}

// Edits one field until it holds an acceptable value; false on ESC.
bool EditField(Session& session, QuoteValues& v, const ScreenField& f) {
  kit::Screen& screen = session.screen();
  const auto pi = static_cast<std::size_t>(f.part);
  for (;;) {
    screen.Locate(f.row, f.column);
    InputField field;
    field.fieldLength = static_cast<float>(Width(f));
    EditInputField(session.console(), FieldEditorVariantOf("CALCKAV"), field);
    // ESC drops the text typed in this field; earlier fields keep their new values in `v`, which
    // is not stored on this way out.
    if (field.lastKey == kit::kEscKey) return false;
    bool taken = true;
    // An empty entry skips the checks but still goes through FieldAnswered below, which clears an
    // earlier complaint and has the old value drawn again over the entry.
    if (!field.fieldText.empty()) {  // ENTER keeps the value
      switch (f.kind) {
        case FieldKind::kCopies: {
          const std::optional<double> typed = TypedAmount(field.fieldText);
          // The factor on the part's quantity must fit a single too.
          taken = typed && *typed / v.partQuantity[pi] <= double{FLT_MAX};
          if (taken) v.copies[pi][static_cast<std::size_t>(f.index)] = *typed;
          break;
        }
        case FieldKind::kFlag:
          taken = field.fieldText == "Y" || field.fieldText == "N";
          if (taken) v.flags[pi][static_cast<std::size_t>(f.index)] = field.fieldText == "Y";
          break;
        case FieldKind::kStyle:
          // Accepts any character: N and Y have their own meaning and the rest asks for unit
          // prices, so the style is not refused.
          v.style = field.fieldText;
          break;
      }
    }
    // The last argument chooses the wording of a refusal: Y or N for a flag, a number for copies.
    if (FieldAnswered(session, taken, f.kind == FieldKind::kFlag)) {
      DrawValue(screen, v, f);
      return true;
    }
  }
}

}  // namespace

void PrepareQuote(Session& session) {
  // No number is drawn for a QUOTE that cannot be started: the hand-over
  // then fails as for any other program.
  if (!session.programs().Find(session.block().Text(slot::kProgramPath), "QUOTE")) return;
  InitProgramFrame(session, StandInVariant("HUBMENU"));
  // Changes go into this copy. It is taken after the frame is set up, so assigning it back cannot
  // lose what that step may have written to the block.
  SharedBlock work = session.block();
  // The length is checked as well as the name; a block too short for QUOTE's extension is filled
  // from the files as a new quote.
  const bool fromQuote = ::strcasecmp(session.handedOverBy().c_str(), "QUOTE") == 0 &&
                         work.storedLength() >= documents::kQuoteParametersLength;
  QuoteValues values;
  if (fromQuote) {
    work.Declare(documents::kQuoteParametersLength);
    values = FromExtension(session, work);
  } else {
    // Read before QUOTE's extension is written over CALCKAV's.
    const std::array<float, 4> ratio = RatiosHandedOn(session, work);
    work.Declare(documents::kQuoteParametersLength);
    values = FillFromEstimate(session, work, ratio);
  }

  // Stays valid for the whole screen, as neither the number of parts nor their quantities can be
  // changed there.
  const std::vector<ScreenField> fields = Fields(values);
  Draw(session, values, fields);
  RunParameterScreen(
      session, "START QUOTE WITH THESE VALUES (Y/N)?--->",
      [&] {
        for (const ScreenField& f : fields) {
          if (!EditField(session, values, f)) return false;
        }
        return true;
      },
      [&] {
        // A quote handed back by QUOTE keeps its number and its saved mark; the rest of the
        // extension's screen values are stored again below.
        if (!fromQuote) {
          const std::optional<float> number = DrawNumber(session, kQuoteCounterFileName, "QUOTE");
          // Nothing has been stored yet, so a failed draw leaves block and typed values as they
          // were and the prompt is shown again.
          if (!number) return false;
          work.SetFloat32(qp::kQuoteNumber, *number);
          // Set together with the new number, which belongs to a quote not yet saved.
          work.SetFloat32(qp::kQuoteSaved, 0);
        }
        StoreScreenValues(session, work, values);
        // Comes after the factors and stock prices are in the copy, so QUOTE does not start from a
        // half-filled extension.
        session.block() = work;
        return true;
      });
}

}  // namespace torvane::standins
