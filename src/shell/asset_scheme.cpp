/*
 * Answers page loads on the app's own scheme from the asset table held in memory. WebKit calls
 * back with a raw pointer to the object. A request goes first to the interceptor and, if that
 * leaves it alone, to the asset lookup, ending in one error or one response. The object and its
 * table must outlive the web context.
 */
#include "shell/asset_scheme.h"

#include "shell/asset_request.h"
#include "shell/navigation_guard.h"
#include "shell/ownership.h"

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
  // True means the interceptor has finished the request, or will later; touching it again here
  // would answer it twice.
  if (interceptor_ && interceptor_(request)) return;

  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = resolveAssetRequest(assets_, path ? path : "/",
                                   [](const std::string& line) { g_debug("%s", line.c_str()); });
  if (!asset) {
    GErrorHolder error(
        g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path ? path : ""));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  // The stream reads these bytes in place, so they move to the heap and hang on the stream object.
  // They are freed with the stream, after WebKit is done with it.
  auto* bytes = new std::vector<uint8_t>(std::move(asset->bytes));
  auto stream = adoptRef(g_memory_input_stream_new_from_data(
      bytes->data(), static_cast<gssize>(bytes->size()), [](gpointer) {}));
  g_object_set_data_full(G_OBJECT(stream.get()), "velmo-bytes", bytes,
                         [](gpointer data) { delete static_cast<std::vector<uint8_t>*>(data); });
  auto response = adoptRef(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(bytes->size())));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->contentType.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // The header list replaces the response's own, content type included.
  soup_message_headers_append(headers, "Content-Type", asset->contentType.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kAppOrigin);
  // A prefix test, so "text/html; charset=utf-8" gets the policy as well.
  if (asset->contentType.rfind("text/html", 0) == 0)
    soup_message_headers_append(headers, "Content-Security-Policy", contentSecurityPolicy());
  // The response takes ownership of the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace velmo::shell
