/*
 * Checks file paths and URLs against the allow and deny lists of a plugin scope. FsScope expands
 * its patterns once when constructed and then matches normalized paths with the glob matcher,
 * while urlAllowed reads its patterns from the scope on each call and uses a simpler wildcard. In
 * both, a denial overrides an allowance and no match means refusal.
 */
#include "shell/acl/scope.h"

#include "shell/acl/glob.h"
#include "shell/paths/base_directory.h"
#include "shell/paths/path_ops.h"

namespace velmo::shell {

namespace {

std::vector<std::string> patterns(const std::vector<nlohmann::ordered_json>& values, const char* key,
                                  const std::string& identifier) {
  std::vector<std::string> out;
  for (const auto& value : values) {
    // Entries without a string under `key` add no pattern. The contains test must come first,
    // because indexing a const JSON object with a missing key is undefined.
    if (value.is_object() && value.contains(key) && value[key].is_string())
      out.push_back(paths::expandFolderVariables(value[key].get<std::string>(), identifier));
  }
  return out;
}

}  // namespace

FsScope::FsScope(const config::PluginScope& scope, const std::string& identifier,
                 bool requireLiteralLeadingDot)
    : allow_(patterns(scope.allow, "path", identifier)),
      deny_(patterns(scope.deny, "path", identifier)),
      literalLeadingDot_(requireLiteralLeadingDot) {}

bool FsScope::allows(const std::string& path) const {
  // Too long a path is refused before matching: the matcher's time grows with its length.
  if (!paths::isAbsolute(path) || paths::unusablePathReason(path)) return false;
  // Patterns are compared with this normalized form, so they have to be written without ".." parts
  // to match.
  std::string normal = paths::normalize(path);
  GlobOptions options{literalLeadingDot_};
  for (const auto& pattern : deny_)
    if (globMatch(pattern, normal, options)) return false;
  for (const auto& pattern : allow_)
    if (globMatch(pattern, normal, options)) return true;
  return false;
}

bool urlPatternMatch(const std::string& pattern, const std::string& url) {
  // Classic wildcard match with one star backtrack point.
  size_t p = 0, s = 0, star = std::string::npos, mark = 0;
  // On a mismatch the latest star takes one more character and matching resumes after it. With
  // "*ab" and "aab", the star first takes nothing and fails at the second "a", then takes one "a"
  // and the rest fits. A "?" is an ordinary character here, unlike in path globs.
  while (s < url.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = s;
    } else if (p < pattern.size() && pattern[p] == url[s]) {
      ++p;
      ++s;
    } else if (star != std::string::npos) {
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern text left over after trailing stars means the URL ended too early.
  return p == pattern.size();
}

bool urlAllowed(const config::PluginScope& scope, const std::string& url) {
  auto matchesAny = [&](const std::vector<nlohmann::ordered_json>& values) {
    for (const auto& value : values) {
      if (value.is_object() && value.contains("url") && value["url"].is_string() &&
          urlPatternMatch(value["url"].get<std::string>(), url))
        return true;
    }
    return false;
  };
  return !matchesAny(scope.deny) && matchesAny(scope.allow);
}

}  // namespace velmo::shell
