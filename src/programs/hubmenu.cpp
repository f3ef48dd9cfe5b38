/*
 * Passes RunHub directly to RunProgramMain as the body of HUBMENU.
 */
#include "shared/session_main.h"
#include "standins/standins.h"

int main() { return torvane::RunProgramMain("HUBMENU", torvane::standins::RunHub); }
