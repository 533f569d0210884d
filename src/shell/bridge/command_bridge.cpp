/*
 * Turns a page's POST into an invocation and sends the router's answer back as the HTTP response.
 * A request passes the path, method and key checks before its body is read; then the caller is
 * worked out, the responder is made and the arguments are decoded. The responder holds the request
 * and may be called from another thread, since it hands the answer to the main thread. Once the
 * path matches, the request belongs to the bridge, whatever the outcome.
 */
#include "shell/bridge/command_bridge.h"

#include <sys/random.h>

#include <cstdio>

#include "shell/app_window.h"
#include "shell/ownership.h"
#include "shell/bridge/json_arguments.h"
#include "shell/bridge/request_origin.h"
#include "shell/worker_pool.h"

namespace velmo::shell {

namespace {

void finishWithError(WebKitURISchemeRequest* request, const char* text) {
  GErrorHolder error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, text));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

// Gathers the body in chunks of up to 64 KiB; a request without a body gives empty bytes.
Bytes readBody(WebKitURISchemeRequest* request) {
  Bytes bytes;
  auto stream = adoptRef(webkit_uri_scheme_request_get_http_body(request));
  if (!stream) return bytes;
  uint8_t chunk[65536];
  for (;;) {
    gssize n = g_input_stream_read(stream.get(), chunk, sizeof chunk, nullptr, nullptr);
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(g_ascii_tolower(c));
  return text;
}

// An answer is either raw bytes or a JSON value: when the bytes pointer is null, the value is
// written out as JSON text instead.
void finishWithAnswer(WebKitURISchemeRequest* request, const std::string& origin, const Answer& answer) {
  // The stream reads the answer's bytes in place; it holds them until WebKit lets go of it.
  std::shared_ptr<const Bytes> payload = answer.bytes;
  const char* type = "application/octet-stream";
  if (!payload) {
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would throw here and leave the request unanswered.
    std::string text = answer.value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    payload = std::make_shared<const Bytes>(text.begin(), text.end());
    type = "application/json";
  }
  // This extra shared reference, freed with the stream, keeps the bytes alive without copying
  // them.
  auto* holder = new std::shared_ptr<const Bytes>(payload);
  auto stream = adoptRef(
      g_memory_input_stream_new_from_data(payload->data(), static_cast<gssize>(payload->size()), nullptr));
  g_object_set_data_full(G_OBJECT(stream.get()), "velmo-payload", holder,
                         [](gpointer data) { delete static_cast<std::shared_ptr<const Bytes>*>(data); });
  auto response =
      adoptRef(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(payload->size())));
  webkit_uri_scheme_response_set_content_type(response.get(), type);
  // A failed command is still a complete response, so the page can read the reason from its body.
  webkit_uri_scheme_response_set_status(response.get(), answer.ok ? 200 : 400,
                                        answer.ok ? "OK" : "Command failed");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", origin.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  // The header list replaces the response's own, content type included.
  soup_message_headers_append(headers, "Content-Type", type);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

std::string newInvocationKey() {
  unsigned char bytes[32];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    // getrandom may fill only part of the buffer or be interrupted, so the loop goes on from the
    // bytes it already has.
    ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n > 0) filled += static_cast<size_t>(n);
  }
  std::string hex;
  char pair[3];
  for (unsigned char b : bytes) {
    // Two digits with a leading zero, so 10 gives "0a" and the key is 64 characters long; the
    // third char holds the terminator.
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

CommandBridge::CommandBridge(std::string key, std::string origin, WindowOf windowOf, Route route)
    : key_(std::move(key)),
      origin_(std::move(origin)),
      windowOf_(std::move(windowOf)),
      route_(std::move(route)) {}

// False leaves the request untouched for the asset lookup. Each later return is true, and by then
// the request has been refused, rejected or routed.
bool CommandBridge::handle(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::string prefix = kIpcPath;
  if (!path || std::string(path).compare(0, prefix.size(), prefix) != 0) return false;

  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  // Cross-origin preflights get no CORS grant, so other origins' requests never follow.
  if (!method || g_strcmp0(method, "POST") != 0 || !headers) {
    finishWithError(request, "the command bridge takes POST requests only");
    return true;
  }
  const char* key = soup_message_headers_get_one(headers, kInvokeKeyHeader);
  if (!key || key_ != key) {
    std::fprintf(stderr, "command bridge: dropped a request without this process's invocation key\n");
    finishWithError(request, "dropped");
    return true;
  }

  Invocation invocation;
  // The command name is the rest of the path, unescaped: "/__velmo_ipc/a%20b" gives "a b". A
  // malformed escape gives null, which becomes an empty name.
  GCharHolder command(g_uri_unescape_string(path + prefix.size(), nullptr));
  invocation.command = command ? command.get() : "";

  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  AppWindow* window = view ? windowOf_(view) : nullptr;
  invocation.window = window;
  if (window) invocation.windowLabel = window->label();
  std::string origin = requestOrigin(soup_message_headers_get_one(headers, "Origin"),
                                     soup_message_headers_get_one(headers, "Referer"));
  Caller caller;
  if (window) caller.windowLabel = caller.webviewLabel = window->label();
  // Only our own pages: the app's origin inside one of our windows' web views. Frames of other
  // origins carry their own origin here (and never hold the key).
  caller.local = window && origin_ == origin;

  // The content type picks the decoding below: JSON, also when the header is missing, or a raw
  // body.
  Bytes body = readBody(request);
  const char* type = soup_message_headers_get_content_type(headers, nullptr);
  bool json = !type || g_str_has_prefix(type, "application/json");
  // The request stays alive until its answer is sent; its last reference goes on the main thread.
  std::shared_ptr<WebKitURISchemeRequest> held(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)),
                                               GObjectUnref());
  std::string answerOrigin = origin_;
  // Each step moves the held reference onward, so the responder can answer once only. It is set
  // before the arguments are parsed because a parse failure is answered through it too.
  invocation.responder = Responder([held = std::move(held), answerOrigin](Answer answer) mutable {
    runOnMainThread([held = std::move(held), answerOrigin, answer = std::move(answer)] {
      finishWithAnswer(held.get(), answerOrigin, answer);
    });
  });
  if (json) {
    std::string error;
    // An empty body counts as {}, so a command without arguments needs no JSON text.
    auto args = body.empty()
                    ? std::optional<Json>(Json::object())
                    : parseJsonArguments({reinterpret_cast<const char*>(body.data()), body.size()}, error);
    if (!args) {
      invocation.responder.reject("invalid JSON arguments for command " +
                                  shownCommandName(invocation.command) + ": " + error);
      return true;
    }
    invocation.args = std::move(*args);
  } else {
    // A raw body leaves no room for named arguments, so the request's headers go along with it.
    // Names are lower-cased because HTTP header names ignore case; a repeated name keeps its last
    // value.
    invocation.body = std::make_shared<const Bytes>(std::move(body));
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name;
    const char* value;
    while (soup_message_headers_iter_next(&iter, &name, &value)) invocation.headers[lowerCase(name)] = value;
  }
  route_(std::move(invocation), caller);
  return true;
}

}  // namespace velmo::shell
