#pragma once
// The folders the page names by number ("baseDir", "directory") and the application's own folders
// that the file-system scope names with variables ("$APPDATA").
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmo::shell::paths {

enum class BaseDirectory {
  Audio = 1,
  Cache,
  Config,
  Data,
  LocalData,
  Document,
  Download,
  Picture,
  Public,
  Video,
  Resource,
  Temp,
  AppConfig,
  AppData,
  AppLocalData,
  AppCache,
  AppLog,
  Desktop,
  Executable,
  Font,
  Home,
  Runtime,
  Template,
};

// The folder for a code, from the XDG settings and $HOME; nullopt for an unknown code or a folder
// this system does not have.
std::optional<std::string> resolveBaseDirectory(int code, const std::string& identifier);
// The same for a code as the page sent it: anything but an integer naming a folder (a fraction,
// a number past the range of int) is unknown, never cut down to a nearby code.
std::optional<std::string> resolveBaseDirectory(const nlohmann::ordered_json& code,
                                                const std::string& identifier);

// Replaces a leading "$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE" or "$APPLOG" by that
// folder, with its glob characters escaped, so the result is a glob pattern.
std::string expandFolderVariables(const std::string& pattern, const std::string& identifier);

}  // namespace velmo::shell::paths
