/*
 * Maps numeric folder codes to paths taken from XDG variables, the user's special folders and the
 * home directory. A code from JSON is range-checked and then passed to the int overload, whose
 * switch does the lookup. Pattern expansion goes through the same switch, so a variable and its
 * code name the same folder. Nothing here creates a folder or checks that it exists.
 */
#include "shell/paths/base_directory.h"

#include <glib.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "shell/acl/glob.h"
#include "shell/paths/path_ops.h"

namespace velmo::shell::paths {

namespace {

std::string home() { return g_get_home_dir(); }

// An XDG variable when it holds an absolute path, else the fallback under $HOME.
std::string xdgHome(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  // An empty value fails this test too, its first character being the terminator, so
  // XDG_CACHE_HOME set to "" or "cache" gives .cache under the home directory.
  if (value && value[0] == '/') return value;
  return join({home(), fallback});
}

// The user's folder from user-dirs.dirs, else the English name under $HOME; read fresh each time
// so a changed $HOME (tests) is honoured.
std::string userDir(GUserDirectory which, const char* fallback) {
  const char* dir = g_get_user_special_dir(which);
  // xdg-user-dirs marks a disabled folder by pointing it at the home directory, so that value
  // counts as unset; otherwise "Music" could stand for the whole home folder.
  if (dir && *dir && std::string(dir) != home()) return dir;
  return join({home(), fallback});
}

}  // namespace

std::optional<std::string> resolveBaseDirectory(int code, const std::string& identifier) {
  std::string data = xdgHome("XDG_DATA_HOME", ".local/share");
  // A code outside the enum is still a valid cast, as the underlying type is int; it matches no
  // case and reaches the nullopt at the end.
  switch (static_cast<BaseDirectory>(code)) {
    case BaseDirectory::Audio:
      return userDir(G_USER_DIRECTORY_MUSIC, "Music");
    case BaseDirectory::Cache:
      return xdgHome("XDG_CACHE_HOME", ".cache");
    case BaseDirectory::Config:
      return xdgHome("XDG_CONFIG_HOME", ".config");
    case BaseDirectory::Data:
    case BaseDirectory::LocalData:
      return data;
    case BaseDirectory::Document:
      return userDir(G_USER_DIRECTORY_DOCUMENTS, "Documents");
    case BaseDirectory::Download:
      return userDir(G_USER_DIRECTORY_DOWNLOAD, "Downloads");
    case BaseDirectory::Picture:
      return userDir(G_USER_DIRECTORY_PICTURES, "Pictures");
    case BaseDirectory::Public:
      return userDir(G_USER_DIRECTORY_PUBLIC_SHARE, "Public");
    case BaseDirectory::Video:
      return userDir(G_USER_DIRECTORY_VIDEOS, "Videos");
    case BaseDirectory::Template:
      return userDir(G_USER_DIRECTORY_TEMPLATES, "Templates");
    case BaseDirectory::Desktop:
      return userDir(G_USER_DIRECTORY_DESKTOP, "Desktop");
    case BaseDirectory::Temp:
      return std::string(g_get_tmp_dir());
    case BaseDirectory::AppConfig:
      return join({xdgHome("XDG_CONFIG_HOME", ".config"), identifier});
    case BaseDirectory::AppData:
    case BaseDirectory::AppLocalData:
      return join({data, identifier});
    case BaseDirectory::AppCache:
      return join({xdgHome("XDG_CACHE_HOME", ".cache"), identifier});
    case BaseDirectory::AppLog:
      return join({data, identifier, "logs"});
    case BaseDirectory::Font:
      return join({data, "fonts"});
    case BaseDirectory::Home:
      return home();
    case BaseDirectory::Runtime: {
      const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      // Unlike the other XDG folders this one has no fallback: unset, empty or relative means no
      // folder.
      if (runtime && runtime[0] == '/') return std::string(runtime);
      return std::nullopt;
    }
    case BaseDirectory::Resource:
    case BaseDirectory::Executable:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> resolveBaseDirectory(const nlohmann::ordered_json& code,
                                                const std::string& identifier) {
  // Unsigned comes first because is_number_integer() is true for it as well, and a value above the
  // int64_t range would be misread as signed.
  if (code.is_number_unsigned()) {
    auto value = code.get<uint64_t>();
    // Compared at full width before the cast: 4294967297 would otherwise shrink to 1, which is
    // Audio. Zero passes here and gets nullopt from the switch.
    if (value > static_cast<uint64_t>(BaseDirectory::Template)) return std::nullopt;
    return resolveBaseDirectory(static_cast<int>(value), identifier);
  }
  if (code.is_number_integer()) {
    auto value = code.get<int64_t>();
    // A JSON value built from a C++ int is stored as signed even when positive, so the upper bound
    // is needed here too.
    if (value < 1 || value > static_cast<int64_t>(BaseDirectory::Template)) return std::nullopt;
    return resolveBaseDirectory(static_cast<int>(value), identifier);
  }
  // Floating-point numbers end here even when whole, such as 4.0, along with strings and null.
  return std::nullopt;
}

std::string expandFolderVariables(const std::string& pattern, const std::string& identifier) {
  static const std::vector<std::pair<std::string, BaseDirectory>> variables = {
      {"$APPCONFIG", BaseDirectory::AppConfig},
      {"$APPDATA", BaseDirectory::AppData},
      {"$APPLOCALDATA", BaseDirectory::AppLocalData},
      {"$APPCACHE", BaseDirectory::AppCache},
      {"$APPLOG", BaseDirectory::AppLog}};
  for (const auto& [name, dir] : variables) {
    if (pattern.compare(0, name.size(), name) != 0) continue;
    // "$APPDATA" must not swallow the start of a longer variable name.
    if (pattern.size() > name.size() && pattern[name.size()] != '/') continue;
    // Only the folder is escaped, so wildcards in the rest of the pattern keep their meaning. The
    // dereference relies on the codes in the table each resolving to a folder; a new entry must
    // not be one that can give nullopt, such as Runtime.
    return globEscape(*resolveBaseDirectory(static_cast<int>(dir), identifier)) + pattern.substr(name.size());
  }
  return pattern;
}

}  // namespace velmo::shell::paths
