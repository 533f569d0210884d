/*
 * Offers the path functions to the page as commands. Each handler decodes and checks its arguments
 * through one of the small structs, then calls the path library and returns the result as JSON.
 * All but two work on the given text alone: resolve adds the current folder, and resolve_directory
 * looks up a base folder.
 */
#include "shell/builtins/path_commands.h"

#include <unistd.h>

#include <climits>
#include <optional>

#include "shell/command_args.h"
#include "shell/paths/base_directory.h"
#include "shell/paths/path_ops.h"

namespace velmo::shell {

namespace {

// What the path commands take, each checked as a path the system can use.
struct PathArgs {
  std::string path;
  std::optional<std::string> ext;  // basename's suffix to cut
  static PathArgs decode(const Invocation& in) {
    ArgReader args(in);
    PathArgs out{args.string("path"), args.optionalString("ext")};
    // Only the path is checked; the suffix is merely compared with the end of a name.
    paths::requireUsablePath(out.path);
    return out;
  }
};

struct PathListArgs {
  std::vector<std::string> paths;
  static PathListArgs decode(const Invocation& in) {
    PathListArgs out{ArgReader(in).strings("paths")};
    // One unusable part refuses the whole list.
    for (const auto& part : out.paths) paths::requireUsablePath(part);
    return out;
  }
};

struct DirectoryArgs {
  Json directory;
  std::optional<std::string> path;
  static DirectoryArgs decode(const Invocation& in) {
    ArgReader args(in);
    if (!args.value("directory").is_number())
      throw CommandError("invalid argument `directory`: expected a number");
    DirectoryArgs out{args.value("directory"), args.optionalString("path")};
    if (out.path) paths::requireUsablePath(*out.path);
    return out;
  }
};

// Falls back to the root when the folder cannot be read, so resolve still has an absolute start.
std::string currentFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

}  // namespace

void registerPathCommands(CommandRegistry& registry, const std::string& identifier) {
  // The reference captures are fine because this helper is used only during registration; the
  // handlers it stores do not refer to it.
  auto add = [&](const char* name, std::function<Json(Invocation&)> fn) {
    registry.add("path", name, RunsOn::MainThread, answering(std::move(fn)));
  };
  add("join", [](Invocation& in) { return paths::join(PathListArgs::decode(in).paths); });
  add("normalize", [](Invocation& in) { return paths::normalize(PathArgs::decode(in).path); });
  add("resolve", [](Invocation& in) {
    auto parts = PathListArgs::decode(in).paths;
    parts.insert(parts.begin(), currentFolder());
    return paths::normalize(paths::join(parts));
  });
  add("is_absolute", [](Invocation& in) { return paths::isAbsolute(PathArgs::decode(in).path); });
  add("dirname", [](Invocation& in) { return paths::dirname(PathArgs::decode(in).path); });
  add("basename", [](Invocation& in) {
    PathArgs args = PathArgs::decode(in);
    // The suffix is cut only if something is left: ".velmo" with the suffix ".velmo" stays whole,
    // since 6 is not greater than 6.
    std::string name = paths::basename(args.path);
    // Optional suffix to cut, as in "a.velmo" → "a".
    const std::string& ext = args.ext ? *args.ext : std::string();
    if (!ext.empty() && name.size() > ext.size() &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      name.resize(name.size() - ext.size());
    return name;
  });
  add("extname", [](Invocation& in) { return paths::extname(PathArgs::decode(in).path); });
  // The identifier is captured by copy, as the handler outlives this function's reference
  // parameter.
  add("resolve_directory", [identifier](Invocation& in) {
    DirectoryArgs args = DirectoryArgs::decode(in);
    auto folder = paths::resolveBaseDirectory(args.directory, identifier);
    if (!folder) throw CommandError("unknown path");
    // Without a path the folder is returned as found.
    return args.path ? paths::join({*folder, *args.path}) : *folder;
  });
}

}  // namespace velmo::shell
