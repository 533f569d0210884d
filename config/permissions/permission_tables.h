#pragma once
// The resolved permission tables: which plugin and built-in commands the page may call, from which
// window and origin, and the path and URL scopes the plugins check. Constants of the build.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmo::config {

enum class ExecutionContext { Local, Remote };

struct PermissionGrant {
  ExecutionContext context = ExecutionContext::Local;
  std::vector<std::string> windows;   // label patterns
  std::vector<std::string> webviews;  // label patterns
  std::optional<int> scopeId;         // per-command scope; none in this program
};

// Command key ("plugin:fs|read_dir") → grants, in the order the capability lists them.
using CommandPermissionTable = std::map<std::string, std::vector<PermissionGrant>>;

struct PluginScope {
  std::vector<nlohmann::ordered_json> allow;
  std::vector<nlohmann::ordered_json> deny;
};
// Plugin name → scope values applying to every command of that plugin.
using GlobalScopeTable = std::map<std::string, PluginScope>;

struct PermissionTables {
  CommandPermissionTable allowed;
  CommandPermissionTable denied;             // empty
  std::map<int, PluginScope> commandScopes;  // empty
  GlobalScopeTable globalScopes;
};

// Builds the tables; the same value every call.
PermissionTables buildPermissionTables();

}  // namespace velmo::config
