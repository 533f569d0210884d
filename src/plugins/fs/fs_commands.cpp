/*
 * Carries out the file-system commands on worker threads. A handler first builds its request,
 * which sends each path through resolvePath for decoding, base folder, absolute-path and scope
 * checks, and then makes the system calls on the resulting path. Failures leave as CommandError,
 * mostly through failWithSystemError with the errno of the failing call. Handlers are const and
 * share only the scope, the identifier and the read delay, so these must be settled before
 * registerOn hands the commands out.
 */
#include "plugins/fs/fs_commands.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>

#include <glib.h>

#include "plugins/fs/atomic_write.h"
#include "shell/bridge/json_arguments.h"
#include "shell/command_args.h"
#include "shell/ownership.h"
#include "plugins/fs/no_replace.h"
#include "shell/paths/base_directory.h"
#include "shell/paths/path_ops.h"

namespace velmo::plugins::fs {

using shell::CommandError;
using shell::Invocation;
using shell::Json;

namespace {

// GLib returns null for a malformed escape such as %zz and for an escaped NUL, %00, which would
// cut the path short. A valid a%20b becomes "a b".
std::string percentDecoded(const std::string& text) {
  shell::GCharHolder decoded(g_uri_unescape_string(text.c_str(), nullptr));
  if (!decoded) throw CommandError("invalid percent-encoding in path header");
  return std::string(decoded.get());
}

// Whole milliseconds, rounded down: 2 s and 345678901 ns give 2345. `present` is the field's bit
// in the statx mask, so a file system without birth times answers null instead of a date in 1970.
Json millis(const struct statx_timestamp& t, bool present) {
  if (!present) return nullptr;
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The part of a stat a listing needs, following links; null when the entry cannot be read (a
// dangling link, an entry that vanished). A folder of thousands of entries pays for every byte of
// its answer on the way to the page, so the identity and block fields of the full stat stay out.
// The fields every stat answer starts with.
Json commonStatFields(const struct statx& info) {
  uint32_t mode = info.stx_mode;
  // `isSymlink` can be true only if the caller's statx did not follow links. `readonly` means that
  // no write bit is set for owner, group or others: 0444 is read-only, 0644 is not. It does not
  // say whether this process may write.
  return Json{{"isFile", S_ISREG(mode)},
              {"isDirectory", S_ISDIR(mode)},
              {"isSymlink", S_ISLNK(mode)},
              {"size", info.stx_size},
              {"mtime", millis(info.stx_mtime, info.stx_mask & STATX_MTIME)},
              {"atime", millis(info.stx_atime, info.stx_mask & STATX_ATIME)},
              {"birthtime", millis(info.stx_btime, info.stx_mask & STATX_BTIME)},
              {"readonly", (mode & 0222) == 0}};
}

// Answers null instead of throwing, so one unreadable entry does not fail the whole listing.
Json listedStatOf(const std::string& path) {
  struct statx info;
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) return nullptr;
  Json stat = commonStatFields(info);
  stat["mode"] = info.stx_mode;
  return stat;
}

// Uses lstat, so a link passed in counts as its own size and is not entered. For a folder the
// sizes of regular files at every depth are added up, without the folders' own sizes: files of 10
// and 20 bytes give 30. The iterator does not descend into linked folders.
uint64_t treeSize(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) failWithSystemError("failed to get size of", path, errno);
  if (!S_ISDIR(info.st_mode)) return static_cast<uint64_t>(info.st_size);
  uint64_t total = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) total += it->file_size(error);
  }
  if (error) failWithSystemError("failed to get size of", path, error.value());
  return total;
}

}  // namespace

// An `options` object in the arguments wins over the header. A header that is not valid JSON
// throws, while valid JSON of another type counts as no options. The result is a copy, which
// callers keep in a local variable while an ArgReader works on it.
Json requestOptions(const Invocation& in) {
  if (in.args.is_object() && in.args.contains("options") && in.args["options"].is_object())
    return in.args["options"];
  auto header = in.headers.find("options");
  if (header != in.headers.end() && !header->second.empty()) {
    std::string error;
    auto parsed = shell::parseJsonArguments(header->second, error);
    if (!parsed) throw CommandError("invalid options header: " + error);
    if (parsed->is_object()) return *parsed;
  }
  return Json::object();
}

