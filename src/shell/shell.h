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
#include "shell/invocation.h"
#include "shell/plugin.h"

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
  WebKitWebContext* webContext() const { return webContext_; }
  AppWindow* window(std::string_view label) const;
  std::vector<AppWindow*> openWindows() const;
  // Destroys a window; the loop ends when the last one is gone.
  void destroyWindow(AppWindow& window);

 private:
  void build();
  void onReady();
  AppWindow& createWindow(const config::WindowConfig& config);
  void finishExit(int code);

  std::vector<std::unique_ptr<Plugin>> plugins_;
  InvokeHandler invokeHandler_;
  SetupHook setupHook_;
  std::unique_ptr<ApplicationContext> context_;
  std::unique_ptr<AssetScheme> scheme_;
  WebKitWebContext* webContext_ = nullptr;
  WebKitUserContentManager* contentManager_ = nullptr;
  std::vector<std::unique_ptr<AppWindow>> windows_;
  bool automation_ = false;
  bool exiting_ = false;
  int exitCode_ = 0;
};

}  // namespace velmo::shell
