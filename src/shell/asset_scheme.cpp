#include "shell/asset_scheme.h"

#include "shell/asset_request.h"
#include "shell/navigation_guard.h"

namespace velmo::shell {

void AssetScheme::registerOn(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kAppScheme, &AssetScheme::onRequest, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

void AssetScheme::onRequest(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<AssetScheme*>(self)->serve(request);
}

void AssetScheme::serve(WebKitURISchemeRequest* request) {
  if (interceptor_ && interceptor_(request)) return;

  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = resolveAssetRequest(assets_, path ? path : "/",
                                   [](const std::string& line) { g_debug("%s", line.c_str()); });
  if (!asset) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path ? path : "");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* bytes = new std::vector<uint8_t>(std::move(asset->bytes));
  GInputStream* stream = g_memory_input_stream_new_from_data(
      bytes->data(), static_cast<gssize>(bytes->size()), [](gpointer) {});
  g_object_set_data_full(G_OBJECT(stream), "velmo-bytes", bytes,
                         [](gpointer data) { delete static_cast<std::vector<uint8_t>*>(data); });
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes->size()));
  webkit_uri_scheme_response_set_content_type(response, asset->contentType.c_str());
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kAppOrigin);
  if (asset->contentType.rfind("text/html", 0) == 0)
    soup_message_headers_append(headers, "Content-Security-Policy", contentSecurityPolicy());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace velmo::shell
