/*
 * Compares the commands the program registers with the commands its permission tables grant, in
 * both directions. The registry is filled as at start-up but without a display, then reduced to a
 * set of keys; the grants are reduced to the same form. Two set differences then show what is
 * registered but not granted, and what is granted but not answered. The second difference must
 * equal a written list, so a change on either side has to be made knowingly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>

#include "app_plugins.h"
#include "shell/application_context.h"
#include "shell/shell.h"

using namespace velmo;

namespace {

// The program's registry, as `run` fills it, without a display.
std::set<std::string> registeredCommands() {
  // Set before the shell is built, so that a lookup of the user's configuration folder during
  // set-up lands under /tmp and not in the real one. The final 1 overwrites a value already in the
  // environment.
  setenv("XDG_CONFIG_HOME", "/tmp/velmo-command-table-test/config", 1);
  shell::Shell shell;
  // Plugins are added before `prepareCommands`, and the keys are read after it, so the set covers
  // the plugins' commands too.
  addAppPlugins(shell);
  shell.prepareCommands(shell::buildApplicationContext());
  auto keys = shell.commands().keys();
  return {keys.begin(), keys.end()};
}

// What is in `a` but not in `b`: {x, y, z} minus {y, w} gives {x, z}. `std::set_difference` needs
// both ranges sorted, which std::set guarantees.
std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::set<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

}  // namespace

TEST(CommandTable, EveryRegisteredCommandIsGrantedAndEveryGrantedOneRegistered) {
  std::set<std::string> registered = registeredCommands();
  std::set<std::string> granted;
  // Only the keys are compared; the grants behind each key, with their windows and scopes, play no
  // part here.
  for (const auto& [key, grants] : config::buildPermissionTables().allowed) granted.insert(key);

  // Granted by the capability, knowingly without a handler: the page gets "Command … not found".
  const std::set<std::string> grantedButNotAnswered = {
      // Granted by default sets; no handler in this program.
      "plugin:fs|create",
      "plugin:fs|fstat",
      "plugin:fs|ftruncate",
      "plugin:fs|read_text_file_lines",
      "plugin:fs|read_text_file_lines_next",
      "plugin:fs|scope-app-index",
      "plugin:fs|scope-app-recursive",
      "plugin:fs|write",
      "plugin:menu|append",
      "plugin:menu|create_default",
      "plugin:menu|get",
      "plugin:menu|insert",
      "plugin:menu|is_checked",
      "plugin:menu|is_enabled",
      "plugin:menu|items",
      "plugin:menu|new",
      "plugin:menu|popup",
      "plugin:menu|prepend",
      "plugin:menu|remove",
      "plugin:menu|remove_at",
      "plugin:menu|set_accelerator",
      "plugin:menu|set_as_app_menu",
      "plugin:menu|set_as_help_menu_for_nsapp",
      "plugin:menu|set_as_window_menu",
      "plugin:menu|set_as_windows_menu_for_nsapp",
      "plugin:menu|set_checked",
      "plugin:menu|set_enabled",
      "plugin:menu|set_icon",
      "plugin:menu|set_text",
      "plugin:menu|text",
      "plugin:opener|reveal_item_in_dir",
      "plugin:tray|get_by_id",
      "plugin:tray|new",
      "plugin:tray|remove_by_id",
      "plugin:tray|set_icon",
      "plugin:tray|set_icon_as_template",
      "plugin:tray|set_menu",
      "plugin:tray|set_show_menu_on_left_click",
      "plugin:tray|set_temp_dir_path",
      "plugin:tray|set_title",
      "plugin:tray|set_tooltip",
      "plugin:tray|set_visible",
      // The host saves and restores window state itself.
      "plugin:window-state|filename",
      "plugin:window-state|restore_state",
      "plugin:window-state|save_window_state",
  };
  // An entry in this difference has a handler that the permission check would keep out of every
  // page's reach.
  EXPECT_EQ(minus(registered, granted), std::set<std::string>{}) << "registered, but no page may call them";
  // Equality, not a subset test: a command that gains a handler must leave the list above, and a
  // newly granted one without a handler must join it.
  EXPECT_EQ(minus(granted, registered), grantedButNotAnswered) << "granted, but nothing answers them";
}
