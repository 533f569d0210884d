/*
 * Asks the kernel for a rename that refuses a taken name, and falls back by kind only where that
 * is unsupported: check and rename for folders, link and unlink for the rest.
 */
#include "plugins/fs/no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmo::plugins::fs {

int renameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  // EINVAL/ENOSYS/ENOTSUP: the file system or the kernel cannot do it in one step.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
  struct stat info;
  if (lstat(from, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) {
    if (lstat(to, &info) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return rename(from, to) == 0 ? 0 : errno;
  }
  if (link(from, to) != 0) return errno;
  if (unlink(from) != 0) {
    // Kept before the cleanup below, whose own unlink could overwrite errno.
    int unlinkError = errno;
    unlink(to);
    return unlinkError;
  }
  return 0;
}

}  // namespace velmo::plugins::fs
