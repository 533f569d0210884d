/*
 * Appends a call to the embedded script text, with the settings as its one JSON argument; dump()
 * escapes each value, so a quote in a label cannot end its string.
 */
#include "shell/page/ipc_script.h"

#include <nlohmann/json.hpp>

namespace velmo::shell {

// ipc.js, embedded at build time.
extern const char* const kIpcScriptSource;

std::string ipcScript(const std::string& key, const std::string& origin, const std::string& platform,
                      const std::string& separator, const std::string& label) {
  nlohmann::ordered_json config = {
      {"key", key}, {"origin", origin}, {"platform", platform}, {"separator", separator}, {"label", label}};
  return std::string(kIpcScriptSource) + "(" + config.dump() + ");\n";
}

}  // namespace velmo::shell
