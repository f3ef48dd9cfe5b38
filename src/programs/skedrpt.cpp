/*
 * Passes RunSkedrpt directly to RunProgramMain as the body of SKEDRPT.
 */
#include "schedule/skedrpt.h"

#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("SKEDRPT", torvane::schedule::RunSkedrpt); }
