#pragma once
// Lexical path operations behind the "path" command set. Paths are '/'-separated texts; nothing
// here touches the file system.
#include <string>
#include <vector>

namespace velmo::shell::paths {

// Appends each part in turn; an absolute part replaces what came before. Empty parts are skipped.
std::string join(const std::vector<std::string>& parts);
// Resolves "." and ".." and repeated separators without touching the disk; ".." stops at the root.
std::string normalize(const std::string& path);
bool isAbsolute(const std::string& path);
// The path without its last name; throws CommandError when there is none ("/", "").
std::string dirname(const std::string& path);
// The last name, ignoring trailing separators; throws CommandError when there is none.
std::string basename(const std::string& path);
// The text after the last dot of the last name; a name that only starts with a dot has none.
// Throws CommandError("path does not have an extension") when there is none.
std::string extname(const std::string& path);

}  // namespace velmo::shell::paths
