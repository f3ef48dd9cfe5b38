/*
 * Passes RunDevrpt1 directly to RunProgramMain as the body of DEVRPT1.
 */
#include "costing/devrpt.h"
#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("DEVRPT1", torvane::costing::devrpt::RunDevrpt1); }
