/*
 * Passes RunKavMenu directly to RunProgramMain as the body of KAVMENU.
 */
#include "standins/kavmenu.h"

#include "shared/session_main.h"

int main() { return torvane::RunProgramMain("KAVMENU", torvane::standins::RunKavMenu); }
