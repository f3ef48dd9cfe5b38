/*
 * Hands the session made by RunProgramMain for QUOTE to RunQuote.
 */
#include "documents/programs/quote.h"

#include "shared/session_main.h"

int main() {
  return torvane::RunProgramMain(
      "QUOTE", [](torvane::Session& session) { torvane::documents::RunQuote(session); });
}
