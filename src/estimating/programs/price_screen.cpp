#include "estimating/programs/price_screen.h"

#include <cmath>
#include <string>

#include "estimating/engine.h"
#include "estimating/estimate_results.h"
#include "runtime/number_from_text.h"
#include "runtime/number_picture.h"
#include "runtime/plain_number.h"
#include "runtime/rounding.h"

namespace torvane::estimating {

namespace {

using namespace results;

// A wide picture with the money picture's two decimals: it rounds as the
// money picture does, and leaves room for any amount a part can reach.
constexpr std::string_view kCentsPicture = "##################.##";

// A print column: column `column` of the current line, or of the next line
// when the line is already past it.
void MoveToColumn(kit::Screen& screen, int column) {
  if (screen.CursorColumn() > column) screen.NewLine();
  screen.Locate(screen.CursorRow(), column);
}

double Discount(const SharedBlock& block, std::size_t p, Location where) {
  return block.Int16(kDiscountPercent, p, where);
}

}  // namespace

double FormPartPrice(SharedBlock& block, int part, PartPriceTerms& terms, Location where) {
  const auto p = static_cast<std::size_t>(CheckedPart(part, where));
  block.SetDouble(kPartPrice, 0, p, where);
  PriceInputs in;
  in.priceType = terms.priceType;
  in.fixedPriceAmount = terms.fixedPriceAmount;
  in.fixedPriceQuantity = terms.fixedPriceQuantity;
  in.quantity = block.Float32(kPartQuantity, p, where);
  in.quantityRatio = block.Float32(kQuantityRatio, p, where);
  in.discountPercent = Discount(block, p, where);
  // The tables are only summed when the price is computed.
  const bool computed = terms.priceType != 'F' || terms.fixedPriceQuantity == 0;
  if (computed) in.sumOfRoundedTotals = SumOfRoundedTotals(block, part, where);
  const PartPrice out = FormPartPrice(PriceRule::kCalcKav, in);
  terms.priceType = out.priceType;
  block.SetDouble(kPartPrice, out.price, p, where);
  block.SetInt16(kDiscountPercent, CheckedInt16(out.discountPercent, where), p, where);
  return out.price;
}

double ShownPrice(const SharedBlock& block, int part, Location where) {
  const auto p = static_cast<std::size_t>(CheckedPart(part, where));
  return block.Double(kPartPrice, p, where) * (1 - Discount(block, p, where) / 100);
}

std::int64_t ShownCents(double amount, Location where) {
  // The text has exactly two decimals, so a hundred times its value is a
  // whole number up to the last bit; llround only removes that bit.
  const std::string text = FormatPicture(amount, kCentsPicture, where);
  return std::llround(NumberFromText(text, where) * 100);
}

double ShownQuantity(const SharedBlock& block, int part, Location where) {
  const auto p = static_cast<std::size_t>(CheckedPart(part, where));
  return Int(double(block.Float32(kPartQuantity, p, where)) *
                 double(block.Float32(kQuantityRatio, p, where)) +
             0.5);
}

void DrawPriceLines(kit::Screen& screen, SharedBlock& block, PriceTermsTable& terms, int partCount,
                    Location where) {
  const int count = CheckedPartCount(partCount, where);
  const std::uint8_t normal = screen.Attribute();
  screen.Locate(7, 1, where);
  screen.PrintLine("ESTIMATED PRICE (Less Tax) FOR:");
  screen.NewLine();

  std::int64_t totalCents = 0;
  for (int part = 1; part <= count; ++part) {
    const auto p = static_cast<std::size_t>(part);
    screen.Locate(8 + part, 20, where);
    screen.SetAttribute(kit::Reversed(normal));
    screen.Print(PlainSingle(torvane::Single(ShownQuantity(block, part, where), where), where) +
                 " " + block.Text(kPartDescription, p, where));
    MoveToColumn(screen, 60);
    FormPartPrice(block, part, terms[p], where);
    const double shown = ShownPrice(block, part, where);
    totalCents += ShownCents(shown, where);
    screen.Print(FormatPicture(shown, kMoneyPicture, where));
    if (Discount(block, p, where) != 0 || terms[p].priceType == 'F') {
      screen.Print("**");
      screen.NewLine();
    }
    screen.SetAttribute(normal);
    screen.NewLine();
  }

  if (count > 1) {
    MoveToColumn(screen, 60);
    screen.PrintLine(std::string(15, '-'));
    MoveToColumn(screen, 40);
    screen.Print("TOTAL=");
    MoveToColumn(screen, 60);
    screen.Print(FormatPicture(static_cast<double>(totalCents) / 100, kMoneyPicture, where));
    screen.NewLine();
  }
}

}  // namespace torvane::estimating
