#pragma once
// Lexical path operations behind the "path" command set. Paths are '/'-separated texts; nothing
// here touches the file system.
#include <optional>
#include <string>
#include <string_view>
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

// Why `path` cannot name a file on this system (a NUL byte, which the system calls would cut the
// path at; longer than PATH_MAX; a name longer than NAME_MAX), or nullopt when it can.
std::optional<std::string> unusablePathReason(std::string_view path);
// Throws CommandError with the reason when `path` cannot name a file.
void requireUsablePath(std::string_view path);

}  // namespace velmo::shell::paths
