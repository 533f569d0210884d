#pragma once
// Decides whether a plugin or built-in command may run for a caller, from the permission tables.
#include <string>

#include "config/permissions/permission_tables.h"

namespace velmo::shell {

struct Caller {
  std::string windowLabel;
  std::string webviewLabel;
  // The request came from the application's own origin in the top frame of one of its web views.
  bool local = false;
};

// True when a grant of `key` matches the caller and no denial does.
bool admitted(const config::PermissionTables& tables, const std::string& key, const Caller& caller);

// A command name as error texts show it: names past kShownCommandBytes are cut (on a character
// boundary) and end in "…", so a huge name is never echoed back whole.
inline constexpr size_t kShownCommandBytes = 200;
std::string shownCommandName(const std::string& command);

std::string notAllowedText(const std::string& command);
std::string notFoundText(const std::string& command);

}  // namespace velmo::shell
