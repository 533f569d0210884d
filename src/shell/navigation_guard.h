#pragma once
// Keeps a web view on the application: the main frame never leaves the app's origin, no new
// windows open, and frames never load schemes other than the app's, http(s), about:, data: and blob:.
#include <webkit2/webkit2.h>

#include <string>

namespace velmo::shell {

void guardNavigation(WebKitWebView* view, const std::string& origin);

// The content-security policy every page of the app is served with: our own scripts and
// WebAssembly, nothing inline or remote; embeds only as http(s) frames.
const char* contentSecurityPolicy();

}  // namespace velmo::shell
