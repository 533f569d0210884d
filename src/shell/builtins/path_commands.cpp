#include "shell/builtins/path_commands.h"

#include <unistd.h>

#include <climits>

#include "shell/paths/base_directory.h"
#include "shell/paths/path_ops.h"

namespace velmo::shell {

namespace {

std::string stringArg(const Invocation& in, const char* key) {
  if (!in.args.is_object() || !in.args.contains(key)) throw CommandError(std::string("missing required argument `") + key + "`");
  if (!in.args[key].is_string()) throw CommandError(std::string("invalid argument `") + key + "`: expected a string");
  std::string path = in.args[key].get<std::string>();
  paths::requireUsablePath(path);
  return path;
}

std::vector<std::string> pathsArg(const Invocation& in) {
  if (!in.args.is_object() || !in.args.contains("paths") || !in.args["paths"].is_array())
    throw CommandError("invalid argument `paths`: expected a list of strings");
  std::vector<std::string> parts;
  for (const auto& part : in.args["paths"]) {
    if (!part.is_string()) throw CommandError("invalid argument `paths`: expected a list of strings");
    parts.push_back(part.get<std::string>());
    paths::requireUsablePath(parts.back());
  }
  return parts;
}

std::string currentFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

}  // namespace

void registerPathCommands(CommandRegistry& registry, std::string identifier) {
  auto add = [&](const char* name, std::function<Json(Invocation&)> fn) {
    registry.add("path", name, RunsOn::MainThread, answering(std::move(fn)));
  };
  add("join", [](Invocation& in) { return paths::join(pathsArg(in)); });
  add("normalize", [](Invocation& in) { return paths::normalize(stringArg(in, "path")); });
  add("resolve", [](Invocation& in) {
    auto parts = pathsArg(in);
    parts.insert(parts.begin(), currentFolder());
    return paths::normalize(paths::join(parts));
  });
  add("is_absolute", [](Invocation& in) { return paths::isAbsolute(stringArg(in, "path")); });
  add("dirname", [](Invocation& in) { return paths::dirname(stringArg(in, "path")); });
  add("basename", [](Invocation& in) {
    std::string name = paths::basename(stringArg(in, "path"));
    // Optional suffix to cut, as in "a.velmo" → "a".
    if (in.args.contains("ext") && in.args["ext"].is_string()) {
      std::string ext = in.args["ext"].get<std::string>();
      if (!ext.empty() && name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.resize(name.size() - ext.size());
    }
    return name;
  });
  add("extname", [](Invocation& in) { return paths::extname(stringArg(in, "path")); });
  add("resolve_directory", [identifier](Invocation& in) {
    if (!in.args.contains("directory") || !in.args["directory"].is_number_integer())
      throw CommandError("invalid argument `directory`: expected a number");
    auto folder = paths::resolveBaseDirectory(in.args["directory"], identifier);
    if (!folder) throw CommandError("unknown path");
    if (in.args.contains("path") && in.args["path"].is_string()) return paths::join({*folder, stringArg(in, "path")});
    return *folder;
  });
}

}  // namespace velmo::shell
