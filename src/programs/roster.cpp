/*
 * Passes RunRoster directly to RunProgramMain as the body of ROSTER.
 */
#include "customers/roster.h"

#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("ROSTER", torvane::customers::RunRoster); }
