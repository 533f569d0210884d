/*
 * Reads one program out of a gzip-compressed tar and swaps it in for the installed file. The
 * entry's header is checked first, its bytes then stream into a temporary file beside the target,
 * and the end of the archive is confirmed before the rename. Failures throw UpdateError, and the
 * temporary file's destructor removes what was written.
 */
#include "plugins/updater/archive_install.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "plugins/updater/update_error.h"

namespace velmo::updater {

namespace {

// "/opt/velmo" gives "/opt", "/velmo" gives "/", and a bare "velmo" gives ".", so the result can
// be opened as a folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file beside the target; removed unless released after the rename.
class TempFile {
 public:
  // A rename is atomic only within one file system, hence the same folder. mkostemp fills in the
  // X's in place, so it needs a writable copy, whose final name is taken back afterwards.
  explicit TempFile(const std::string& target) {
    path_ = folderOf(target) + "/." + baseOf(target) + ".update-XXXXXX";
    std::vector<char> buffer(path_.begin(), path_.end());
    buffer.push_back('\0');
    fd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd_ < 0)
      throw UpdateError("cannot write beside the installed program: " + std::string(std::strerror(errno)));
    path_ = buffer.data();
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  void closeFile() {
    if (fd_ >= 0 && ::close(fd_) != 0) {
      // Linux releases the descriptor even when close fails, so it is forgotten here to keep the
      // destructor from closing it twice.
      fd_ = -1;
      throw UpdateError("cannot write the new program: " + std::string(std::strerror(errno)));
    }
    fd_ = -1;
  }
  // After the rename the temporary name is gone; an empty path tells the destructor to unlink
  // nothing.
  void release() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
};

void writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw UpdateError("cannot write the new program: " + std::string(std::strerror(errno)));
    p += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

bool isPlainRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return false;
    // The last part must name a file: "bin/" leaves an empty part after the slash and is refused,
    // while empty or "." parts in the middle pass.
    if (end == std::string::npos) return !part.empty() && part != ".";
    start = end + 1;
  }
  return false;
}

void installFromArchive(const std::string& archivePath, const std::string& target,
                        const ArchiveLimits& limits) {
  std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  if (!reader) throw UpdateError("archive reader unavailable");
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_gnutar(reader.get());
  if (archive_read_open_filename(reader.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK)
    throw UpdateError(std::string("cannot open the update archive: ") + archive_error_string(reader.get()));

  archive_entry* entry = nullptr;
  int status = archive_read_next_header(reader.get(), &entry);
  if (status != ARCHIVE_OK) throw UpdateError("the update archive holds no program");
  const char* rawName = archive_entry_pathname(entry);
  std::string name = rawName ? rawName : "";
  if (!isPlainRelativeName(name)) throw UpdateError("the update archive holds an unsafe name");
  if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
      archive_entry_symlink(entry))
    throw UpdateError("the update archive's entry is not a regular file");
  // The declared size is tested before a temporary file exists; the loop below counts the real
  // bytes too.
  if (!archive_entry_size_is_set(entry) || archive_entry_size(entry) < 0 ||
      static_cast<uint64_t>(archive_entry_size(entry)) > limits.maxEntryBytes)
    throw UpdateError("the update archive's program is larger than allowed");

  TempFile temp(target);
  uint64_t written = 0;
  std::vector<char> buffer(1 << 16);
  while (true) {
    la_ssize_t n = archive_read_data(reader.get(), buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0)
      throw UpdateError(std::string("the update archive is damaged: ") + archive_error_string(reader.get()));
    written += static_cast<uint64_t>(n);
    if (written > limits.maxEntryBytes)
      throw UpdateError("the update archive's program is larger than allowed");
    writeAll(temp.fd(), buffer.data(), static_cast<size_t>(n));
  }
  // Anything but a clean end, be it a second entry or a damaged tail, stops the install before the
  // target is touched.
  if (archive_read_next_header(reader.get(), &entry) != ARCHIVE_EOF)
    throw UpdateError("the update archive holds more than the program");
  if (written == 0) throw UpdateError("the update archive's program is empty");

  // mkostemp creates the file for its owner only, so the mode is widened. Flushing before the
  // rename keeps a crash from leaving the target name on incomplete data.
  if (::fchmod(temp.fd(), 0755) != 0 || ::fsync(temp.fd()) != 0)
    throw UpdateError("cannot write the new program: " + std::string(std::strerror(errno)));
  temp.closeFile();
  if (::rename(temp.path().c_str(), target.c_str()) != 0)
    throw UpdateError("cannot replace the installed program: " + std::string(std::strerror(errno)));
  temp.release();
  int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new program is already in place, so a failed folder flush is not reported.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace velmo::updater
