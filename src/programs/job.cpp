/*
 * Hands the session made by RunProgramMain for JOB to RunJob.
 */
#include "documents/programs/job.h"

#include "shared/session_main.h"

int main() {
  return torvane::RunProgramMain(
      "JOB", [](torvane::Session& session) { torvane::documents::RunJob(session); });
}
