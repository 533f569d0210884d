#pragma once
// The script the shell places in the top frame before any page script: the command bridge's
// page side with this process's invocation key and the platform values.
#include <string>

namespace velmo::shell {

std::string ipcScript(const std::string& key, const std::string& origin, const std::string& platform,
                      const std::string& separator, const std::string& label);

}  // namespace velmo::shell
