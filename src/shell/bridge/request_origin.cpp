#include "shell/bridge/request_origin.h"

#include <glib.h>

namespace velmo::shell {

std::string requestOrigin(const char* originHeader, const char* refererHeader) {
  if (originHeader) return originHeader;
  if (!refererHeader) return {};
  GUri* uri = g_uri_parse(refererHeader, G_URI_FLAGS_NONE, nullptr);
  if (!uri) return {};
  const char* host = g_uri_get_host(uri);
  std::string origin = std::string(g_uri_get_scheme(uri)) + "://" + (host ? host : "");
  // GLib reports -1 when the address names no port.
  if (g_uri_get_port(uri) > 0) {
    origin += ':';
    origin += std::to_string(g_uri_get_port(uri));
  }
  g_uri_unref(uri);
  return origin;
}

}  // namespace velmo::shell
