/*
 * Builds a GTK window holding one WebKit web view from a window record, and later loads its start
 * page, sets its icon and remembers mouse presses. The constructor applies the record's settings,
 * shows the web view but leaves the window itself hidden, so the caller must show it. The page is
 * not loaded until loadStartPage is called with the application's origin.
 */
#include "shell/app_window.h"

#include "shell/ownership.h"

namespace velmo::shell {

namespace {

// The page draws its own title bar: an empty title-bar widget keeps client-side resize borders
// while giving the page the whole window.
void useEmptyTitleBar(GtkWindow* window) {
  GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_set_size_request(bar, -1, 0);
  // Removes the minimum height and padding a theme may give the box, which would otherwise leave a
  // visible strip. The style context keeps its own reference to the provider, so dropping ours is
  // fine.
  auto css = adoptRef(gtk_css_provider_new());
  gtk_css_provider_load_from_data(css.get(), "box { min-height: 0; padding: 0; margin: 0; border: none; }",
                                  -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(bar), GTK_STYLE_PROVIDER(css.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_widget_show(bar);
  // GTK wants a custom title bar set before the window is realized, so this belongs in
  // construction. The window takes over the bar.
  gtk_window_set_titlebar(window, bar);
}

}  // namespace

AppWindow::AppWindow(const config::WindowConfig& config, WebKitWebContext* context,
                     WebKitUserContentManager* content, bool automation)
    : config_(config) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, static_cast<int>(config.width), static_cast<int>(config.height));
  gtk_window_set_resizable(window_, config.resizable);
  gtk_window_set_decorated(window_, config.decorations);
  gtk_window_set_deletable(window_, config.closable);
  gtk_window_set_keep_above(window_, config.alwaysOnTop);
  gtk_window_set_skip_taskbar_hint(window_, config.skipTaskbar);
  gtk_window_set_accept_focus(window_, config.focusable);
  if (config.titleBarStyle != config::TitleBarStyle::Visible) useEmptyTitleBar(window_);

  if (config.maxWidth || config.maxHeight) {
    GdkGeometry hints{};
    // The hint covers both sides at once, so an unset side gets G_MAXINT: a maxWidth of 1200 alone
    // limits the width and leaves the height free.
    hints.max_width = static_cast<int>(config.maxWidth.value_or(G_MAXINT));
    hints.max_height = static_cast<int>(config.maxHeight.value_or(G_MAXINT));
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MAX_SIZE);
  }
  // A place needs both coordinates; one alone is ignored.
  if (config.x && config.y)
    gtk_window_move(window_, static_cast<int>(*config.x), static_cast<int>(*config.y));
  if (config.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);

  // These three properties can be set only at construction, hence g_object_new with all of them
  // rather than setters afterwards.
  webView_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                          "user-content-manager", content, "is-controlled-by-automation",
                                          automation ? TRUE : FALSE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(webView_);
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  webkit_settings_set_enable_javascript(settings, TRUE);
  // The minimum is the page's: a size request on the web view keeps the client-side frame out of it.
  gtk_widget_set_size_request(GTK_WIDGET(webView_), static_cast<int>(config.minWidth.value_or(-1)),
                              static_cast<int>(config.minHeight.value_or(-1)));
  g_signal_connect(webView_, "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, gpointer self) -> gboolean {
                     // Double and triple clicks arrive as extra event types and are left out.
                     // Returning FALSE passes the press on to the page. The handler keeps a bare
                     // pointer to this object, which must outlive the web view.
                     if (event->type == GDK_BUTTON_PRESS) static_cast<AppWindow*>(self)->rememberPress(event);
                     return FALSE;
                   }),
                   this);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(webView_));
  gtk_widget_show(GTK_WIDGET(webView_));

  if (config.maximized) gtk_window_maximize(window_);
  if (config.fullscreen) gtk_window_fullscreen(window_);
}

void AppWindow::rememberPress(const GdkEventButton* event) {
  // Copied field by field because the event is valid only during the handler.
  lastPress_ = ButtonPress{event->button, event->x_root, event->y_root, event->time};
}

void AppWindow::loadStartPage(const std::string& origin) {
  std::string url = config_.url;
  // An address with "://" is loaded as it stands. Otherwise one leading slash is dropped before
  // joining, so "index.html" and "/index.html" both give the origin plus "/index.html", and an
  // empty address gives the origin plus "/".
  if (url.find("://") == std::string::npos)
    url = origin + "/" + (url.rfind('/', 0) == 0 ? url.substr(1) : url);
  webkit_web_view_load_uri(webView_, url.c_str());
}

void AppWindow::setIcon(int width, int height, const unsigned char* rgba) {
  // Expects tightly packed RGBA, 8 bits a channel: a 32x32 icon takes 4096 bytes. The pixbuf does
  // not copy the pixels, so `rgba` must stay valid as long as the icon is in use.
  auto pixbuf = adoptRef(gdk_pixbuf_new_from_data(rgba, GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4,
                                                  nullptr, nullptr));
  gtk_window_set_icon(window_, pixbuf.get());
}

}  // namespace velmo::shell
