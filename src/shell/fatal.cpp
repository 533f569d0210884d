/*
 * Ends the process on an unrecoverable error and formats errno values for such reports.
 */
#include "shell/fatal.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace velmo::shell {

void fatalError(const std::string& message) {
  std::cerr << "velmo: fatal error: " << message << "\n";
  std::cerr.flush();
  // Exits without running destructors or atexit handlers.
  std::_Exit(kFatalExitStatus);
}

std::string systemErrorDebugForm(int error) {
  const char* name = strerrorname_np(error);
  return "Os { code: " + std::to_string(error) + ", kind: " + (name ? name : "Unknown") + ", message: \"" +
         std::strerror(error) + "\" }";
}

}  // namespace velmo::shell
