/*
 * Registers the "window" command set, through which a page inspects and steers the host's GTK
 * windows. A local helper wraps nearly every handler so that the target window is resolved first
 * and the handler's return value becomes the answer; a thrown CommandError becomes a refusal
 * instead. Every command is registered for the main thread, because GTK may only be used there.
 * GDK reports geometry in logical pixels, so sizes and positions are multiplied by a scale factor
 * before they leave as JSON. Handlers keep no state of their own: they read GTK, the window's
 * config or its last recorded button press.
 */
#include <gtk/gtk.h>

#include "shell/builtins/builtin_commands.h"
#include "shell/builtins/requests.h"
#include "shell/shell.h"

namespace velmo::shell {

namespace {

// The window named by `label`, or the caller's window when the page names none.
AppWindow& targetWindow(Shell& shell, const Invocation& in) {
  // An empty label selects the calling window, which is null for a call made without one; that
  // case and an unknown label end in the same error, so handlers can take a reference.
  std::string label = windowTarget(in).label;
  AppWindow* window = label.empty() ? in.window : shell.window(label);
  if (!window) throw CommandError("window not found");
  return *window;
}

// The GdkWindow exists only once the widget is realized. Before that the state is 0, so every flag
// tested on it, such as minimized or fullscreen, reads as false.
GdkWindowState stateOf(AppWindow& window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window.gtkWindow()));
  return gdk ? gdk_window_get_state(gdk) : GdkWindowState(0);
}

Json sizeJson(int width, int height) { return {{"width", width}, {"height", height}}; }
Json positionJson(int x, int y) { return {{"x", x}, {"y", y}}; }

// Asks the pointer device for its present state instead of trusting the recorded press, which may
// be over by now. GDK has masks for buttons 1 to 5 only, and the range check also keeps the shift
// below from going negative.
bool buttonStillDown(AppWindow& window, unsigned button) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window.gtkWindow()));
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window.gtkWindow())));
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!gdk || !pointer || button < 1 || button > 5) return false;
  GdkModifierType mask = GdkModifierType(0);
  gdk_window_get_device_position(gdk, pointer, nullptr, nullptr, &mask);
  // The button masks are consecutive bits: for button 3 the first mask shifted left by 2 is
  // GDK_BUTTON3_MASK.
  return (mask & (GDK_BUTTON1_MASK << (button - 1))) != 0;
}

// Scales a logical rectangle to physical pixels: 1920 × 1080 at x = 1920 with scale 2 becomes 3840
// × 2160 at x = 3840.
Json rectJson(const GdkRectangle& r, int scale) {
  return {{"position", positionJson(r.x * scale, r.y * scale)},
          {"size", sizeJson(r.width * scale, r.height * scale)}};
}

// Sizes and places in physical pixels, like the window's own.
Json monitorJson(GdkMonitor* monitor) {
  // GDK returns null when it has no such monitor, for example no primary one; the page then gets
  // JSON null rather than an error.
  if (!monitor) return nullptr;
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry, workArea;
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &workArea);
  // The model may be null, and a JSON string cannot be built from a null pointer, hence the
  // explicit null below.
  const char* model = gdk_monitor_get_model(monitor);
  Json bounds = rectJson(geometry, scale);
  return {{"name", model ? Json(model) : Json(nullptr)},
          {"size", bounds["size"]},
          {"position", bounds["position"]},
          {"workArea", rectJson(workArea, scale)},
          {"scaleFactor", scale}};
}

GdkDisplay* displayOf(AppWindow& window) { return gtk_widget_get_display(GTK_WIDGET(window.gtkWindow())); }

// Reads the default GtkSettings, which the whole process shares, so the answer is the same for
// each window.
bool prefersDark() {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark;
}

}  // namespace

