#pragma once
// The file-system commands over POSIX calls. Every path passes the plugin's scope after its
// "baseDir" folder is applied; file contents travel as raw bytes. Each command decodes its
// arguments into its request struct first (paths resolved and scoped there), then acts on it.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "shell/acl/scope.h"
#include "shell/command_router.h"

namespace velmo::plugins::fs {

// A command on one path: exists, read_dir, stat, lstat, size, read_file.
struct PathRequest {
  std::string path;
};
struct MkdirRequest {
  std::string path;
  bool recursive = false;
  mode_t mode = 0777;
};
struct RemoveRequest {
  std::string path;
  bool recursive = false;
};
// rename and copy_file.
struct TwoPathRequest {
  std::string from, to;
};
// rename: with `noReplace` an existing target fails the rename instead of being replaced.
struct RenameRequest {
  std::string from, to;
  bool noReplace = false;
};
// read_dir: with `withStat` each entry also carries the listing fields of its stat (following
// links: type flags, size, times, readonly, mode) or null.
struct ReadDirRequest {
  std::string path;
  bool withStat = false;
};
struct TruncateRequest {
  std::string path;
  off_t length = 0;
};
struct WriteRequest {
  std::string path;
  bool append = false;
  bool create = true;
  bool createNew = false;
  // The request body, or the bytes of the JSON "data" argument.
  std::shared_ptr<const shell::Bytes> data;
};

class FsCommands {
 public:
  FsCommands(shell::FsScope scope, std::string identifier)
      : scope_(std::move(scope)), identifier_(std::move(identifier)) {}

  // Registers every command this plugin answers under "plugin:fs|…", all on the worker pool.
  void registerOn(shell::CommandRegistry& registry) const;

  // Decoding: arguments (or headers, for body requests) into requests; throws CommandError.
  PathRequest pathRequest(const shell::Invocation& in) const;
  MkdirRequest mkdirRequest(const shell::Invocation& in) const;
  RemoveRequest removeRequest(const shell::Invocation& in) const;
  TwoPathRequest twoPathRequest(const shell::Invocation& in, const char* fromKey, const char* toKey) const;
  RenameRequest renameRequest(const shell::Invocation& in) const;
  ReadDirRequest readDirRequest(const shell::Invocation& in) const;
  TruncateRequest truncateRequest(const shell::Invocation& in) const;
  WriteRequest writeRequest(const shell::Invocation& in) const;

  // The commands as the registry calls them: decode, then act.
  shell::Json exists(shell::Invocation& in) const;
  shell::Json mkdir(shell::Invocation& in) const;
  shell::Json readDir(shell::Invocation& in) const;
  shell::Json stat(shell::Invocation& in) const;
  shell::Json lstat(shell::Invocation& in) const;
  shell::Json rename(shell::Invocation& in) const;
  shell::Json copyFile(shell::Invocation& in) const;
  shell::Json remove(shell::Invocation& in) const;
  shell::Json size(shell::Invocation& in) const;
  shell::Json truncate(shell::Invocation& in) const;
  shell::Bytes readFile(shell::Invocation& in) const;
  shell::Json writeFile(shell::Invocation& in) const;

  // Holds each read of a document file this long before answering (test builds only: the
  // end-to-end tests use it to edit while an open is still in flight).
  void setDocumentReadDelay(std::chrono::milliseconds delay) { documentReadDelay_ = delay; }

 private:
  // The scoped absolute path named by `pathKey` (from the arguments or, for body requests, the
  // headers) with the folder of `baseDirKey` in the options applied.
  std::string resolvePath(const shell::Invocation& in, const char* pathKey, const char* baseDirKey) const;
  shell::Json statOf(const std::string& path, bool followLinks) const;

  shell::FsScope scope_;
  std::string identifier_;
  std::chrono::milliseconds documentReadDelay_{0};
};

// The "options" object of a request: from the arguments, or the JSON text of the "options" header.
shell::Json requestOptions(const shell::Invocation& in);

}  // namespace velmo::plugins::fs
