#pragma once
// The command bridge: POST requests on the app's scheme under "/__velmo_ipc/" carry one command
// each. A request without this process's invocation key is dropped; the rest go to the router
// with the caller (window label, origin) and get exactly one answer.
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/acl/admission.h"
#include "shell/invocation.h"

namespace velmo::shell {

inline constexpr const char* kIpcPath = "/__velmo_ipc/";
inline constexpr const char* kInvokeKeyHeader = "Velmo-Invoke-Key";

class CommandBridge {
 public:
  // Finds the window label of a web view; empty when the view is not one of ours.
  using WindowOf = std::function<AppWindow*(WebKitWebView*)>;
  using Route = std::function<void(Invocation, const Caller&)>;

  CommandBridge(std::string key, std::string origin, WindowOf windowOf, Route route);
  // Takes requests under the bridge's path (true); leaves every other request to the asset server.
  bool handle(WebKitURISchemeRequest* request);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
  std::string origin_;
  WindowOf windowOf_;
  Route route_;
};

// 32 random bytes as hex, fresh for every process.
std::string newInvocationKey();

}  // namespace velmo::shell
