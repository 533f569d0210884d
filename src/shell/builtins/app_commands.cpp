/*
 * Registers the commands that report the application's identity, query or inspect a web view, and
 * close a resource. The handlers keep references to the shell or its context, so the shell must
 * outlive the registry's use of them. They run on the main thread, which the GTK and WebKit calls
 * need. A failure is thrown as a CommandError, and commands with nothing to report answer null.
 */
#include "shell/builtins/builtin_commands.h"
#include "shell/builtins/requests.h"
#include "shell/shell.h"

namespace velmo::shell {

namespace {
// The version of this window shell, which the page may ask for next to the application's.
constexpr const char* kShellVersion = "1.0.0";
}  // namespace

void registerAppCommands(Shell& shell) {
  auto& commands = shell.commands();
  // The handlers below capture this reference, not a copy, and read the configuration on each
  // call.
  const auto& context = shell.context();
  commands.add("app", "version", RunsOn::MainThread,
               answering([&context](Invocation&) -> Json { return context.configuration.version; }));
  commands.add("app", "name", RunsOn::MainThread,
               answering([&context](Invocation&) -> Json { return context.configuration.productName; }));
  commands.add("app", "identifier", RunsOn::MainThread,
               answering([&context](Invocation&) -> Json { return context.configuration.identifier; }));
  commands.add("app", "shell_version", RunsOn::MainThread,
               answering([](Invocation&) -> Json { return kShellVersion; }));
  // Not installed from a package format this shell knows.
  commands.add("app", "bundle_type", RunsOn::MainThread,
               answering([](Invocation&) -> Json { return nullptr; }));
}

// Declared ahead because its definition, further down, needs the helper that finds the target
// window.
void registerWebviewQueries(Shell& shell);

void registerWebviewCommands(Shell& shell) {
  registerWebviewQueries(shell);
  shell.commands().add(
      "webview", "internal_toggle_devtools", RunsOn::MainThread, answering([](Invocation& in) -> Json {
        // Acts on the caller's own window only; no label is read here.
        if (!in.window) throw CommandError("current webview is not a webview window");
        WebKitWebInspector* inspector = webkit_web_view_get_inspector(in.window->webView());
        // An inspector in a window of its own is not attached but does have a web view, so both
        // tests are needed to tell that it is open.
        if (webkit_web_inspector_is_attached(inspector) || webkit_web_inspector_get_web_view(inspector))
          webkit_web_inspector_close(inspector);
        else
          webkit_web_inspector_show(inspector);
        return nullptr;
      }));
}

namespace {

// An empty label means the caller's own window, any other label is looked up in the shell. A
// caller without a window and an unknown label end in the same error. The reference is used at
// once and not kept.
AppWindow& webviewWindow(Shell& shell, const Invocation& in) {
  std::string label = windowTarget(in).label;
  AppWindow* window = label.empty() ? in.window : shell.window(label);
  if (!window) throw CommandError("webview not found");
  return *window;
}

}  // namespace

// Each window holds one web view that fills it and shares its label.
void registerWebviewQueries(Shell& shell) {
  auto& commands = shell.commands();
  commands.add("webview", "get_all_webviews", RunsOn::MainThread, answering([&shell](Invocation&) -> Json {
                 Json views = Json::array();
                 for (AppWindow* window : shell.openWindows())
                   views.push_back({{"windowLabel", window->label()}, {"label", window->label()}});
                 return views;
               }));
  commands.add("webview", "webview_size", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 GtkWidget* view = GTK_WIDGET(webviewWindow(shell, in).webView());
                 // GTK measures in logical pixels; the answer is in device pixels. A view of 800
                 // by 600 at scale 2 is reported as 1600 by 1200.
                 int scale = gtk_widget_get_scale_factor(view);
                 return Json{{"width", gtk_widget_get_allocated_width(view) * scale},
                             {"height", gtk_widget_get_allocated_height(view) * scale}};
               }));
  commands.add("webview", "webview_position", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                 GtkAllocation allocation;
                 GtkWidget* view = GTK_WIDGET(webviewWindow(shell, in).webView());
                 // The allocation gives the view's place within its GTK surroundings, not on the
                 // screen; it is scaled in the same way as the size.
                 gtk_widget_get_allocation(view, &allocation);
                 int scale = gtk_widget_get_scale_factor(view);
                 return Json{{"x", allocation.x * scale}, {"y", allocation.y * scale}};
               }));
}

void registerResourceCommands(Shell& shell) {
  shell.commands().add("resources", "close", RunsOn::MainThread, answering([&shell](Invocation& in) -> Json {
                         // Takes the ids of the shell's shared resource table, the one the image
                         // commands add to.
                         shell.resources().close(resourceRequest(in).rid);
                         return nullptr;
                       }));
}

}  // namespace velmo::shell
