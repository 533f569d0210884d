#pragma once
// Path and label globs: "*" and "?" stay inside one folder name, "**" as a whole name spans any
// number of folders, "\" takes the next character literally. With `literalLeadingDot` a wildcard
// never matches the dot that starts a name.
#include <string>
#include <string_view>

namespace velmo::shell {

struct GlobOptions {
  bool literalLeadingDot = false;
};

bool globMatch(std::string_view pattern, std::string_view text, GlobOptions options = {});

// Escapes the glob characters of a literal text (a folder put into a pattern).
std::string globEscape(std::string_view literal);

}  // namespace velmo::shell