std::string FsCommands::resolvePath(const Invocation& in, const char* pathKey, const char* baseDirKey) const {
  shell::ArgReader args(in);
  std::string path;
  // The argument wins over the header, and a path missing from both is left to `args.string`. Only
  // the header form is percent-decoded; a %20 inside an argument stays as it is.
  if (args.has(pathKey) || in.headers.count(pathKey) == 0) {
    path = args.string(pathKey);
  } else {
    path = percentDecoded(in.headers.at(pathKey));
  }
  shell::paths::requireUsablePath(path);
  // Must stay a named local: `baseDir` below is a reference that can point into it.
  const Json options = requestOptions(in);
  const Json& baseDir = shell::ArgReader(in.command, options).value(baseDirKey);
  if (!baseDir.is_null()) {
    auto base = shell::paths::resolveBaseDirectory(baseDir, identifier_);
    if (!base) throw CommandError("unknown base directory " + baseDir.dump());
    path = shell::paths::join({*base, path});
    // The joined text is a new path, so it is checked again.
    shell::paths::requireUsablePath(path);
  }
  // Both checks need the final path, after the base folder is applied; checking the scope before
  // the join would judge a different path from the one the command opens. A relative path is
  // acceptable only if the join made it absolute.
  if (!shell::paths::isAbsolute(path)) throw CommandError("path must be absolute: " + path);
  if (!scope_.allows(path)) throw CommandError("forbidden path: " + path);
  return path;
}

