#include "costing/actbil.h"

#include <optional>
#include <string>

#include "costing/actbil_billing.h"
#include "costing/actbil_close.h"
#include "costing/actbil_entry.h"
#include "costing/actbil_extension.h"
#include "estimating/pass_file.h"
#include "platform/clock.h"
#include "platform/path_resolver.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "shared/chain.h"

namespace torvane::costing::actbil {

namespace est = estimating;

ActbilRun::ActbilRun(Session& s, ErrorHandler& h)
    : session(s),
      handler(h),
      frame(FrameVariantOf(kProgramName)),
      editor(FieldEditorVariantOf(kProgramName)),
      printerRetry(s, PrinterPromptVariantOf(kProgramName)),
      printer(s, printerRetry) {}

InputField ActbilRun::Edit(int length, Location where) {
  InputField field;
  field.fieldLength = static_cast<float>(length);
  EditInputField(session.console(), editor, field, where);
  return field;
}

void ActbilRun::PrintAt(int row, int column, std::string_view text, Location where) {
  screen().Locate(row, column, where);
  screen().Print(text);
}

void ActbilRun::ShowJobHeader(Location where) {
  ShowScreenTitle(session, frame, halfTitle, where);
  PrintAt(4, 1, "JOB NUMBER: " + PlainSingle(ws.jobNumber, where), where);
  PrintAt(4, 40, "*", where);
  PrintAt(5, 1, "CUSTOMER: " + ws.customerName.substr(0, 20), where);
  PrintAt(5, 40, "*", where);
  PrintAt(5, 42, "JOB DESCRIPTION: " + ws.partDescription.substr(0, 15), where);
  PrintAt(5, 79, "*", where);
  PrintAt(6, 1, std::string(79, '-'), where);
}

namespace {

constexpr int kFirstListRow = 12;

void AskPrintResults(ActbilRun& run) {
  run.PrintAt(10, 10, "PRINT-OUT RESULTS OF INPUT? (Y/N)--->");
  run.printResults = run.Edit(1).fieldText == "Y" ? 1 : 0;
}

void ShowReadingFiles(ActbilRun& run) {
  kit::Screen& s = run.screen();
  s.Clear();
  const std::uint8_t normal = s.Attribute();
  s.SetAttribute(kit::Reversed(normal));
  run.PrintAt(10, 15, "  READING FILES -- Please Be Patient  ");
  s.SetAttribute(normal);
}

// The inventory files for the whole run, or posting turned off for the
// rest of the run (and for the programs after it) when they cannot be used.
void OpenInventory(ActbilRun& run) {
  run.currentMonth = SystemDate(run.session.platform()).month;
  SharedBlock& b = run.block();
  if (!InventoryInUse(b)) return;
  const PathResolver resolver(run.session.platform());
  run.inventory =
      est::OpenInventoryFiles(resolver, b.Text(slot::kDataPath), est::kPostingInventory);
  if (!run.inventory.HasInventory()) b.SetFloat32(ext::kInventoryFactor, 0.0f);
}

// The job number typed; a number too large for any job is none.
std::optional<double> TypedJobNumber(const std::string& text) {
  try {
    return NumberFromText(text);
  } catch (const RunError& e) {
    if (e.number() != err::kOverflow) throw;
    return std::nullopt;
  }
}

// Loads the part at `firstRecord` afresh; false when it was closed since
// the list was made (in this run), so that no part is closed twice.
bool TakePart(ActbilRun& run, std::int64_t firstRecord) {
  run.ws.currentPartRecord = firstRecord;
  LoadJobPart(run.jobFile, run.ws);
  return !IsClosedJob(run.ws.status);
}

void ShowPartList(ActbilRun& run, const std::vector<std::int64_t>& matches) {
  run.screen().Clear();
  run.PrintAt(10, 1, "CHOOSE JOB FOR WHICH MATERIALS ARE TO BE ENTERED:");
  for (std::size_t k = 1; k <= matches.size(); ++k) {
    const int row = kFirstListRow + static_cast<int>(k) - 1;
    if (row > kit::kRows - 1) break;
    const auto header =
        est::ReadPartBlockAt(run.jobFile.file, matches[k - 1]).Get<est::PartHeaderRecord>();
    std::string line = PlainSingle(Single(static_cast<double>(k))) + "  " + header.partDescription;
    if (IsClosedJob(header.status)) line += "  JOB COMPLETED";
    run.PrintAt(row, 1, line);
  }
}

// The list of the parts that share a number; true with an open part
// loaded, false on ESC.
bool ChooseFromList(ActbilRun& run, const std::vector<std::int64_t>& matches) {
  ShowPartList(run, matches);
  for (;;) {
    run.PrintAt(20, 1, "ENTER CHOICE, <ESC>=EXIT------------->");
    const InputField choice = run.Edit(1);
    if (choice.lastKey == kit::kEscKey) return false;
    const double k = NumberFromText(choice.fieldText);
    if (!(k >= 1 && k <= static_cast<double>(matches.size()))) continue;
    if (TakePart(run, matches[static_cast<std::size_t>(k) - 1])) return true;
  }
}

// The job prompt, part after part; it ends only by handing over.
[[noreturn]] void SelectJobParts(ActbilRun& run, const ActbilSteps& steps) {
  for (;;) {
    ClearJobWorkArrays(run.ws);
    ShowScreenTitle(run.session, run.frame, run.halfTitle);
    run.PrintAt(10, 1, "ENTER JOB NUMBER FOR COSTING, <ESC>=EXIT-->");
    const InputField typed = run.Edit(8);
    if (typed.lastKey == kit::kEscKey) EndCosting(run);
    const std::optional<double> number = TypedJobNumber(typed.fieldText);
    if (!number) continue;
    const std::vector<std::int64_t> matches = MatchingParts(run.openJobs, *number);
    if (matches.empty()) continue;
    // A closed part, also when it is the only one of its number, is shown
    // in the list, so the user sees why it is not taken.
    if ((matches.size() == 1 && TakePart(run, matches.front())) || ChooseFromList(run, matches)) {
      ChooseMaterialEntry(run, steps);
    }
  }
}

}  // namespace

void ChooseMaterialEntry(ActbilRun& run, const ActbilSteps& steps) {
  for (;;) {
    run.ShowJobHeader();
    run.PrintAt(10, 1, "1. ENTER ACTUAL MATERIALS");
    run.PrintAt(11, 1, "2. ACCEPT ESTIMATED MATERIALS AS ACTUAL");
    run.PrintAt(20, 10, "ENTER CHOICE, <ESC>=Exit--->");
    const InputField choice = run.Edit(1);
    if (choice.lastKey == kit::kEscKey) return;
    if (choice.fieldText == "1") {
      steps.enterActualMaterials(run);
      steps.priceAndBillPart(run);
      return;
    }
    if (choice.fieldText == "2") {
      for (int s = 1; s <= slot_number::kDelivery; ++s) {
        run.ws.actualMaterial[static_cast<std::size_t>(s)] =
            run.ws.estimatedMaterial[static_cast<std::size_t>(s)];
      }
      steps.priceAndBillPart(run);
      return;
    }
  }
}

void EndCosting(ActbilRun& run) {
  if (run.printResults == 1) {
    try {
      run.printer.Line(std::string(79, '='));
      run.printer.Print("TOTAL RETAIL $$ FOR JOBS CLOSED THIS SESSION = ");
      run.printer.Print(FormatPicture(run.runRetailTotal, "$$######.##"));
      run.printer.EndLine();
      run.printer.Control(run.block().Text(slot::kPageEject));
      run.printer.Close();
    } catch (const PrinterAbort&) {
      // The rest of the total is not printed; the run ends all the same.
    }
  }
  ChainToProgram(run.session, "COST");
}

ActbilSteps DefaultActbilSteps() {
  ActbilSteps steps;
  steps.recoverInterruptedClose = [](ActbilRun& run) { RecoverInterruptedClose(run); };
  steps.enterActualMaterials = [](ActbilRun& run) { EnterActualMaterials(run); };
  steps.priceAndBillPart = PriceAndBillPart;
  return steps;
}

void RunActbil(Session& session) { RunActbil(session, DefaultActbilSteps()); }

void RunActbil(Session& session, const ActbilSteps& steps) {
  // The guard runs before anything is asked or opened: a start that does
  // not come from the suite's menus can close no part.
  StartProgram(session, FrameVariantOf(kProgramName));
  SharedBlock& b = session.block();
  b.SetText(slot::kScreenTitle, "TORVANE for " + b.Text(slot::kCompanyName));
  ErrorHandler handler(session, kProgramName);
  ActbilRun run(session, handler);
  run.halfTitle = HalfTitleLength(b);
  handler.Run([&] {
    session.screen().Clear();
    AskPrintResults(run);
    ShowReadingFiles(run);
    run.jobFile = OpenJobFile(session, handler);
    steps.recoverInterruptedClose(run);
    run.openJobs = ScanOpenJobs(run.jobFile);
    OpenInventory(run);
    SelectJobParts(run, steps);
  });
}

}  // namespace torvane::costing::actbil
