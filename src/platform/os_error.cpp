/*
 * Turns an errno into a run-time error number through one switch and can raise that number with
 * the strerror text as detail. The errno arrives as an argument, so a caller must save it before
 * any cleanup call that could overwrite it.
 */
#include "platform/os_error.h"

#include <cerrno>
#include <cstring>

namespace torvane {

int RunErrorFromErrno(int e, OsOperation op, bool directoryExists) {
  switch (e) {
    case ENOENT:
      // Only this case reads directoryExists; with its default of true, ENOENT becomes
      // kFileNotFound.
      return directoryExists ? err::kFileNotFound : err::kPathNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
    case ETXTBSY:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EMFILE:
    case ENFILE:
      return err::kTooManyFiles;
    case ENAMETOOLONG:
    case ELOOP:
      return err::kBadFileName;
    case EISDIR:
      return err::kPathFileAccessError;
    case EEXIST:
      return op == OsOperation::kRename ? err::kFileAlreadyExists : err::kPathFileAccessError;
    case EXDEV:
      return err::kRenameAcrossDisks;
    case ENXIO:
    case ENODEV:
      return err::kDeviceUnavailable;
    case EIO:
    default:
      return err::kDeviceIoError;
  }
}

void RaiseFromErrno(int e, Location where, OsOperation op, bool directoryExists) {
  Raise(RunErrorFromErrno(e, op, directoryExists), where, std::strerror(e));
}

}  // namespace torvane
