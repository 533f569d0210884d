#pragma once
// A native window with its web view, made from a window record of the configuration.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "config/app_config.h"

namespace velmo::shell {

class AppWindow {
 public:
  AppWindow(const config::WindowConfig& config, WebKitWebContext* context, WebKitUserContentManager* content,
            bool automation);
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  const std::string& label() const { return config_.label; }
  const config::WindowConfig& config() const { return config_; }
  GtkWindow* gtkWindow() const { return window_; }
  WebKitWebView* webView() const { return webView_; }

  // Starts the web view on the window's address inside the application's origin.
  void loadStartPage(const std::string& origin);
  void setIcon(int width, int height, const unsigned char* rgba);

  // The last mouse press on the page, for a move-drag the page starts on it.
  struct ButtonPress {
    unsigned button;
    double rootX, rootY;
    uint32_t time;
  };
  const std::optional<ButtonPress>& lastButtonPress() const { return lastPress_; }

 private:
  void rememberPress(const GdkEventButton* event);

  config::WindowConfig config_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* webView_ = nullptr;
  std::optional<ButtonPress> lastPress_;
};

}  // namespace velmo::shell
