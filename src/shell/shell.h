#pragma once
// The window shell: plugins in registration order, the application's invoke handler and set-up
// hook, the web context with the private scheme, the windows and the GTK event loop.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/app_window.h"
#include "shell/application_context.h"
#include "shell/asset_scheme.h"
#include "shell/bridge/command_bridge.h"
#include "shell/command_router.h"
#include "shell/events/event_hub.h"
#include "shell/invocation.h"
#include "shell/ownership.h"
#include "shell/plugin.h"
#include "shell/resources/resource_table.h"
#include "shell/worker_pool.h"

namespace velmo::shell {

class Shell {
 public:
  using SetupHook = std::function<void(Shell&)>;

  Shell();
  ~Shell();

  void registerPlugin(std::unique_ptr<Plugin> plugin);
  void setInvokeHandler(InvokeHandler handler) { invokeHandler_ = std::move(handler); }
  void setSetupHook(SetupHook hook) { setupHook_ = std::move(hook); }

  // Builds the application from the context and runs the event loop; returns the exit code.
  int run(std::unique_ptr<ApplicationContext> context);
  // Sends the exit event to every plugin (windows still open), then ends the loop with `code`.
  void exit(int code);

  const ApplicationContext& context() const { return *context_; }
  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }
  const InvokeHandler& invokeHandler() const { return invokeHandler_; }
  AssetScheme& assetScheme() { return *scheme_; }
  WebKitWebContext* webContext() const { return webContext_.get(); }
  AppWindow* window(std::string_view label) const;
  std::vector<AppWindow*> openWindows() const;
  // Destroys a window; the loop ends when the last one is gone.
  void destroyWindow(AppWindow& window);
  // The window's close button or "close" command: emitted to the page while it listens for the
  // close request (the page then destroys the window), else the window is destroyed.
  void requestClose(AppWindow& window);
  // Emits the close request when the page listens for it; false when nobody listens.
  bool offerCloseToPage(AppWindow& window);

  // Plugins register their commands here during `initialize`.
  CommandRegistry& commands() { return registry_; }
  EventHub& events() { return events_; }
  ResourceTable& resources() { return resources_; }
  WorkerPool& workers() { return *workers_; }
  // Registers the built-in commands and initialises the plugins (which register theirs) without
  // a display or a web view: what `run` does first, for tests of the command table.
  void prepareCommands(std::unique_ptr<ApplicationContext> context);
  // Routes one command as if the page had sent it (the bridge's entry; tests use it too).
  void route(Invocation invocation, const Caller& caller);

 private:
  void build();
  void onReady();
  AppWindow& createWindow(const config::WindowConfig& config);
  void registerCommands();
  void registerBuiltinCommands();
  void addAppPageScript(const std::string& source);
  std::string bridgeScript() const;
  AppWindow* windowOfView(WebKitWebView* view) const;

  std::vector<std::unique_ptr<Plugin>> plugins_;
  InvokeHandler invokeHandler_;
  SetupHook setupHook_;
  std::unique_ptr<ApplicationContext> context_;
  std::unique_ptr<AssetScheme> scheme_;
  GObjectRef<WebKitWebContext> webContext_;
  GObjectRef<WebKitUserContentManager> contentManager_;
  std::vector<std::unique_ptr<AppWindow>> windows_;
  CommandRegistry registry_;
  std::unique_ptr<CommandRouter> router_;
  std::unique_ptr<WorkerPool> workers_;
  std::unique_ptr<CommandBridge> bridge_;
  EventHub events_;
  ResourceTable resources_;
  bool automation_ = false;
  bool exiting_ = false;
  int exitCode_ = 0;
};

}  // namespace velmo::shell
