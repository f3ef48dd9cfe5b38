#include "costing/devrpt_job_file.h"

#include <string>

#include "costing/devrpt_extension.h"
#include "documents/archive_file.h"
#include "shared/field_editor.h"

namespace torvane::costing::devrpt {

namespace {

// The job file may live on a disk of its own: the user is asked to put it
// in; whatever key answers, the program goes on.
void JobDiskPrompt(Session& session, const std::string& jobPath, Location where) {
  kit::Screen& screen = session.screen();
  screen.Clear();
  screen.Locate(10, 10, where);
  screen.PrintLine("INSERT JOB FILE DISK IN DRIVE " + jobPath);
  screen.PrintLine();
  screen.Locate(screen.CursorRow(), 10, where);
  screen.Print("Press Any Key to Continue");
  InputField field;
  field.fieldLength = 1;
  EditInputField(session.console(), FieldEditorVariantOf("DEVRPT1"), field, where);
}

}  // namespace

RecordFile OpenJobFile(Session& session, Location where) {
  CloseAllFiles(where);
  SharedBlock& block = session.block();
  const std::string jobPath = block.Text(slot::kJobPath, 0, where);
  if (block.Text(slot::kJobDiskFlag, 0, where) != "Y" && !jobPath.empty())
    JobDiskPrompt(session, jobPath, where);
  CloseAllFiles(where);
  // DEVRPT1 only reads the job file; the open keeps other workstations'
  // writers out for the whole run without granting itself write access.
  const PathResolver resolver(session.platform());
  RecordFile jobFile = RecordFile::Open(
      resolver, jobPath + std::string(documents::kJobFile.fileName),
      documents::kArchiveRecordLength, ShareMode::kReadDenyWrite, IfMissing::kCreate, where);
  StoreJobFileLast(block, documents::ReadArchiveHeader(jobFile, where).lastRecordInUse, where);
  return jobFile;
}

}  // namespace torvane::costing::devrpt
