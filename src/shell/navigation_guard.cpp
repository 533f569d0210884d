#include "shell/navigation_guard.h"

#include <cstring>

namespace velmo::shell {

namespace {

struct Guard {
  std::string origin;
};

bool inApp(const char* uri, const std::string& origin) {
  if (!uri) return false;
  size_t n = origin.size();
  return std::strncmp(uri, origin.c_str(), n) == 0 && (uri[n] == '\0' || uri[n] == '/');
}

bool frameScheme(const char* uri) {
  for (const char* prefix : {"http://", "https://", "about:", "data:", "blob:"})
    if (g_str_has_prefix(uri, prefix)) return true;
  return false;
}

bool webScheme(const char* uri) {
  return g_str_has_prefix(uri, "http://") || g_str_has_prefix(uri, "https://");
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  const auto* guard = static_cast<Guard*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // Only the response decision tells the main frame from embedded frames. Refusing here means
    // nothing of another site's document is read, committed or run in the app's window.
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    if (inApp(uri, guard->origin)) return FALSE;
    g_printerr("navigation to %s refused: the window stays on the application\n", uri ? uri : "(none)");
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (inApp(uri, guard->origin) || (uri && frameScheme(uri))) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Web addresses in the main frame are refused on their response above, and the app's document
// stays. A main-frame load of a local scheme (about:, data:, blob:) has no response to refuse:
// it is caught when the view's address changes, and the app is loaded again once the signal has
// returned (WebKit is mid-navigation while it emits it).
void onUriChanged(WebKitWebView* view, GParamSpec*, gpointer data) {
  const auto* guard = static_cast<Guard*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || inApp(uri, guard->origin) || webScheme(uri)) return;
  g_printerr("navigation to %s blocked: the window stays on the application\n", uri);
  struct Return {
    WebKitWebView* view;
    std::string start;
  };
  auto* back = new Return{WEBKIT_WEB_VIEW(g_object_ref(view)), guard->origin + "/index.html"};
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) {
        auto* r = static_cast<Return*>(data);
        const char* now = webkit_web_view_get_uri(r->view);
        if (!now || std::strncmp(now, r->start.c_str(), r->start.size() - std::strlen("index.html")) != 0) {
          webkit_web_view_stop_loading(r->view);
          webkit_web_view_load_uri(r->view, r->start.c_str());
        }
        return G_SOURCE_REMOVE;
      },
      back,
      [](gpointer data) {
        auto* r = static_cast<Return*>(data);
        g_object_unref(r->view);
        delete r;
      });
}

// A main-frame load of another site that fails before any response (no network, no such host)
// never reaches the response decision: no error page takes the app's place.
gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError*, gpointer data) {
  const auto* guard = static_cast<Guard*>(data);
  if (!uri || inApp(uri, guard->origin)) return FALSE;
  g_printerr("navigation to %s failed: the window stays on the application\n", uri);
  return TRUE;
}

}  // namespace

void guardNavigation(WebKitWebView* view, const std::string& origin) {
  auto* guard = new Guard{origin};
  g_signal_connect_data(
      view, "decide-policy", G_CALLBACK(onDecidePolicy), guard,
      [](gpointer data, GClosure*) { delete static_cast<Guard*>(data); }, GConnectFlags(0));
  g_signal_connect(view, "notify::uri", G_CALLBACK(onUriChanged), guard);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), guard);
  // Script-opened windows are refused as well (window.open without a policy decision).
  g_signal_connect(
      view, "create",
      G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
      nullptr);
}

const char* contentSecurityPolicy() {
  return "default-src 'self'; "
         "script-src 'self' 'wasm-unsafe-eval'; "
         "style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; "
         "connect-src 'self'; "
         "media-src 'self' data: blob:; "
         "worker-src 'self' blob:; "
         "frame-src http: https:; "
         "object-src 'none'; "
         "base-uri 'self'; "
         "form-action 'none'";
}

}  // namespace velmo::shell
