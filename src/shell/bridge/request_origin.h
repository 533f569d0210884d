#pragma once
// The origin a bridge request comes from, for the "local" check.
#include <string>

namespace velmo::shell {

// The Origin header when present; else the scheme, host and port of the Referer (WebKit sends
// no Origin on same-origin requests to a custom scheme); else empty, which is never local.
std::string requestOrigin(const char* originHeader, const char* refererHeader);

}  // namespace velmo::shell
