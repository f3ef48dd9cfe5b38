/*
 * Passes RunOldjobs directly to RunProgramMain as the body of OLDJOBS.
 */
#include "documents/programs/oldjobs.h"

#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("OLDJOBS", torvane::documents::RunOldjobs); }
