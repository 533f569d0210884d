#pragma once
// Remembers each window's size, place and flags in ".window-state.json" and restores them.
#include <gtk/gtk.h>

#include <filesystem>
#include <mutex>

#include "plugins/window_state/saved_window_state.h"
#include "shell/plugin.h"

namespace velmo::plugins {

class WindowStatePlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "window-state"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
  void onWindowCreated(shell::AppWindow& window) override;
  void onExit() override;

 private:
  void restore(shell::AppWindow& window, const SavedWindowState& state);
  void track(shell::AppWindow& window);
  // Takes the flags always, the size and place only when the window is neither maximized nor minimized.
  void refresh(shell::AppWindow& window);
  static gboolean onConfigure(GtkWindow* gtk, GdkEventConfigure* event, gpointer binding);
  static gboolean onCloseRequest(GtkWidget* widget, GdkEvent* event, gpointer binding);

  shell::Shell* shell_ = nullptr;
  std::filesystem::path file_;
  std::mutex mapLock_;
  WindowStateMap states_;
  std::mutex restoreLock_;  // held while a restore moves and resizes the window
};

}  // namespace velmo::plugins
