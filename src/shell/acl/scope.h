#pragma once
// The plugins' scope checks over the global scope table: file-system paths and opener URLs.
#include <string>
#include <vector>

#include "config/permissions/permission_tables.h"

namespace velmo::shell {

class FsScope {
 public:
  // Expands the folder variables of every pattern once, for the application `identifier`.
  FsScope(const config::PluginScope& scope, const std::string& identifier, bool requireLiteralLeadingDot);
  // `path` must be absolute; it is normalised first so ".." cannot step out of an allowed folder.
  bool allows(const std::string& path) const;

 private:
  std::vector<std::string> allow_, deny_;
  bool literalLeadingDot_;
};

// "*" in a URL pattern matches any text, separators included.
bool urlPatternMatch(const std::string& pattern, const std::string& url);
bool urlAllowed(const config::PluginScope& scope, const std::string& url);

}  // namespace velmo::shell
