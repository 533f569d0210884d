#include "plugins/dialog/dialog_plugin.h"

#include <gtk/gtk.h>

#include "shell/builtins/args.h"
#include "shell/shell.h"

namespace velmo::plugins {

namespace {

using shell::Invocation;
using shell::Json;
using shell::Responder;

GtkWindow* parentOf(const Invocation& in) { return in.window ? in.window->gtkWindow() : nullptr; }

// Shows a modal message dialog with the buttons left to right, the last one the default;
// `answer` maps the response to the command's result.
void showMessage(Invocation& in, const std::vector<std::pair<std::string, int>>& buttons,
                 std::function<Json(int)> answer) {
  std::string message = shell::stringArgOf(in, "message");
  std::string title = shell::optionalString(in.args, "title");
  std::string kind = shell::optionalString(in.args, "kind", "info");
  GtkMessageType type = kind == "error" ? GTK_MESSAGE_ERROR : kind == "warning" ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO;
  GtkWidget* dialog = gtk_message_dialog_new(parentOf(in), GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", message.c_str());
  if (!title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  for (const auto& [label, response] : buttons) gtk_dialog_add_button(GTK_DIALOG(dialog), label.c_str(), response);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), buttons.back().second);
  struct Pending {
    Responder responder;
    std::function<Json(int)> answer;
  };
  auto* pending = new Pending{in.responder, std::move(answer)};
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
                     auto* p = static_cast<Pending*>(data);
                     p->responder.resolve(p->answer(response));
                     delete p;
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   pending);
  gtk_widget_show(dialog);
}

std::string label(const Invocation& in, const char* key, const char* fallback) {
  return shell::optionalString(in.args, key, fallback);
}

void addFilters(GtkFileChooser* chooser, const Json& options) {
  if (!options.contains("filters") || !options["filters"].is_array()) return;
  for (const auto& filter : options["filters"]) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, shell::optionalString(filter, "name").c_str());
    if (filter.contains("extensions") && filter["extensions"].is_array())
      for (const auto& ext : filter["extensions"])
        if (ext.is_string()) gtk_file_filter_add_pattern(f, ("*." + ext.get<std::string>()).c_str());
    gtk_file_chooser_add_filter(chooser, f);
  }
}

// The folder or file chooser: null when cancelled, a path, or a list of paths with `multiple`.
void showChooser(Invocation& in, bool save) {
  Json options = in.args.contains("options") && in.args["options"].is_object() ? in.args["options"] : Json::object();
  bool directory = options.value("directory", false);
  bool multiple = !save && options.value("multiple", false);
  GtkFileChooserAction action = save ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = shell::optionalString(options, "title");
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.empty() ? nullptr : title.c_str(), parentOf(in), action,
                                                  "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open",
                                                  GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, multiple);
  gtk_file_chooser_set_create_folders(chooser, TRUE);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  std::string defaultPath = shell::optionalString(options, "defaultPath");
  if (!defaultPath.empty()) {
    if (g_file_test(defaultPath.c_str(), G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser, defaultPath.c_str());
    else if (save) gtk_file_chooser_set_current_name(chooser, defaultPath.c_str());
    else gtk_file_chooser_set_filename(chooser, defaultPath.c_str());
  }
  if (!directory) addFilters(chooser, options);
  struct Pending {
    Responder responder;
    bool multiple;
  };
  auto* pending = new Pending{in.responder, multiple};
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
                     auto* p = static_cast<Pending*>(data);
                     Json result = nullptr;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d));
                       Json paths = Json::array();
                       for (GSList* it = files; it; it = it->next) {
                         paths.push_back(static_cast<char*>(it->data));
                         g_free(it->data);
                       }
                       g_slist_free(files);
                       if (!paths.empty()) result = p->multiple ? paths : paths[0];
                     }
                     p->responder.resolve(result);
                     delete p;
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   pending);
  gtk_widget_show(dialog);
}

}  // namespace

void DialogPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  auto& commands = shell.commands();
  using shell::RunsOn;
  commands.add("dialog", "confirm", RunsOn::MainThread, [](Invocation& in) {
    showMessage(in, {{label(in, "cancelButtonLabel", "Cancel"), GTK_RESPONSE_CANCEL}, {label(in, "okButtonLabel", "Ok"), GTK_RESPONSE_OK}},
                [](int response) { return Json(response == GTK_RESPONSE_OK); });
  });
  commands.add("dialog", "ask", RunsOn::MainThread, [](Invocation& in) {
    showMessage(in, {{label(in, "cancelButtonLabel", "No"), GTK_RESPONSE_NO}, {label(in, "okButtonLabel", "Yes"), GTK_RESPONSE_YES}},
                [](int response) { return Json(response == GTK_RESPONSE_YES); });
  });
  commands.add("dialog", "message", RunsOn::MainThread, [](Invocation& in) {
    std::string ok = label(in, "okButtonLabel", "Ok");
    showMessage(in, {{ok, GTK_RESPONSE_OK}}, [ok](int) { return Json(ok); });
  });
  commands.add("dialog", "open", RunsOn::MainThread, [](Invocation& in) { showChooser(in, false); });
  commands.add("dialog", "save", RunsOn::MainThread, [](Invocation& in) { showChooser(in, true); });
}

}  // namespace velmo::plugins
