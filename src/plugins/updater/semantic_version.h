#pragma once
// Release versions as the update feed writes them ("1.2.3", "v1.2.3-beta.2+build.7"), ordered by
// semantic-version precedence: numbers first, a pre-release below its release, build metadata ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::updater {

struct SemanticVersion {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release
  std::string text() const;
};

// Nullopt for anything that is not a version (a leading "v" is accepted).
std::optional<SemanticVersion> parseSemanticVersion(std::string_view text);

// Negative, zero or positive as `a` has lower, equal or higher precedence than `b`.
int comparePrecedence(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace velmo::updater
