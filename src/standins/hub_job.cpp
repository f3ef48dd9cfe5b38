/*
 * Prepares the block extension that JOB starts from. PrepareJobTicket works on a copy of the
 * session's block: it either fills the copy from the pass file, the rate files and the inventory,
 * or takes up what JOB left there, and gathers the editable values in one TicketValues. A field
 * list built from those values gives both the drawing and the editing their order and rows. The
 * copy replaces the session's block only after the user confirms and, for a new ticket, a number
 * is drawn, so ESC leaves the session's block without the values typed here.
 */
#include "standins/hub_job.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "documents/block_rates.h"
#include "documents/job_rates.h"
#include "documents/job_ticket_parameters.h"
#include "estimating/estimate_results.h"
#include "estimating/inventory.h"
#include "estimating/part_loader.h"
#include "estimating/pass_file.h"
#include "estimating/rate_files.h"
#include "estimating/rate_source.h"
#include "kit/keyboard.h"
#include "platform/record_file.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "shared/chain.h"
#include "shared/customer_files.h"
#include "shared/field_editor.h"
#include "shared/program_frame.h"
#include "shared/salesman_file.h"
#include "standins/counter_file.h"
#include "standins/hub_common.h"
#include "standins/standins.h"

namespace torvane::standins {

namespace jp = documents::jobparams;
namespace est = estimating;

namespace {

// Has to be 3: RatiosHandedOn returns four floats, element 0 and three parts, and its result
// initialises an array of kParts + 1.
constexpr int kParts = est::kPassFileParts;

// The ticket's six answers, in the screen's order, with the slot each sets
// to 1 (Y) or 0 (N).
struct Answer {
  const char* label;
  const layout::Field* slot;
};
// An entry's place here is also its index in TicketValues::answers and in ScreenField::answer. A
// new entry adds a row to the screen; with three parts the six answers end at row 20, and the
// confirmation prompt uses row 23.
constexpr std::array<Answer, 6> kAnswers = {{
    {"PRINT THE PRICE ON THE TICKET (Y/N)", &jp::kTicketShowsPrice},
    {"LEAVE OUT THE ESTIMATED HOURS (Y/N)", &jp::kTicketHidesHours},
    {"LEAVE OUT EMPTY SECTIONS (Y/N)", &jp::kTicketOmitsEmptySections},
    {"LEAVE OUT LINES OF ZERO QUANTITY (Y/N)", &jp::kTicketOmitsZeroLines},
    {"SHORT HEADING ON LATER PAGES (Y/N)", &jp::kTicketShortRepeatHeader},
    {"SAVE THE JOB WITHOUT A TICKET (Y/N)", &jp::kSaveWithoutTicket},
}};

// What the screen shows and changes.  A part's quantity to ticket is its
// base quantity (the extension's partQuantity) times its ratio.
struct TicketValues {
  // The arrays below are indexed by part number from 1 to partCount; element 0 stays unused.
  int partCount = 1;
  // The screen does not change this: a typed quantity goes into the ratio, so the estimate's own
  // figure is kept beside it.
  std::array<float, kParts + 1> baseQuantity{};
  std::array<float, kParts + 1> ratio{1, 1, 1, 1};
  std::array<std::string, kParts + 1> dueDate;
  std::array<double, kParts + 1> deposit{};
  std::string purchaseOrder;
  std::array<bool, kAnswers.size()> answers{};
};

// Accepts 0, which stands for a quantity of 0, and turns down negative, infinite and NaN values.
bool IsRatio(float r) { return std::isfinite(r) && r >= 0; }

std::string ShownQuantity(const TicketValues& v, int p) {
  const auto i = static_cast<std::size_t>(p);
  // The product is formed in double and then rounded to a single: base 500 at ratio 1.5 shows as
  // 750. The substr drops the leading place that the number's text keeps for a sign.
  return Trimmed(SingleText(Single(double{v.baseQuantity[i]} * v.ratio[i])).substr(1));
}

std::string ShownDeposit(double deposit) {
  std::string s = FormatPicture(deposit, "########.##");
  // The picture pads on the left, so 250 comes out as blanks followed by 250.00; the blanks go so
  // that the value starts at its column.
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// ---- filling the extension from the estimate ----

// The paper of each part with a stock number, from the inventory: the item
// record, and the price and factor the stock price lookup gives; all three
// 0 when the number is not in the keys, so JOB prices the part's own paper.
void FillPaper(const Session& session, SharedBlock& work,
               const std::array<est::PartWorkingSet, kParts + 1>& parts, int partCount) {
  const PathResolver resolver(session.platform());
  const std::string dataPath = session.block().Text(slot::kDataPath);
  const RecordFile paperFile = est::OpenRateFile(resolver, dataPath, est::kPaperRateFile);
  const est::PaperRateRecord paper = est::ReadPaperRate(paperFile);
  // A value below 1, 0 included, is stored as 1000, so that the divisor is not 0.
  work.SetFloat32(jp::kPaperNeedDivisor, paper.paperParam2 < 1 ? 1000.0f : paper.paperParam2);

  const est::InventoryFiles inventory = est::OpenInventoryFiles(resolver, dataPath);
  est::InventoryPaperPrice lookup(inventory);
  for (int p = 1; p <= partCount; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const est::PartWorkingSet& part = parts[pi];
    // A skipped part writes nothing. Its three slots read 0 because FillFromEstimate has cleared
    // the extension beforehand, so this function must not run on an extension that was not
    // cleared.
    if (!(part.stockItemNumber > 0)) continue;
    const std::optional<est::InventoryKeyEntry> entry =
        est::FindStockKey(inventory, est::StockKey(part.stockItemNumber));
    // Leaves the same zeros for a stock number that the inventory keys do not hold.
    if (!entry) continue;
    std::string notFound;
    const est::PaperPrice price = lookup.Price(part, paper, notFound);
    work.SetFloat32(jp::kStockItemRecord, entry->itemRecord, pi);
    work.SetFloat32(jp::kPaperPrice, price.paperPrice, pi);
    work.SetFloat32(jp::kPaperLineFactor, price.stockPriceFactor, pi);
  }
}

// Every slot of the extension from the files; returns the screen's first
// values.  `ratio` is what the program that handed over asked for.
TicketValues FillFromEstimate(const Session& session, SharedBlock& work,
                              const std::array<float, kParts + 1>& ratio) {
  // Clears what lies behind the common prefix, so that slots not written below, such as those of
  // parts above partCount, hold 0 and not the remains of another program's extension. This must
  // come before the other writes here, and after the caller has taken CALCKAV's ratios, which lie
  // in the same area.
  std::vector<std::uint8_t> zeros(documents::kJobTicketParametersLength - kBlockPrefixLength, 0);
  work.SetBytes(kBlockPrefixLength, zeros);

  // The records are collected in arrays so that the pass file, which denies others writing, is
  // needed just for the short scope below and not while the rate files and the inventory are read.
  std::array<est::PartHeaderRecord, kParts + 1> headers{};
  std::array<est::PartWorkingSet, kParts + 1> parts{};
  std::array<est::DescriptionRecord, kParts + 1> descriptions{};
  TicketValues v;
  int salesman = 0;
  {
    const RecordFile pass = OpenPassFileForReading(session);
    // The count comes from the first part's header and is held to 1..kParts, which keeps the loops
    // over it inside the arrays.
    v.partCount =
        CheckedIndex<int>(est::ReadPassRecord<est::PartHeaderRecord>(pass, 1).partCount, 1, kParts);
    for (int p = 1; p <= v.partCount; ++p) {
      headers[static_cast<std::size_t>(p)] = est::ReadPassRecord<est::PartHeaderRecord>(pass, p);
      // The working sets are read for FillPaper, which takes the stock number from them and hands
      // them to the price lookup.
      est::LoadEstimatePart(pass, p, est::LoadMode::kHeaderOnly,
                            parts[static_cast<std::size_t>(p)]);
      descriptions[static_cast<std::size_t>(p)] =
          est::ReadPassRecord<est::DescriptionRecord>(pass, p);
    }
    // Salesman and purchase order are read from record 1 and serve the whole job, whatever the
    // number of parts.
    salesman = est::ReadPassRecord<est::BinderyRecordB>(pass, 1).salesmanNumber;
    v.purchaseOrder = Trimmed(est::ReadPassRecord<est::BillToRecord>(pass, 1).purchaseOrderNumber);
  }

  const PathResolver resolver(session.platform());
  // The slot table says where in JOB's extension each rate belongs; QUOTE's step passes its own
  // table to the same function.
  documents::StoreBlockRates(
      work, documents::JobRateSlots(),
      documents::RatesFromFiles(resolver, session.block().Text(slot::kDataPath)));
  // A salesman number outside the list gives an empty name and does not stop the ticket.
  work.SetText(jp::kSalespersonName, SalespersonName(session, salesman));
  work.SetText(jp::kLetterheadName, session.block().Text(slot::kCompanyName));
  for (int p = 1; p <= v.partCount; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    const est::PartHeaderRecord& h = headers[pi];
    const est::DescriptionRecord& d = descriptions[pi];
    // These four values go to the screen first and reach the extension through StoreScreenValues.
    // The slots set directly below are ones the screen does not offer for change.
    v.baseQuantity[pi] = h.quantity;
    v.ratio[pi] = IsRatio(ratio[pi]) ? ratio[pi] : 1.0f;
    v.dueDate[pi] = h.dueDate;
    v.deposit[pi] = h.depositPaid;
    work.SetInt16(jp::kDiscountPercent, h.discountPercent, pi);
    work.SetText(jp::kPriceType, d.priceType, pi);
    work.SetDouble(jp::kFixedPriceAmount, d.fixedPriceAmount, pi);
    work.SetDouble(jp::kFixedPriceQuantity, d.fixedPriceQuantity, pi);
    // The estimate keeps no unit for a fixed price; its price code (a
    // stand-in's choice) is the nearest thing it holds.
    work.SetText(jp::kFixedUnit, d.priceCode, pi);
    work.SetFloat32(jp::kTicketCommentFlag, 0, pi);
  }
  FillPaper(session, work, parts, v.partCount);
  return v;
}

// The values JOB left in its extension, when it handed back.
TicketValues FromExtension(const Session& session, const SharedBlock& work) {
  TicketValues v;
  {
    const RecordFile pass = OpenPassFileForReading(session);
    // The number of parts is taken from the pass file again; the other values come from the
    // extension.
    v.partCount =
        CheckedIndex<int>(est::ReadPassRecord<est::PartHeaderRecord>(pass, 1).partCount, 1, kParts);
  }
  // Runs over kParts, not partCount; the surplus parts are read but neither shown nor stored
  // again.
  for (int p = 1; p <= kParts; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    v.baseQuantity[pi] = work.Float32(jp::kPartQuantity, pi);
    const float r = work.Float32(jp::kQuantityRatio, pi);
    // The same rule as for a fresh ticket: an unusable ratio counts as 1, so the base quantity is
    // shown unchanged.
    v.ratio[pi] = IsRatio(r) ? r : 1.0f;
    v.dueDate[pi] = work.Text(jp::kDueDate, pi);
    v.deposit[pi] = work.Double(jp::kDepositPaid, pi);
  }
  v.purchaseOrder = work.Text(jp::kPurchaseOrderNumber);
  // Exactly 1 reads as Y and any other value as N, which matches the 1 and 0 that
  // StoreScreenValues writes.
  for (std::size_t i = 0; i < kAnswers.size(); ++i)
    v.answers[i] = work.Float32(*kAnswers[i].slot) == 1;
  return v;
}

// The counterpart of FromExtension: it writes the slots that function reads, so that a ticket JOB
// hands back can be shown again. A value added to the screen needs a line in both, and a first
// value in FillFromEstimate.
void StoreScreenValues(SharedBlock& work, const TicketValues& v) {
  for (int p = 1; p <= v.partCount; ++p) {
    const auto pi = static_cast<std::size_t>(p);
    // Quantity and ratio are stored apart, not multiplied: 750 typed over a base of 500 leaves 500
    // here and 1.5 in the next slot.
    work.SetFloat32(jp::kPartQuantity, v.baseQuantity[pi], pi);
    work.SetFloat32(jp::kQuantityRatio, v.ratio[pi], pi);
    work.SetText(jp::kDueDate, v.dueDate[pi], pi);
    work.SetDouble(jp::kDepositPaid, v.deposit[pi], pi);
  }
  work.SetText(jp::kPurchaseOrderNumber, v.purchaseOrder);
  for (std::size_t i = 0; i < kAnswers.size(); ++i) {
    work.SetFloat32(*kAnswers[i].slot, v.answers[i] ? 1.0f : 0.0f);
  }
}

// ---- the screen ----

constexpr int kFirstRow = 5;
constexpr int kLabelColumn = 2;
constexpr int kValueColumn = 42;
// Typing happens beside the shown value, not on top of it, so the old value stays readable during
// the entry. From column 42 a value has 16 places before it meets the entry.
constexpr int kEntryColumn = 58;

enum class FieldKind { kQuantity, kDueDate, kDeposit, kPurchaseOrder, kAnswer };

struct ScreenField {
  FieldKind kind;
  int part = 0;    // the part of a quantity, due date or deposit
  int answer = 0;  // the answer's index
  int row = 0;
};

// The list's order is the order of editing, and each field takes the next row. With two parts,
// part 1 has rows 5 to 7, part 2 rows 8 to 10, the purchase order row 11 and the answers rows 12
// to 17.
std::vector<ScreenField> Fields(const TicketValues& v) {
  std::vector<ScreenField> fields;
  int row = kFirstRow;
  for (int p = 1; p <= v.partCount; ++p) {
    for (FieldKind k : {FieldKind::kQuantity, FieldKind::kDueDate, FieldKind::kDeposit}) {
      fields.push_back({k, p, 0, row++});
    }
  }
  fields.push_back({FieldKind::kPurchaseOrder, 0, 0, row++});
  for (int a = 0; a < static_cast<int>(kAnswers.size()); ++a) {
    fields.push_back({FieldKind::kAnswer, 0, a, row++});
  }
  return fields;
}

std::string Label(const ScreenField& f) {
  const std::string part = "PART " + std::to_string(f.part) + " ";
  switch (f.kind) {
    case FieldKind::kQuantity:
      return part + "QUANTITY";
    case FieldKind::kDueDate:
      return part + "DUE DATE (MM-DD-YY)";
    case FieldKind::kDeposit:
      return part + "DEPOSIT PAID";
    case FieldKind::kPurchaseOrder:
      return "PURCHASE ORDER NUMBER";
    case FieldKind::kAnswer:
      break;
  }
  // Reached by answer fields, whose `part` is 0, so the prefix built above is not used for them.
  return kAnswers[static_cast<std::size_t>(f.answer)].label;
}

std::string Value(const TicketValues& v, const ScreenField& f) {
  const auto pi = static_cast<std::size_t>(f.part);
  switch (f.kind) {
    case FieldKind::kQuantity:
      return ShownQuantity(v, f.part);
    case FieldKind::kDueDate:
      return v.dueDate[pi];
    case FieldKind::kDeposit:
      return ShownDeposit(v.deposit[pi]);
    case FieldKind::kPurchaseOrder:
      return v.purchaseOrder;
    case FieldKind::kAnswer:
      break;
  }
  return v.answers[static_cast<std::size_t>(f.answer)] ? "Y" : "N";
}

// The longest text the editor takes, and also the number of blanks that wipe the entry afterwards.
// Eight places fit MM-DD-YY.
int Width(const ScreenField& f) {
  switch (f.kind) {
    case FieldKind::kQuantity:
      return 10;
    case FieldKind::kDueDate:
      return 8;
    case FieldKind::kDeposit:
      return 10;
    case FieldKind::kPurchaseOrder:
      return 10;
    case FieldKind::kAnswer:
      break;
  }
  return 1;
}

void DrawValue(kit::Screen& screen, const TicketValues& v, const ScreenField& f) {
  screen.Locate(f.row, kValueColumn);
  // Blanks reach from the value column to one short of the right edge, so a shorter new value
  // leaves nothing of a longer old one.
  screen.Print(std::string(kit::kColumns - kValueColumn, ' '));
  screen.Locate(f.row, kValueColumn);
  screen.Print(Value(v, f));
}

void Draw(Session& session, const TicketValues& v, const std::vector<ScreenField>& fields) {
  kit::Screen& screen = session.screen();
  ShowScreenTitle(session, StandInVariant("HUBMENU"), HalfTitleLength(session.block()));
  const std::string heading = "JOB TICKET PARAMETERS";
  // Half the heading's length is passed as a fraction: 21 characters give 10.5.
  screen.Locate(3, CentredColumn(static_cast<float>(heading.size()) / 2.0f));
  screen.Print(heading);
  for (const ScreenField& f : fields) {
    screen.Locate(f.row, kLabelColumn);
    screen.Print(Label(f));
    DrawValue(screen, v, f);
  }
  screen.Locate(24, 10);
  screen.Print("TYPE A NEW VALUE, <ENTER>=KEEP IT, <ESC>=BIDMENU");
}

// Edits one field until it holds an acceptable value; false on ESC.
bool EditField(Session& session, TicketValues& v, const ScreenField& f) {
  kit::Screen& screen = session.screen();
  const FieldEditorVariant& editor = FieldEditorVariantOf("CALCKAV");
  const auto pi = static_cast<std::size_t>(f.part);
  // Goes round again just for a refused answer; the other ways through return.
  for (;;) {
    screen.Locate(f.row, kEntryColumn);
    // A fresh field in each round, so that a refused text is not carried into the next try.
    InputField field;
    field.fieldLength = static_cast<float>(Width(f));
    EditInputField(session.console(), editor, field);
    screen.Locate(f.row, kEntryColumn);
    screen.Print(std::string(static_cast<std::size_t>(Width(f)), ' '));
    // Comes before the text is looked at, so whatever was typed ahead of ESC is dropped.
    if (field.lastKey == kit::kEscKey) return false;
    if (field.fieldText.empty()) return true;  // ENTER keeps the value
    bool taken = true;
    switch (f.kind) {
      case FieldKind::kQuantity: {
        const std::optional<double> typed = TypedAmount(field.fieldText);
        taken = typed.has_value();
        if (taken) {
          const double base = v.baseQuantity[pi];
          // The typed figure is turned into a ratio to the base: 750 over 500 gives 1.5. A base of
          // 0 has no such ratio; 1 is stored to avoid the division, and the quantity remains 0.
          v.ratio[pi] = base == 0 ? 1.0f : static_cast<float>(*typed / base);
        }
        break;
      }
      case FieldKind::kDeposit: {
        const std::optional<double> typed = TypedAmount(field.fieldText);
        taken = typed.has_value();
        if (taken) v.deposit[pi] = *typed;
        break;
      }
      case FieldKind::kDueDate:
        // A due date, like a purchase order below, is accepted as typed, so `taken` keeps its
        // true.
        v.dueDate[pi] = field.fieldText;
        break;
      case FieldKind::kPurchaseOrder:
        v.purchaseOrder = field.fieldText;
        break;
      case FieldKind::kAnswer:
        // Anything but these two exact letters is refused, and the old answer stands.
        taken = field.fieldText == "Y" || field.fieldText == "N";
        if (taken) v.answers[static_cast<std::size_t>(f.answer)] = field.fieldText == "Y";
        break;
    }
    // The value is drawn from `v` again and not from the typed text, so the screen shows what was
    // kept: a deposit typed as 250 appears as 250.00.
    if (FieldAnswered(session, taken, f.kind == FieldKind::kAnswer)) {
      DrawValue(screen, v, f);
      return true;
    }
  }
}

}  // namespace

void PrepareJobTicket(Session& session) {
  // No number is drawn for a JOB that cannot be started: the hand-over
  // then fails as for any other program.
  if (!session.programs().Find(session.block().Text(slot::kProgramPath), "JOB")) return;
  InitProgramFrame(session, StandInVariant("HUBMENU"));
  // A copy, taken after the frame is set up, so that the assignment at the end cannot undo what
  // that step may have put in the block. Until then the changes stay in this copy.
  SharedBlock work = session.block();
  const std::string& from = session.handedOverBy();
  // The name alone is not enough: a block too short for JOB's extension is treated as a new ticket
  // and filled from the files.
  const bool fromJob = ::strcasecmp(from.c_str(), "JOB") == 0 &&
                       work.storedLength() >= documents::kJobTicketParametersLength;
  TicketValues values;
  if (fromJob) {
    work.Declare(documents::kJobTicketParametersLength);
    values = FromExtension(session, work);
  } else {
    // A quantity changed on CALCKAV's screen lives only in CALCKAV's
    // extension: take it before JOB's extension is written over it.
    const std::array<float, kParts + 1> ratio = RatiosHandedOn(session, work);
    work.Declare(documents::kJobTicketParametersLength);
    values = FillFromEstimate(session, work, ratio);
  }

  // Built once, as the screen cannot change the number of parts; the callbacks below use this list
  // and `values` by reference.
  const std::vector<ScreenField> fields = Fields(values);
  Draw(session, values, fields);
  RunParameterScreen(
      session, "START JOB WITH THESE VALUES (Y/N)?--->",
      [&] {
        for (const ScreenField& f : fields) {
          // Stops at the first ESC. Values typed before it are in `values` but have not reached
          // the block.
          if (!EditField(session, values, f)) return false;
        }
        return true;
      },
      [&] {
        if (!fromJob) {
          // Drawn as late as possible, after the Y, so that leaving the screen uses up no number.
          // Without one the callback returns false before anything is stored, and the prompt comes
          // again with the typed values intact.
          const std::optional<float> number = DrawNumber(session, kJobCounterFileName, "JOB");
          if (!number) return false;
          work.SetFloat32(jp::kJobNumber, *number);
        }
        StoreScreenValues(work, values);
        // Last, once number and values are both in the copy, so the session gets a complete
        // extension or none.
        session.block() = work;
        return true;
      });
}

}  // namespace torvane::standins
