/*
 * Decides from the denied and allowed tables whether a caller may run a command, and builds the
 * error texts for refusals. A command key leads to a list of grants, and each grant is tested
 * against the caller's origin and its window and web view labels. A denial wins over any grant,
 * and a key in neither table is refused.
 */
#include "shell/acl/admission.h"

#include "shell/acl/glob.h"

namespace velmo::shell {

namespace {

bool grantMatches(const config::PermissionGrant& grant, const Caller& caller) {
  bool contextMatches = grant.context == config::ExecutionContext::Local ? caller.local : !caller.local;
  if (!contextMatches) return false;
  // One matching pattern from either list is enough; a grant with both lists empty matches nobody.
  for (const auto& pattern : grant.windows)
    if (globMatch(pattern, caller.windowLabel)) return true;
  for (const auto& pattern : grant.webviews)
    if (globMatch(pattern, caller.webviewLabel)) return true;
  return false;
}

bool anyGrantMatches(const config::CommandPermissionTable& table, const std::string& key,
                     const Caller& caller) {
  auto it = table.find(key);
  if (it == table.end()) return false;
  for (const auto& grant : it->second)
    if (grantMatches(grant, caller)) return true;
  return false;
}

}  // namespace

bool admitted(const config::PermissionTables& tables, const std::string& key, const Caller& caller) {
  if (anyGrantMatches(tables.denied, key, caller)) return false;
  return anyGrantMatches(tables.allowed, key, caller);
}

std::string shownCommandName(const std::string& command) {
  if (command.size() <= kShownCommandBytes) return command;
  size_t cut = kShownCommandBytes;
  // Back up over UTF-8 continuation bytes so no character is split.
  while (cut > 0 && (static_cast<unsigned char>(command[cut]) & 0xC0) == 0x80) --cut;
  return command.substr(0, cut) + "\u2026";
}

std::string notAllowedText(const std::string& command) {
  return "Command " + shownCommandName(command) + " not allowed by ACL";
}
std::string notFoundText(const std::string& command) {
  return "Command " + shownCommandName(command) + " not found";
}

}  // namespace velmo::shell
