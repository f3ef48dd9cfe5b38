/*
 * Passes RunKavstart directly to RunProgramMain as the body of KAVSTART.
 */
#include "estimating/programs/kavstart.h"

#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("KAVSTART", torvane::estimating::RunKavstart); }
