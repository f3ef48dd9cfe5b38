// HUBMENU's step before it starts QUOTE: QUOTE's extension of the block
// filled from the rate files, the pass file, the settings' letterhead and
// the inventory, a screen for the quantities to quote and the quote's
// options, and a quote number drawn from QTCOUNT.DAT.
#pragma once

#include "shared/session.h"

namespace torvane::standins {

// Fills QUOTE's extension and shows the parameter screen.  Returns with
// the block ready for QUOTE once the user confirms and a number is drawn;
// ESC starts BIDMENU with the block and the counter as they were.  When
// QUOTE itself handed over (another quote of new quantities), the
// extension it left is kept, its number, saved mark, letterhead and
// options with it, and the screen starts from its quantities.
void PrepareQuote(Session& session);

}  // namespace torvane::standins