Json FsCommands::statOf(const std::string& path, bool followLinks) const {
  struct statx info;
  // Without following, a link is described itself, so a dangling one can still be examined.
  int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
  if (statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
    failWithSystemError(followLinks ? "failed to stat" : "failed to lstat", path, errno);
  Json stat = commonStatFields(info);
  stat["fileAttributes"] = nullptr;
  // statx splits device numbers into major and minor; makedev packs them into the single number
  // that plain stat reports.
  stat["dev"] = static_cast<uint64_t>(makedev(info.stx_dev_major, info.stx_dev_minor));
  stat["ino"] = info.stx_ino;
  stat["mode"] = info.stx_mode;
  stat["nlink"] = info.stx_nlink;
  stat["uid"] = info.stx_uid;
  stat["gid"] = info.stx_gid;
  stat["rdev"] = static_cast<uint64_t>(makedev(info.stx_rdev_major, info.stx_rdev_minor));
  stat["blksize"] = info.stx_blksize;
  stat["blocks"] = info.stx_blocks;
  return stat;
}

PathRequest FsCommands::pathRequest(const Invocation& in) const {
  return {resolvePath(in, "path", "baseDir")};
}

MkdirRequest FsCommands::mkdirRequest(const Invocation& in) const {
  MkdirRequest request{resolvePath(in, "path", "baseDir")};
  const Json optionsJson = requestOptions(in);
  shell::ArgReader options(in.command, optionsJson);
  request.recursive = options.flag("recursive");
  if (auto mode = options.optionalUnsigned("mode")) {
    // 07777 covers the permission bits plus setuid, setgid and sticky. JSON numbers are decimal,
    // so 493 means 0755, and 4096 is the first value refused.
    if (*mode > 07777)
      throw CommandError("invalid argument `mode` for command " + in.command + ": expected permission bits");
    request.mode = static_cast<mode_t>(*mode);
  }
  return request;
}

RemoveRequest FsCommands::removeRequest(const Invocation& in) const {
  RemoveRequest request{resolvePath(in, "path", "baseDir")};
  const Json options = requestOptions(in);
  request.recursive = shell::ArgReader(in.command, options).flag("recursive");
  return request;
}

TwoPathRequest FsCommands::twoPathRequest(const Invocation& in, const char* fromKey,
                                          const char* toKey) const {
  // The base folder key derives from the path key: `fromPath` looks up `fromPathBaseDir` in the
  // options. Both paths are resolved and scoped before the command touches either.
  return {resolvePath(in, fromKey, (std::string(fromKey) + "BaseDir").c_str()),
          resolvePath(in, toKey, (std::string(toKey) + "BaseDir").c_str())};
}

RenameRequest FsCommands::renameRequest(const Invocation& in) const {
  TwoPathRequest paths = twoPathRequest(in, "oldPath", "newPath");
  const Json options = requestOptions(in);
  return {std::move(paths.from), std::move(paths.to),
          shell::ArgReader(in.command, options).flag("noReplace")};
}

ReadDirRequest FsCommands::readDirRequest(const Invocation& in) const {
  ReadDirRequest request{resolvePath(in, "path", "baseDir")};
  const Json options = requestOptions(in);
  request.withStat = shell::ArgReader(in.command, options).flag("stat");
  return request;
}

TruncateRequest FsCommands::truncateRequest(const Invocation& in) const {
  TruncateRequest request{resolvePath(in, "path", "baseDir")};
  auto length = shell::ArgReader(in).optionalUnsigned("len");
  // Checked before the cast, because a value beyond the signed off_t range would not survive it.
  if (length && *length > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
    throw CommandError("invalid argument `len` for command " + in.command + ": too large");
  // A missing `len` means 0, which empties the file.
  request.length = static_cast<off_t>(length.value_or(0));
  return request;
}

WriteRequest FsCommands::writeRequest(const Invocation& in) const {
  WriteRequest request;
  request.path = resolvePath(in, "path", "baseDir");
  const Json optionsJson = requestOptions(in);
  shell::ArgReader options(in.command, optionsJson);
  request.append = options.flag("append");
  request.create = options.flag("create", true);
  request.createNew = options.flag("createNew");
  // A raw body takes precedence over a `data` argument and is shared with the request through its
  // pointer.
  if (in.body) {
    request.data = in.body;
    return request;
  }
  // JSON form: "data" as text or as an array of byte values.
  const Json& value = shell::ArgReader(in).value("data");
  auto bytes = std::make_shared<shell::Bytes>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Text is stored as the string's own bytes, without conversion.
    bytes->assign(text.begin(), text.end());
  } else if (value.is_array()) {
    for (const auto& byte : value) {
      // Accepts whole numbers from 0 to 255: [72, 105] becomes the two bytes of "Hi", while 256,
      // -1 and 1.5 throw. Checking the type first keeps the narrowing to uint8_t below from
      // changing a value.
      if (!byte.is_number_unsigned() || byte.get<uint64_t>() > 255)
        throw CommandError("invalid argument `data` for command " + in.command + ": expected bytes");
      bytes->push_back(byte.get<uint8_t>());
    }
  } else {
    throw CommandError("missing file contents: send them as the request body");
  }
  request.data = std::move(bytes);
  return request;
}

Json FsCommands::exists(Invocation& in) const {
  std::string path = pathRequest(in).path;
  struct stat info;
  // lstat makes a dangling link count as existing.
  if (::lstat(path.c_str(), &info) == 0) return true;
  // ENOTDIR means that a parent in the path is a file, so nothing can exist below it. Other
  // errors, such as a folder that may not be searched, leave the question open and throw instead
  // of answering false.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  failWithSystemError("failed to check existence of", path, errno);
}

Json FsCommands::mkdir(Invocation& in) const {
  MkdirRequest request = mkdirRequest(in);
  const std::string& path = request.path;
  // `mode` applies only to the single-folder branch further down; create_directories takes no mode
  // and also succeeds if the folder already exists.
  if (request.recursive) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) failWithSystemError("failed to create directory", path, error.value());
    // create_directories accepts an existing file at the end; a folder was asked for.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
      failWithSystemError("failed to create directory", path, EEXIST);
    return nullptr;
  }
  if (::mkdir(path.c_str(), request.mode) != 0)
    failWithSystemError("failed to create directory", path, errno);
  return nullptr;
}

