#pragma once
#include <string>

namespace velmo::shell {

inline constexpr int kFatalExitStatus = 101;

// Writes a fatal-error report to standard error and ends the process with status 101.
[[noreturn]] void fatalError(const std::string& message);

// "code N (NAME): text" for an errno value, the form fatal reports carry.
std::string systemErrorDebugForm(int error);

}  // namespace velmo::shell
