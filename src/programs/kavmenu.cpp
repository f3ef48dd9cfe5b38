#include "shared/session_main.h"
#include "standins/kavmenu.h"

int main() { return torvane::RunProgramMain("KAVMENU", torvane::standins::RunKavMenu); }