Json FsCommands::readDir(Invocation& in) const {
  ReadDirRequest request = readDirRequest(in);
  const std::string& path = request.path;
  bool withStat = request.withStat;
  // The deleter closes the folder on each way out, including the throws below.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) failWithSystemError("failed to read directory", path, errno);
  Json entries = Json::array();
  // readdir returns null both at the end and on failure, and only errno tells them apart. It is
  // cleared here and again after each record, since the calls made for an entry may leave a value
  // behind that would look like a failed read.
  errno = 0;
  while (dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned type = entry->d_type;
    // Some file systems do not fill in the type, so it is looked up. lstat keeps a link a link; if
    // the lookup fails, the entry is still listed with all three flags false.
    if (type == DT_UNKNOWN) {
      struct stat info;
      if (::lstat((path + "/" + name).c_str(), &info) == 0)
        type = S_ISDIR(info.st_mode)   ? DT_DIR
               : S_ISLNK(info.st_mode) ? DT_LNK
               : S_ISREG(info.st_mode) ? DT_REG
                                       : DT_UNKNOWN;
    }
    Json record = {{"name", name},
                   {"isDirectory", type == DT_DIR},
                   {"isFile", type == DT_REG},
                   {"isSymlink", type == DT_LNK}};
    if (withStat) {
      // Avoids a double slash in the path given to the scope: "/" and "etc" give "/etc".
      std::string child = path + (path.back() == '/' ? "" : "/") + name;
      // Permission for the folder does not imply permission for each entry, so the child is
      // checked on its own. An entry outside the scope, or whose name is not valid UTF-8, keeps
      // its record but gets a null stat.
      bool usable =
          g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr) && scope_.allows(child);
      record["stat"] = usable ? listedStatOf(child) : Json(nullptr);
    }
    entries.push_back(std::move(record));
    errno = 0;
  }
  if (errno != 0) failWithSystemError("failed to read directory", path, errno);
  return entries;
}

Json FsCommands::stat(Invocation& in) const { return statOf(pathRequest(in).path, true); }
Json FsCommands::lstat(Invocation& in) const { return statOf(pathRequest(in).path, false); }

Json FsCommands::rename(Invocation& in) const {
  RenameRequest request = renameRequest(in);
  if (request.noReplace) {
    // renameNoReplace returns the error number itself, with 0 for success, whereas the plain
    // rename reports through errno.
    if (int error = renameNoReplace(request.from.c_str(), request.to.c_str()))
      failWithSystemError("failed to rename", request.from, error);
  } else if (::rename(request.from.c_str(), request.to.c_str()) != 0) {
    failWithSystemError("failed to rename", request.from, errno);
  }
  return nullptr;
}

Json FsCommands::copyFile(Invocation& in) const {
  TwoPathRequest request = twoPathRequest(in, "fromPath", "toPath");
  std::error_code error;
  // Without this option an existing target would be an error.
  std::filesystem::copy_file(request.from, request.to, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) failWithSystemError("failed to copy", request.from, error.value());
  return nullptr;
}

Json FsCommands::remove(Invocation& in) const {
  RemoveRequest request = removeRequest(in);
  const std::string& path = request.path;
  struct stat info;
  // lstat matters here: a link to a folder is not seen as a folder, so the unlink below removes
  // the link and leaves the folder's contents alone.
  if (::lstat(path.c_str(), &info) != 0) failWithSystemError("failed to remove", path, errno);
  if (S_ISDIR(info.st_mode)) {
    if (request.recursive) {
      std::error_code error;
      std::filesystem::remove_all(path, error);
      if (error) failWithSystemError("failed to remove", path, error.value());
    } else if (::rmdir(path.c_str()) != 0) {
      failWithSystemError("failed to remove", path, errno);
    }
  } else if (::unlink(path.c_str()) != 0) {
    failWithSystemError("failed to remove", path, errno);
  }
  return nullptr;
}

Json FsCommands::size(Invocation& in) const { return treeSize(pathRequest(in).path); }

Json FsCommands::truncate(Invocation& in) const {
  TruncateRequest request = truncateRequest(in);
  // A length beyond the current end extends the file with zero bytes; a missing file is an error
  // and is not created.
  if (::truncate(request.path.c_str(), request.length) != 0)
    failWithSystemError("failed to truncate", request.path, errno);
  return nullptr;
}

