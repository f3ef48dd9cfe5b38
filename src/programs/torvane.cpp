/*
 * Hands the command line to RunLauncher and exits with its result.
 */
#include "standins/standins.h"

int main(int argc, char** argv) { return torvane::standins::RunLauncher(argc, argv); }