// Call once per registry: a second call would register the same keys again, and
// CommandRegistry::add throws on a taken key. The handlers keep a reference to the shell, which
// must outlive them.
void registerWindowCommands(Shell& shell) {
  auto& commands = shell.commands();
  auto add = [&](const char* name, const std::function<Json(AppWindow&, Invocation&)>& fn) {
    // The handler owns a copy of fn, since the parameter is gone once this helper returns. The
    // target is looked up on each call, so a label is matched against the windows known at that
    // moment.
    commands.add("window", name, RunsOn::MainThread,
                 answering([&shell, fn](Invocation& in) { return fn(targetWindow(shell, in), in); }));
  };
  // Goes straight to destruction, without the request that close makes. The window reference must
  // not be used after this call; the answer travels through the invocation, not the window.
  add("destroy", [&shell](AppWindow& w, Invocation&) -> Json {
    shell.destroyWindow(w);
    return nullptr;
  });
  // Like the window's own close button: the page hears the request when it listens for it.
  add("close", [&shell](AppWindow& w, Invocation&) -> Json {
    shell.requestClose(w);
    return nullptr;
  });
  add("minimize", [](AppWindow& w, Invocation&) -> Json {
    gtk_window_iconify(w.gtkWindow());
    return nullptr;
  });
  add("toggle_maximize", [](AppWindow& w, Invocation&) -> Json {
    if (gtk_window_is_maximized(w.gtkWindow()))
      gtk_window_unmaximize(w.gtkWindow());
    else
      gtk_window_maximize(w.gtkWindow());
    return nullptr;
  });
  // Unlike toggle_maximize, this one respects the window's config: when the window is not both
  // resizable and maximizable it does nothing and still answers with success.
  add("internal_toggle_maximize", [](AppWindow& w, Invocation&) -> Json {
    if (!w.config().resizable || !w.config().maximizable) return nullptr;
    if (gtk_window_is_maximized(w.gtkWindow()))
      gtk_window_unmaximize(w.gtkWindow());
    else
      gtk_window_maximize(w.gtkWindow());
    return nullptr;
  });
  add("start_dragging", [](AppWindow& w, Invocation&) -> Json {
    const auto& press = w.lastButtonPress();
    // A press that has already been released would start a move nobody is holding.
    if (!press || !buttonStillDown(w, press->button))
      throw CommandError("no mouse button is pressed on the window");
    // GTK hands the move to the window system, which needs the button, root position and timestamp
    // of the press that began it. That is why the recorded press is used and not the current
    // pointer position.
    gtk_window_begin_move_drag(w.gtkWindow(), static_cast<int>(press->button), static_cast<int>(press->rootX),
                               static_cast<int>(press->rootY), press->time);
    return nullptr;
  });
  // The setting is process-wide, so the theme changes for every window. The window argument is not
  // used here, yet the wrapper still resolves it, and an unknown label is refused.
  add("set_theme", [](AppWindow&, Invocation& in) -> Json {
    // No value: follow the system again (its preference is light on this desktop).
    const bool dark = themeRequest(in).theme == "dark";
    // Setting the preference restyles every widget even when it does not change (tens of ms on
    // this thread at start-up, where the page asks for the theme it already has).
    if (dark != prefersDark())
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
    return nullptr;
  });
  add("theme", [](AppWindow&, Invocation&) -> Json { return prefersDark() ? "dark" : "light"; });
  add("title", [](AppWindow& w, Invocation&) -> Json {
    // A window without a title gives null, which is answered as an empty string.
    const char* title = gtk_window_get_title(w.gtkWindow());
    return title ? title : "";
  });
  add("is_maximized",
      [](AppWindow& w, Invocation&) -> Json { return bool(gtk_window_is_maximized(w.gtkWindow())); });
  add("is_minimized",
      [](AppWindow& w, Invocation&) -> Json { return (stateOf(w) & GDK_WINDOW_STATE_ICONIFIED) != 0; });
  add("is_fullscreen",
      [](AppWindow& w, Invocation&) -> Json { return (stateOf(w) & GDK_WINDOW_STATE_FULLSCREEN) != 0; });
  add("is_focused",
      [](AppWindow& w, Invocation&) -> Json { return bool(gtk_window_is_active(w.gtkWindow())); });
  add("is_decorated",
      [](AppWindow& w, Invocation&) -> Json { return bool(gtk_window_get_decorated(w.gtkWindow())); });
  add("is_resizable",
      [](AppWindow& w, Invocation&) -> Json { return bool(gtk_window_get_resizable(w.gtkWindow())); });
  // This is the widget's own visible flag, not whether the user can see the window: a minimized
  // one still answers true.
  add("is_visible", [](AppWindow& w, Invocation&) -> Json {
    return bool(gtk_widget_get_visible(GTK_WIDGET(w.gtkWindow())));
  });
  // This answer and those of is_minimizable and is_always_on_top come from the window's config,
  // not from GTK's live state.
  add("is_maximizable", [](AppWindow& w, Invocation&) -> Json { return w.config().maximizable; });
  add("is_minimizable", [](AppWindow& w, Invocation&) -> Json { return w.config().minimizable; });
  add("is_closable",
      [](AppWindow& w, Invocation&) -> Json { return bool(gtk_window_get_deletable(w.gtkWindow())); });
  add("is_enabled", [](AppWindow& w, Invocation&) -> Json {
    return bool(gtk_widget_get_sensitive(GTK_WIDGET(w.gtkWindow())));
  });
  add("is_always_on_top", [](AppWindow& w, Invocation&) -> Json { return w.config().alwaysOnTop; });
  add("scale_factor", [](AppWindow& w, Invocation&) -> Json {
    return gtk_widget_get_scale_factor(GTK_WIDGET(w.gtkWindow()));
  });
  // Measures the web view rather than the window, so only the page's area counts. An allocation of
  // 800 × 600 at scale 2 is reported as 1600 × 1200.
  add("inner_size", [](AppWindow& w, Invocation&) -> Json {
    GtkWidget* view = GTK_WIDGET(w.webView());
    int scale = gtk_widget_get_scale_factor(view);
    return sizeJson(gtk_widget_get_allocated_width(view) * scale,
                    gtk_widget_get_allocated_height(view) * scale);
  });
  add("outer_size", [](AppWindow& w, Invocation&) -> Json {
    int width = 0, height = 0;
    gtk_window_get_size(w.gtkWindow(), &width, &height);
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w.gtkWindow()));
    return sizeJson(width * scale, height * scale);
  });
  auto position = [](AppWindow& w, Invocation&) -> Json {
    int x = 0, y = 0;
    gtk_window_get_position(w.gtkWindow(), &x, &y);
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w.gtkWindow()));
    return positionJson(x * scale, y * scale);
  };
  add("outer_position", position);
  add("available_monitors", [](AppWindow& w, Invocation&) -> Json {
    Json monitors = Json::array();
    GdkDisplay* display = displayOf(w);
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
      monitors.push_back(monitorJson(gdk_display_get_monitor(display, i)));
    return monitors;
  });
  add("primary_monitor", [](AppWindow& w, Invocation&) -> Json {
    return monitorJson(gdk_display_get_primary_monitor(displayOf(w)));
  });
  // GDK finds the monitor from the realized GdkWindow; a window that has none yet is answered with
  // null.
  add("current_monitor", [](AppWindow& w, Invocation&) -> Json {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w.gtkWindow()));
    return gdk ? monitorJson(gdk_display_get_monitor_at_window(displayOf(w), gdk)) : Json(nullptr);
  });
  // Compares in physical pixels, so each monitor's rectangle is scaled before the test. The first
  // match wins, and a point outside all monitors gives null.
  add("monitor_from_point", [](AppWindow& w, Invocation& in) -> Json {
    const auto [px, py] = pointRequest(in);
    GdkDisplay* display = displayOf(w);
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
      GdkMonitor* monitor = gdk_display_get_monitor(display, i);
      int scale = gdk_monitor_get_scale_factor(monitor);
      GdkRectangle g;
      gdk_monitor_get_geometry(monitor, &g);
      // The right and bottom edges are exclusive, so neighbours do not both claim a border point:
      // with two 1920-wide monitors side by side at scale 1, x = 1920 fails the first and matches
      // the second.
      if (px >= g.x * scale && px < (g.x + g.width) * scale && py >= g.y * scale &&
          py < (g.y + g.height) * scale)
        return monitorJson(monitor);
    }
    return nullptr;
  });
  add("cursor_position", [](AppWindow& w, Invocation&) -> Json {
    GdkSeat* seat = gdk_display_get_default_seat(displayOf(w));
    // A seat may have no pointer, and a display no default seat; both end in the error below.
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) throw CommandError("no pointer device");
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(w.gtkWindow()));
    return positionJson(x * scale, y * scale);
  });
  // Registered without the helper because it has no target window: it works for a caller without
  // one and ignores any label.
  commands.add("window", "get_all_windows", RunsOn::MainThread, answering([&shell](Invocation&) -> Json {
                 Json labels = Json::array();
                 for (AppWindow* window : shell.openWindows()) labels.push_back(window->label());
                 return labels;
               }));
  add("inner_position", position);
}

}  // namespace velmo::shell
