/*
 * Expands a compact list of granted commands into the permission tables. buildPermissionTables
 * walks the list from grantedCommands, joins plugin and command into one key, and stores as many
 * copies of a single local grant for the window "main" as the entry asks for. It then adds the
 * path and URL scopes through scopeValues. A command missing from the list gets no key in the
 * allowed table, and the denied and per-command scope tables stay empty. Each call returns a fresh
 * copy built from the same static list.
 */
#include "config/permissions/permission_tables.h"

namespace velmo::config {

namespace {

// A command granted by two permissions of the capability (a set's default and an explicit
// allow) holds two identical grants.
struct CommandEntry {
  // A bare pointer is enough because the names are string literals, which last as long as the
  // program.
  const char* name;
  // An entry written as {"create"} keeps the default of 1, while {"exists", 2} asks for two
  // grants.
  int grants = 1;
};

// One plugin with its commands. The order of sets and commands does not reach the result, since
// the allowed table is a std::map sorted by key.
struct CommandSet {
  const char* plugin;
  std::vector<CommandEntry> commands;
};

// Every command the application's one capability grants to the window "main".
const std::vector<CommandSet>& grantedCommands() {
  // Built on the first call and then shared by reference, so callers must not expect a copy. A
  // plugin and command pair should be listed once, with its count: a second listing would replace
  // the first in the allowed table, not add to it.
  static const std::vector<CommandSet> sets = {
      {"app", {{"bundle_type"}, {"identifier"}, {"name"}, {"version"}, {"shell_version"}}},
      {"clipboard-manager", {{"read_image"}, {"read_text"}, {"write_image"}, {"write_text"}}},
      {"dialog", {{"ask"}, {"confirm"}, {"message"}, {"open"}, {"save"}}},
      {"event", {{"emit"}, {"emit_to"}, {"listen"}, {"unlisten"}}},
      {"fs",
       {{"copy_file"},
        {"create"},
        {"exists", 2},
        {"fstat"},
        {"ftruncate"},
        {"lstat"},
        {"mkdir", 2},
        {"read_dir", 2},
        {"read_file"},
        {"read_text_file"},
        {"read_text_file_lines"},
        {"read_text_file_lines_next"},
        {"remove"},
        {"rename"},
        {"scope-app-index"},
        {"scope-app-recursive"},
        {"size"},
        {"stat"},
        {"truncate"},
        {"write"},
        {"write_file"},
        {"write_text_file"}}},
      {"image", {{"from_bytes"}, {"from_path"}, {"new"}, {"rgba"}, {"size"}}},
      {"menu",
       {{"append"},
        {"create_default"},
        {"get"},
        {"insert"},
        {"is_checked"},
        {"is_enabled"},
        {"items"},
        {"new"},
        {"popup"},
        {"prepend"},
        {"remove"},
        {"remove_at"},
        {"set_accelerator"},
        {"set_as_app_menu"},
        {"set_as_help_menu_for_nsapp"},
        {"set_as_window_menu"},
        {"set_as_windows_menu_for_nsapp"},
        {"set_checked"},
        {"set_enabled"},
        {"set_icon"},
        {"set_text"},
        {"text"}}},
      {"opener", {{"open_url"}, {"reveal_item_in_dir"}}},
      {"os", {{"arch"}, {"exe_extension"}, {"family"}, {"locale"}, {"os_type"}, {"platform"}, {"version"}}},
      {"path",
       {{"basename"},
        {"dirname"},
        {"extname"},
        {"is_absolute"},
        {"join"},
        {"normalize"},
        {"resolve"},
        {"resolve_directory"}}},
      {"process", {{"exit"}, {"restart"}}},
      {"resources", {{"close"}}},
      {"shell", {{"open", 2}}},
      // From the core default set; no tray command set is registered, so these are never found.
      {"tray",
       {{"get_by_id"},
        {"new"},
        {"remove_by_id"},
        {"set_icon"},
        {"set_icon_as_template"},
        {"set_menu"},
        {"set_show_menu_on_left_click"},
        {"set_temp_dir_path"},
        {"set_title"},
        {"set_tooltip"},
        {"set_visible"}}},
      {"updater", {{"check", 2}, {"download", 2}, {"download_and_install", 2}, {"install", 2}}},
      {"webview",
       {{"get_all_webviews"}, {"internal_toggle_devtools"}, {"webview_position"}, {"webview_size"}}},
      {"window-state", {{"filename"}, {"restore_state"}, {"save_window_state"}}},
      {"window",
       {{"available_monitors", 2},
        {"close"},
        {"current_monitor", 2},
        {"cursor_position", 2},
        {"destroy"},
        {"get_all_windows", 2},
        {"inner_position", 2},
        {"inner_size", 2},
        {"internal_toggle_maximize", 2},
        {"is_always_on_top", 2},
        {"is_closable", 2},
        {"is_decorated", 2},
        {"is_enabled", 2},
        {"is_focused", 2},
        {"is_fullscreen", 2},
        {"is_maximizable", 2},
        {"is_maximized", 2},
        {"is_minimizable", 2},
        {"is_minimized", 2},
        {"is_resizable", 2},
        {"is_visible", 2},
        {"minimize"},
        {"monitor_from_point", 2},
        {"outer_position", 2},
        {"outer_size", 2},
        {"primary_monitor", 2},
        {"scale_factor", 2},
        {"set_theme"},
        {"start_dragging"},
        {"theme", 2},
        {"title", 2},
        {"toggle_maximize"}}},
  };
  return sets;
}

std::vector<nlohmann::ordered_json> scopeValues(const char* key, std::initializer_list<const char*> values) {
  std::vector<nlohmann::ordered_json> out;
  // The double braces make a one-member object, not an array: the key "path" with "$APPDATA"
  // becomes {"path": "$APPDATA"}. The order of the values is kept.
  for (const char* value : values) out.push_back({{key, value}});
  return out;
}

}  // namespace

PermissionTables buildPermissionTables() {
  PermissionTables tables;
  // The template copied for every command. It names a window label and leaves the webview list and
  // the scope id empty.
  const PermissionGrant mainWindowGrant{ExecutionContext::Local, {"main"}, {}, std::nullopt};
  for (const auto& set : grantedCommands()) {
    for (const auto& command : set.commands) {
      // The set for "window-state" and its command "filename" give "plugin:window-state|filename".
      // Callers must look commands up with exactly this spelling, including the hyphens and
      // underscores used in the list.
      std::string key = std::string("plugin:") + set.plugin + "|" + command.name;
      // Parentheses select the vector constructor that takes a count and a value, so a count of 2
      // stores two equal grants under one key.
      tables.allowed[key] = std::vector<PermissionGrant>(command.grants, mainWindowGrant);
    }
  }
  // The "scope-app-index" entries, then the "scope-app" ones (each folder twice), then the
  // capability's own "**/*", which admits any folder the user picks as workspace.
  tables.globalScopes["fs"].allow =
      scopeValues("path", {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG", "$APPCONFIG",
                           "$APPCONFIG/*", "$APPDATA", "$APPDATA/*", "$APPLOCALDATA", "$APPLOCALDATA/*",
                           "$APPCACHE", "$APPCACHE/*", "$APPLOG", "$APPLOG/*", "**/*"});
  // These patterns sit under "url", where the fs values sit under "path". Indexing the map creates
  // the plugin's entry, and its deny list stays empty.
  tables.globalScopes["opener"].allow = scopeValues("url", {"mailto:*", "tel:*", "http://*", "https://*"});
  return tables;
}

}  // namespace velmo::config
