// The printed quote: the letter to the customer that QUOTE prints part by
// part while it calculates, on the printer, the console or a file.  Every
// print statement runs under QUOTE's printer-error prompt, so ENTER there
// prints the failed line once more and ESC abandons the quote for BIDMENU.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "documents/programs/quote.h"
#include "runtime/text.h"
#include "shared/field_editor.h"
#include "shared/printer_retry.h"
#include "shared/program_frame.h"
#include "shared/report_output.h"
#include "shared/report_printer.h"

namespace torvane::documents {

// A slot's four prices (index 0 unused): a part's row of QuotePriceTable,
// or QuoteTotals in the totals pass.
using QuoteSlotPrices = std::array<double, 5>;

// The line being built: padding it to column n (from 1) adds blanks until
// it is n - 1 characters long.  A line already at or past that column gets
// no blanks: a part description reaching past column 75, or a long quote
// number, must not stop a half-printed quote.
inline void PadToColumn(std::string& line, int column) {
  if (column > 1) line = PadTo(std::move(line), static_cast<std::size_t>(column - 1));
}

class QuoteLetter final : public QuotePrintout {
 public:
  explicit QuoteLetter(Session& session);

  bool Start(QuoteRun& run) override;
  bool Part(QuoteRun& run, int part) override;
  void Finish(QuoteRun& run) override;
  const std::string& Device() const override { return device_; }

 private:
  // ---- the line count and the page break ----
  void Print(std::string_view line);
  // The line, then the count.
  void PrintCounted(std::string_view line, int counted = 1);
  // The report module's page break; false when the quote is to stop
  // there (ESC at a console page prompt).
  bool Check();
  bool console() const;

  // ---- the start ----
  void StartOfPrintout(QuoteRun& run);
  void Heading(QuoteRun& run);

  // ---- a part's block (quote_part_block.cpp) ----
  bool DescriptionLine(QuoteRun& run, int part);
  bool InkLines(QuoteRun& run);
  bool BinderyLines(QuoteRun& run);
  bool IncludedItems(QuoteRun& run);
  // The copies line (when asked and the style is "N"), the price line,
  // the unit-price lines and the "*" rule, over `prices` with part
  // `part`'s factors, quantity and flags.  The price line formats the
  // prices in place, so what follows it uses them as printed.
  bool PriceLines(QuoteRun& run, int part, QuoteSlotPrices& prices, bool withCopies);
  bool CopiesLine(QuoteRun& run, int part);
  bool PriceLine(QuoteRun& run, QuoteSlotPrices& prices, double& lastPrice);
  bool UnitPriceLines(QuoteRun& run, int part, QuoteSlotPrices& prices, double lastPrice);

  // ---- the end ----
  bool Totals(QuoteRun& run);
  bool ClosingLines(QuoteRun& run);
  bool Comments();
  void Footer(QuoteRun& run);
  void EndOfPrintout();
  void CloseChannel();

  Session& session_;
  const FrameVariant& frame_;
  const FieldEditorVariant& editor_;
  ReportOutput report_;
  PrinterRetry retry_;
  ReportPrinter printer_;
  std::string device_;
  int lines_ = 0;
};

}  // namespace torvane::documents
