#include "shell/shell.h"

#include <glib-unix.h>

#include <algorithm>
#include <string>

#include "shell/automation.h"
#include "shell/builtins/builtin_commands.h"
#include "shell/builtins/path_commands.h"
#include "shell/fatal.h"
#include "shell/navigation_guard.h"
#include "shell/page/ipc_script.h"

namespace velmo::shell {

Shell::Shell() = default;
Shell::~Shell() = default;

void Shell::registerPlugin(std::unique_ptr<Plugin> plugin) { plugins_.push_back(std::move(plugin)); }

AppWindow* Shell::window(std::string_view label) const {
  for (const auto& w : windows_) {
    if (w->label() == label) return w.get();
  }
  return nullptr;
}

std::vector<AppWindow*> Shell::openWindows() const {
  std::vector<AppWindow*> open;
  for (const auto& w : windows_) open.push_back(w.get());
  return open;
}

int Shell::run(std::unique_ptr<ApplicationContext> context) {
  context_ = std::move(context);
  try {
    build();
  } catch (const std::exception& e) {
    fatalError(std::string("error while running the application: ") + e.what());
  }
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) {
        static_cast<Shell*>(self)->onReady();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  gtk_main();
  return exitCode_;
}

void Shell::build() {
  if (!gtk_init_check(nullptr, nullptr))
    throw std::runtime_error("the event loop cannot be created (no display)");

  const auto& identifier = context_->configuration.identifier;
  std::string dataDir = std::string(g_get_user_data_dir()) + "/" + identifier + "/webview";
  std::string cacheDir = std::string(g_get_user_cache_dir()) + "/" + identifier + "/webview";
  // A persistent store with fixed folders keeps the page's local storage between runs.
  // The web process inherits this before it starts. JavaScriptCore's in-place WebAssembly
  // interpreter (IPInt) lets a C++ exception that has passed through cleanup handlers slip past
  // the engine binding's catch, so the page gets std::terminate's endless abort recursion
  // ("Maximum call stack size exceeded.") instead of the error; the older interpreter and the
  // JIT tiers handle it correctly. A value set by the user is kept.
  g_setenv("JSC_useWasmIPInt", "0", FALSE);
  // The optimising WebAssembly compiler keeps its own thread count (one per core but one): with
  // two, the same compiles dragged on into scrolling, which then took about three times as long.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", dataDir.c_str(), "base-cache-directory", cacheDir.c_str(), nullptr);
  auto owned = adoptRef(data);
  webContext_ = adoptRef(webkit_web_context_new_with_website_data_manager(data));
  contentManager_ = adoptRef(webkit_user_content_manager_new());

  scheme_ = std::make_unique<AssetScheme>(*context_->assets);
  scheme_->registerOn(webContext_.get());

  workers_ = std::make_unique<WorkerPool>();
  router_ =
      std::make_unique<CommandRouter>(context_->permissions, registry_, invokeHandler_,
                                      [this](std::function<void()> task) { workers_->run(std::move(task)); });
  bridge_ = std::make_unique<CommandBridge>(
      newInvocationKey(), kAppOrigin, [this](WebKitWebView* view) { return windowOfView(view); },
      [this](Invocation invocation, const Caller& caller) { route(std::move(invocation), caller); });
  scheme_->setInterceptor([this](WebKitURISchemeRequest* request) { return bridge_->handle(request); });
  // The bridge's values come before every other script of the page.
  addAppPageScript(bridgeScript());
  registerCommands();

  automation_ = automationRequested();
  if (automation_) enableAutomation(*this);

  // Ending the process on SIGTERM/SIGINT goes through the exit event, so the window state is kept.
  auto onSignal = [](gpointer self) {
    static_cast<Shell*>(self)->exit(0);
    return G_SOURCE_REMOVE;
  };
  g_unix_signal_add(SIGTERM, onSignal, this);
  g_unix_signal_add(SIGINT, onSignal, this);

  for (auto& plugin : plugins_)
    for (const auto& script : plugin->pageScripts()) addAppPageScript(script);
}

void Shell::registerCommands() {
  registerBuiltinCommands();
  const auto& pluginConfig = context_->configuration.plugins;
  for (auto& plugin : plugins_) {
    std::string name(plugin->name());
    Json section = pluginConfig.contains(name) ? pluginConfig.at(name) : Json();
    plugin->initialize(*this, section);
  }
}

void Shell::prepareCommands(std::unique_ptr<ApplicationContext> context) {
  context_ = std::move(context);
  registerCommands();
}

void Shell::addAppPageScript(const std::string& source) {
  // Only documents of the app's own origin get page scripts; the bridge script checks it again.
  const std::string appPages = std::string(kAppOrigin) + "/*";
  const gchar* const allow[] = {appPages.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(contentManager_.get(), script);
  webkit_user_script_unref(script);
}

void Shell::registerBuiltinCommands() {
  registerPathCommands(registry_, context_->configuration.identifier);
  registerEventCommands(*this);
  registerWindowCommands(*this);
  registerWebviewCommands(*this);
  registerAppCommands(*this);
  registerResourceCommands(*this);
  registerImageCommands(*this);
}

std::string Shell::bridgeScript() const {
  return ipcScript(bridge_->key(), kAppOrigin, "linux", "/", "main");
}

AppWindow* Shell::windowOfView(WebKitWebView* view) const {
  for (const auto& w : windows_)
    if (w->webView() == view) return w.get();
  return nullptr;
}

void Shell::route(Invocation invocation, const Caller& caller) {
  router_->route(std::move(invocation), caller);
}

bool Shell::offerCloseToPage(AppWindow& window) {
  if (!events_.hasListeners(kCloseRequestedEvent, window.label())) return false;
  events_.emit(kCloseRequestedEvent, window.label(), nullptr);
  return true;
}

void Shell::requestClose(AppWindow& window) {
  if (!offerCloseToPage(window)) destroyWindow(window);
}

void Shell::onReady() {
  for (const auto& config : context_->configuration.app.windows) {
    if (!config.create) continue;
    try {
      createWindow(config);
    } catch (const std::exception& e) {
      fatalError(std::string("Failed to setup app: ") + e.what());
    }
  }
  if (setupHook_) setupHook_(*this);
}

AppWindow& Shell::createWindow(const config::WindowConfig& config) {
  windows_.push_back(
      std::make_unique<AppWindow>(config, webContext_.get(), contentManager_.get(), automation_));
  AppWindow& window = *windows_.back();
  const auto* icon = context_->defaultWindowIcon;
  if (icon) window.setIcon(icon->width, icon->height, icon->rgba.data());

  g_signal_connect(window.gtkWindow(), "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                     auto* shell = static_cast<Shell*>(self);
                     auto& windows = shell->windows_;
                     for (const auto& w : windows)
                       if (GTK_WIDGET(w->gtkWindow()) == widget) shell->events_.forgetView(w->webView());
                     windows.erase(
                         std::remove_if(windows.begin(), windows.end(),
                                        [&](const auto& w) { return GTK_WIDGET(w->gtkWindow()) == widget; }),
                         windows.end());
                     if (windows.empty() && !shell->exiting_) shell->exit(0);
                   }),
                   this);
  // A web view asked to close (script or automation) closes its window without asking the page.
  g_signal_connect(window.webView(), "close", G_CALLBACK(+[](WebKitWebView* view, gpointer) {
                     gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view)));
                   }),
                   nullptr);

  guardNavigation(window.webView(), kAppOrigin);
  // A page that reloads or leaves drops its listeners with it.
  g_signal_connect(window.webView(), "load-changed",
                   G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
                     if (event == WEBKIT_LOAD_STARTED) static_cast<Shell*>(self)->events_.forgetView(view);
                   }),
                   this);
  for (auto& plugin : plugins_) plugin->onWindowCreated(window);
  // After the plugins' own handlers (window state keeps the close request): the close button
  // asks the page first while it listens for the close request.
  g_signal_connect(window.gtkWindow(), "delete-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) -> gboolean {
                     auto* shell = static_cast<Shell*>(self);
                     for (const auto& w : shell->windows_)
                       if (GTK_WIDGET(w->gtkWindow()) == widget) return shell->offerCloseToPage(*w);
                     return FALSE;
                   }),
                   this);

  if (config.visible && !gtk_widget_get_visible(GTK_WIDGET(window.gtkWindow()))) {
    gtk_widget_show(GTK_WIDGET(window.gtkWindow()));
  }
  window.loadStartPage(kAppOrigin);
  return window;
}

void Shell::destroyWindow(AppWindow& window) { gtk_widget_destroy(GTK_WIDGET(window.gtkWindow())); }

void Shell::exit(int code) {
  if (exiting_) return;
  exiting_ = true;
  for (auto& plugin : plugins_) plugin->onExit();
  exitCode_ = code;
  gtk_main_quit();
}

}  // namespace velmo::shell
