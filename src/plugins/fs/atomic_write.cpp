/*
 * Fills a uniquely named temporary file beside the target, syncs and closes it, and only then
 * renames it into place. Each failing step up to the rename removes the temporary file and throws
 * with the error number saved beforehand, since clean-up calls can overwrite errno.
 */
#include "plugins/fs/atomic_write.h"

#include "plugins/fs/no_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "shell/invocation.h"
#include "shell/ownership.h"
#include "shell/paths/path_ops.h"

namespace velmo::plugins::fs {

namespace {

// Follows a symbolic link so the rename replaces the file it points at, not the link.
std::string writeTarget(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

// Opens a new file next to `target` with a name nobody else uses; the umask applies to 0666.
shell::FileDescriptor createTemporary(const std::string& target, std::string& tempPath) {
  // The process id separates processes and the atomic counter separates threads: for /a/b.txt,
  // process 42 first tries /a/.b.txt.tmp-42-0.
  static std::atomic<unsigned> counter{0};
  std::string folder = shell::paths::dirname(target);
  // Without the dot, a bare file name would put the temporary file in the root folder.
  if (folder.empty()) folder.push_back('.');
  std::string name = shell::paths::basename(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/." + name + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    shell::FileDescriptor fd(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Only a taken name is worth another attempt; other errors go back as an empty descriptor,
    // with errno for the caller.
    if (fd || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return {};
}

}  // namespace

std::string systemErrorText(const std::string& what, const std::string& path, int error) {
  return what + " '" + path + "': " + std::strerror(error) + " (os error " + std::to_string(error) + ")";
}

void failWithSystemError(const std::string& what, const std::string& path, int error) {
  throw shell::CommandError(systemErrorText(what, path, error));
}

void writeFileAtomically(const std::string& path, const uint8_t* data, size_t size, bool createNew) {
  // A create-new write keeps the name as given, so an existing link counts as taken instead of
  // being followed.
  std::string target = createNew ? path : writeTarget(path);
  std::string tempPath;
  shell::FileDescriptor fd = createTemporary(target, tempPath);
  if (!fd) failWithSystemError("failed to write file", path, errno);

  auto abandon = [&](int error) {
    fd.close();
    unlink(tempPath.c_str());
    failWithSystemError("failed to write file", path, error);
  };
  struct stat existing;
  // The mask drops the file-type bits, so 0100644 gives 0644. fchmod is not subject to the umask,
  // and running before the rename means the new file never appears with other permissions.
  if (!createNew && stat(target.c_str(), &existing) == 0 && fchmod(fd.get(), existing.st_mode & 07777) != 0)
    abandon(errno);
  size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd.get(), data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    // Writes may be partial, hence the loop; a zero return sets no errno, so EIO stands in for it.
    if (n <= 0) abandon(n < 0 ? errno : EIO);
    written += static_cast<size_t>(n);
  }
  if (fsync(fd.get()) != 0) abandon(errno);
  // Closing can still report a write error. `abandon` is not used here because it would close the
  // descriptor again.
  if (fd.close() != 0) {
    int error = errno;
    unlink(tempPath.c_str());
    failWithSystemError("failed to write file", path, error);
  }
  int error = createNew ? renameNoReplace(tempPath.c_str(), target.c_str())
                        : (rename(tempPath.c_str(), target.c_str()) == 0 ? 0 : errno);
  if (error != 0) {
    unlink(tempPath.c_str());
    failWithSystemError("failed to write file", path, error);
  }
  // Make the rename itself durable; a failure here no longer endangers the contents.
  shell::FileDescriptor dir(open(shell::paths::dirname(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.get());
}

}  // namespace velmo::plugins::fs