shell::Bytes FsCommands::readFile(Invocation& in) const {
  std::string path = pathRequest(in).path;
  shell::FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) failWithSystemError("failed to open file", path, errno);
  shell::Bytes bytes;
  struct stat info;
  if (fstat(fd.get(), &info) != 0) failWithSystemError("failed to read file", path, errno);
  // A folder can be opened read-only, so it is turned away here. fstat looks at the open
  // descriptor, hence at the very file that is read.
  if (S_ISDIR(info.st_mode)) failWithSystemError("failed to read file", path, EISDIR);
  // Read straight into the answer: sized from the file, grown only if it grew meanwhile.
  size_t filled = 0;
  // Some files, such as those under /proc, report size 0 yet have contents, so reading starts with
  // 64 KiB for them.
  bytes.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) : 65536);
  for (;;) {
    // The buffer must have room before each read, because a read of zero bytes returns 0 and would
    // pass for the end of the file. A 100-byte file fills its buffer, grows it to 200, reads 0 and
    // is trimmed back to 100.
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failWithSystemError("failed to read file", path, errno);
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  // The length is tested first because `path.size() - 6` would wrap around for a shorter path.
  if (documentReadDelay_.count() > 0 && path.size() > 6 && path.compare(path.size() - 6, 6, ".velmo") == 0)
    std::this_thread::sleep_for(documentReadDelay_);
  return bytes;
}

Json FsCommands::writeFile(Invocation& in) const {
  WriteRequest request = writeRequest(in);
  const std::string& path = request.path;
  const shell::Bytes& data = *request.data;
  struct stat info;
  // lstat counts a dangling link as present, so `createNew` refuses it.
  bool present = ::lstat(path.c_str(), &info) == 0;
  if (request.createNew && present) failWithSystemError("failed to write file", path, EEXIST);
  // Also applies when `createNew` is set but `create` is false: an absent file then fails with
  // ENOENT.
  if (!present && !request.create) failWithSystemError("failed to write file", path, ENOENT);
  if (request.append) {
    // Appending adds to the file in place, without a temporary file. O_EXCL repeats the create-new
    // check at the moment of opening, so a file that appeared since the lstat is refused.
    shell::FileDescriptor fd(open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CLOEXEC | (request.create ? O_CREAT : 0) | (request.createNew ? O_EXCL : 0),
        0666));
    if (!fd) failWithSystemError("failed to write file", path, errno);
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = write(fd.get(), data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failWithSystemError("failed to write file", path, n < 0 ? errno : EIO);
      done += static_cast<size_t>(n);
    }
    // Both calls can report a write error that the loop did not see, so success is answered only
    // after them.
    if (fsync(fd.get()) != 0 || fd.close() != 0) failWithSystemError("failed to write file", path, errno);
    return nullptr;
  }
  // The early check above gives the usual answer; the create-new write itself decides the race.
  writeFileAtomically(path, data.data(), data.size(), request.createNew);
  return nullptr;
}

void FsCommands::registerOn(shell::CommandRegistry& registry) const {
  using shell::RunsOn;
  // Wraps a member function as a handler whose return value becomes the JSON answer. The handlers
  // keep a plain `this`, so the object must outlive the registry's use of them.
  auto json = [&](const char* name, Json (FsCommands::*method)(Invocation&) const) {
    registry.add("fs", name, RunsOn::Worker,
                 shell::answering([this, method](Invocation& in) { return (this->*method)(in); }));
  };
  json("exists", &FsCommands::exists);
  json("mkdir", &FsCommands::mkdir);
  json("read_dir", &FsCommands::readDir);
  json("stat", &FsCommands::stat);
  json("lstat", &FsCommands::lstat);
  json("rename", &FsCommands::rename);
  json("copy_file", &FsCommands::copyFile);
  json("remove", &FsCommands::remove);
  json("size", &FsCommands::size);
  json("truncate", &FsCommands::truncate);
  json("write_file", &FsCommands::writeFile);
  // Text and binary writes share one handler, as writeRequest accepts a body, a string or a byte
  // array.
  json("write_text_file", &FsCommands::writeFile);
  // Reads answer through the responder with raw bytes instead of JSON; the text variant gets the
  // same bytes, with no decoding here.
  auto bytes = [this](Invocation& in) { in.responder.resolveBytes(readFile(in)); };
  registry.add("fs", "read_file", RunsOn::Worker, bytes);
  registry.add("fs", "read_text_file", RunsOn::Worker, bytes);
}

}  // namespace velmo::plugins::fs
