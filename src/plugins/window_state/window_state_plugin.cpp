/*
 * Saves and restores window geometry and flags, keyed by window label. The map is loaded at start;
 * each new window is then either restored from its entry or given a fresh one, and after that its
 * GTK signals are tracked. Move and resize events and close requests update the map in memory, and
 * the file is written only on exit. Places and sizes are stored multiplied by the scale factor and
 * divided by it again on restore. mapLock_ guards the map, while restoreLock_ makes configure
 * events that arrive during a restore go unrecorded.
 */
#include "plugins/window_state/window_state_plugin.h"

#include <gtk/gtk.h>

#include "shell/shell.h"

namespace velmo::plugins {

namespace {

std::vector<Rect> connectedMonitors(GtkWindow* window) {
  std::vector<Rect> monitors;
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle g;
    gdk_monitor_get_geometry(monitor, &g);
    int scale = gdk_monitor_get_scale_factor(monitor);
    // Scaled by the monitor's own factor to match the stored units: a 1920x1080 monitor at x 1920
    // with scale 2 becomes 3840x2160 at x 3840.
    monitors.push_back({g.x * scale, g.y * scale, uint32_t(g.width * scale), uint32_t(g.height * scale)});
  }
  return monitors;
}

int scaleOf(GtkWindow* window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }

GdkWindowState gdkState(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  // A window that is not yet realized has no GdkWindow, so it counts as having no flags set.
  return gdk ? gdk_window_get_state(gdk) : GdkWindowState(0);
}

}  // namespace

void WindowStatePlugin::initialize(shell::Shell& shell, const shell::Json&) {
  shell_ = &shell;
  file_ = std::filesystem::path(g_get_user_config_dir()) / shell.context().configuration.identifier /
          kWindowStateFileName;
  std::lock_guard lock(mapLock_);
  states_ = loadWindowStateFile(file_);
}

