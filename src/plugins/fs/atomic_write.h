#pragma once
// Replaces a file's contents so that a reader (or a crash) sees either the old file or the whole
// new one, never a truncated mix: temporary file in the same folder, flush to disk, rename.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmo::plugins::fs {

// Throws shell::CommandError with the system's reason when any step fails; the old file, if any,
// is then left untouched and the temporary file removed. The parent folder must exist. An
// existing file keeps its permission bits; writing through a symbolic link replaces its target.
// With `createNew` the file must not exist yet: the finished temporary file takes the name only
// if it is still free at that moment (failing with "File exists" otherwise), so a file created
// meanwhile by someone else is never replaced.
void writeFileAtomically(const std::string& path, const uint8_t* data, size_t size, bool createNew = false);

// "<what> '<path>': <reason> (os error N)", the form every file command's failure takes.
std::string systemErrorText(const std::string& what, const std::string& path, int error);
// Throws shell::CommandError with that text.
[[noreturn]] void failWithSystemError(const std::string& what, const std::string& path, int error);

}  // namespace velmo::plugins::fs