void WindowStatePlugin::onWindowCreated(shell::AppWindow& window) {
  std::optional<SavedWindowState> saved;
  {
    std::lock_guard lock(mapLock_);
    auto it = states_.find(window.label());
    // The entry is copied out so that the lock is free again before any GTK call, since the signal
    // handlers take mapLock_ too. An entry that is still all defaults is treated like a missing
    // one.
    if (it != states_.end() && !it->second.isDefault()) saved = it->second;
  }
  if (saved) {
    restore(window, *saved);
  } else {
    GtkWindow* gtk = window.gtkWindow();
    SavedWindowState state;
    int width = 0, height = 0, x = 0, y = 0;
    gtk_window_get_default_size(gtk, &width, &height);
    gtk_window_get_position(gtk, &x, &y);
    int scale = scaleOf(gtk);
    // Without a positive default size the stored size stays at its initial value, and restore
    // skips sizes of zero.
    if (width > 0 && height > 0) {
      state.width = uint32_t(width * scale);
      state.height = uint32_t(height * scale);
    }
    state.x = state.prev_x = x * scale;
    state.y = state.prev_y = y * scale;
    state.maximized = gtk_window_is_maximized(gtk);
    state.visible = true;
    state.decorated = gtk_window_get_decorated(gtk);
    state.fullscreen = (gdkState(gtk) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    {
      std::lock_guard lock(mapLock_);
      states_[window.label()] = state;
    }
    gtk_widget_show(GTK_WIDGET(gtk));
    gtk_window_present(gtk);
  }
  // Handlers are connected only after the first placement, so this restore does not feed its own
  // moves back into the map.
  track(window);
}

void WindowStatePlugin::restore(shell::AppWindow& window, const SavedWindowState& s) {
  std::lock_guard restoring(restoreLock_);
  GtkWindow* gtk = window.gtkWindow();
  int scale = scaleOf(gtk);
  gtk_window_set_decorated(gtk, s.decorated);
  // If the saved place fails the check against the monitors connected now, the move is skipped,
  // but size and flags still apply.
  if (intersectsAnyMonitor(s, connectedMonitors(gtk))) {
    // For a maximized window x and y may hold the maximized place, so the place before it is used,
    // giving the window a normal position to return to.
    int x = s.maximized ? s.prev_x : s.x, y = s.maximized ? s.prev_y : s.y;
    gtk_window_move(gtk, x / scale, y / scale);
  }
  if (s.width > 0 && s.height > 0) {
    // The default size counts only for a window not shown before, and the resize covers one that
    // already was. Both come before maximizing so that they set the normal size.
    gtk_window_set_default_size(gtk, int(s.width) / scale, int(s.height) / scale);
    gtk_window_resize(gtk, int(s.width) / scale, int(s.height) / scale);
  }
  if (s.maximized) gtk_window_maximize(gtk);
  if (s.fullscreen) {
    gtk_window_fullscreen(gtk);
  } else {
    gtk_window_unfullscreen(gtk);
  }
  if (s.visible) {
    gtk_widget_show(GTK_WIDGET(gtk));
    gtk_window_present(gtk);
  }
}

namespace {

struct TrackBinding {
  WindowStatePlugin* plugin;
  shell::AppWindow* window;
};

}  // namespace

gboolean WindowStatePlugin::onConfigure(GtkWindow* gtk, GdkEventConfigure*, gpointer data) {
  auto* b = static_cast<TrackBinding*>(data);
  WindowStatePlugin& self = *b->plugin;
  std::unique_lock restoring(self.restoreLock_, std::try_to_lock);
  // A restore is under way: its intermediate places and sizes must not overwrite the saved ones.
  // FALSE lets other handlers still see the event.
  if (!restoring.owns_lock()) return FALSE;
  GdkWindowState flags = gdkState(gtk);
  bool minimized = flags & GDK_WINDOW_STATE_ICONIFIED;
  bool maximized = flags & GDK_WINDOW_STATE_MAXIMIZED;
  int scale = scaleOf(gtk);
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(gtk, &x, &y);
  gtk_window_get_size(gtk, &width, &height);
  std::lock_guard lock(self.mapLock_);
  SavedWindowState& s = self.states_[b->window->label()];
  // Runs for maximized windows as well, which is what fills prev_x and prev_y: a window at 300,200
  // that maximizes to 0,0 leaves prev at 300,200 and x,y at 0,0. An event without a move must not
  // get here, or prev would be overwritten with the current place.
  if (!minimized && (x * scale != s.x || y * scale != s.y)) {
    s.prev_x = s.x;
    s.prev_y = s.y;
    s.x = x * scale;
    s.y = y * scale;
  }
  // The size is kept from before maximizing, so a later restore can bring back the normal size.
  if (!minimized && !maximized && width > 0 && height > 0) {
    s.width = uint32_t(width * scale);
    s.height = uint32_t(height * scale);
  }
  return FALSE;
}

gboolean WindowStatePlugin::onCloseRequest(GtkWidget*, GdkEvent*, gpointer data) {
  auto* b = static_cast<TrackBinding*>(data);
  // The state must be read now, while the window still exists; returning FALSE then lets the close
  // go ahead.
  b->plugin->refresh(*b->window);
  return FALSE;
}

void WindowStatePlugin::track(shell::AppWindow& window) {
  auto* binding = new TrackBinding{this, &window};
  // This connection owns the binding and frees it when its closure goes away. The delete-event
  // connection below only borrows it, so the configure handler must not be disconnected alone. The
  // AppWindow must outlive both handlers.
  g_signal_connect_data(
      window.gtkWindow(), "configure-event", G_CALLBACK(&WindowStatePlugin::onConfigure), binding,
      [](gpointer data, GClosure*) { delete static_cast<TrackBinding*>(data); }, GConnectFlags(0));
  g_signal_connect(window.gtkWindow(), "delete-event", G_CALLBACK(&WindowStatePlugin::onCloseRequest),
                   binding);
}

void WindowStatePlugin::refresh(shell::AppWindow& window) {
  GtkWindow* gtk = window.gtkWindow();
  GdkWindowState flags = gdkState(gtk);
  bool minimized = flags & GDK_WINDOW_STATE_ICONIFIED;
  bool maximized = flags & GDK_WINDOW_STATE_MAXIMIZED;
  int scale = scaleOf(gtk);
  std::lock_guard lock(mapLock_);
  // Creates the entry if the label has none yet. prev_x and prev_y are left as onConfigure set
  // them.
  SavedWindowState& s = states_[window.label()];
  s.maximized = maximized;
  s.fullscreen = flags & GDK_WINDOW_STATE_FULLSCREEN;
  s.decorated = gtk_window_get_decorated(gtk);
  s.visible = gtk_widget_get_visible(GTK_WIDGET(gtk));
  if (!maximized && !minimized) {
    int x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(gtk, &x, &y);
    gtk_window_get_size(gtk, &width, &height);
    s.x = x * scale;
    s.y = y * scale;
    if (width > 0 && height > 0) {
      s.width = uint32_t(width * scale);
      s.height = uint32_t(height * scale);
    }
  }
}

void WindowStatePlugin::onExit() {
  // refresh locks mapLock_ itself and the mutex is not recursive, so the lock for saving may be
  // taken only after this loop.
  for (auto* window : shell_->openWindows()) refresh(*window);
  std::lock_guard lock(mapLock_);
  saveWindowStateFile(file_, states_);  // a failure to write is ignored
}

}  // namespace velmo::plugins
