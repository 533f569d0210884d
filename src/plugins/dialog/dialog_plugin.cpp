/*
 * Shows GTK message boxes and file choosers for the page and answers each command with what the
 * user picked. A command handler parses its request, builds the dialog, attaches a copy of the
 * responder to it and returns at once. The answer follows later, when the dialog's "response"
 * signal fires, and the dialog is destroyed after that. All handlers are registered for the main
 * thread, where GTK has to be used.
 */
#include "plugins/dialog/dialog_plugin.h"

#include <gtk/gtk.h>

#include "plugins/dialog/dialog_requests.h"
#include "shell/shell.h"

namespace velmo::plugins {

namespace {

using shell::Invocation;
using shell::Json;
using shell::Responder;

// Without a window the dialog simply has no parent to stay above.
GtkWindow* parentOf(const Invocation& in) { return in.window ? in.window->gtkWindow() : nullptr; }

// Shows a modal message dialog with the buttons left to right, the last one the default unless
// the request asks for the first; `answer` maps the response to the command's result.
void showMessage(Invocation& in, const MessageRequest& request,
                 const std::vector<std::pair<std::string, int>>& buttons, std::function<Json(int)> answer) {
  GtkMessageType type = request.kind == MessageKind::Error     ? GTK_MESSAGE_ERROR
                        : request.kind == MessageKind::Warning ? GTK_MESSAGE_WARNING
                                                               : GTK_MESSAGE_INFO;
  // The message is passed as an argument to "%s" rather than as the format itself, so a percent
  // sign in it is shown as typed.
  GtkWidget* dialog = gtk_message_dialog_new(parentOf(in), GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                             request.message.c_str());
  if (!request.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
  for (const auto& [label, response] : buttons)
    gtk_dialog_add_button(GTK_DIALOG(dialog), label.c_str(), response);
  // The list must not be empty, because front and back are read here. For {Cancel, Ok} the default
  // is Ok, or Cancel when defaultCancel is set; with a single button both are the same.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog),
                                  request.defaultCancel ? buttons.front().second : buttons.back().second);
  // Holds what the signal handler needs after this function has returned, when its locals are
  // gone.
  struct Pending {
    Responder responder;
    std::function<Json(int)> answer;
  };
  // A dialog destroyed without an answer drops its responder, which then answers "command dropped".
  shell::connectOwning(dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
                         auto* p = static_cast<Pending*>(data);
                         // Answer first, destroy second: destroying the dialog releases the
                         // Pending that p points to.
                         p->responder.resolve(p->answer(response));
                         gtk_widget_destroy(GTK_WIDGET(d));
                       }),
                       std::make_unique<Pending>(Pending{in.responder, std::move(answer)}));
  // Showing doesn't wait for the user, so the command is still unanswered when this function
  // returns.
  gtk_widget_show(dialog);
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& filter : filters) {
    GtkFileFilter* f = gtk_file_filter_new();  // the chooser takes the floating reference
    gtk_file_filter_set_name(f, filter.name.c_str());
    // An extension is given without its dot: "png" becomes the pattern "*.png".
    for (const auto& extension : filter.extensions)
      gtk_file_filter_add_pattern(f, ("*." + extension).c_str());
    gtk_file_chooser_add_filter(chooser, f);
  }
}

// The folder or file chooser: null when cancelled, a path, or a list of paths with `multiple`.
void showChooser(Invocation& in, const ChooserRequest& request) {
  const bool save = request.save;
  GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(request.title.empty() ? nullptr : request.title.c_str(),
                                                  parentOf(in), action, "_Cancel", GTK_RESPONSE_CANCEL,
                                                  save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  // Enter in the chooser (a typed location included) chooses, as the Open or Save button would.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  gtk_file_chooser_set_create_folders(chooser, TRUE);
  // GTK then asks before an existing file is chosen, so an accepted save path has already been
  // confirmed by the user.
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  const std::string& defaultPath = request.defaultPath;
  // Without a place to start, GTK opens in "Recent", where no folder can be chosen: a folder
  // chooser starts in the home folder instead.
  if (defaultPath.empty() && request.directory)
    gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
  if (!defaultPath.empty()) {
    if (g_file_test(defaultPath.c_str(), G_FILE_TEST_IS_DIR))
      gtk_file_chooser_set_current_folder(chooser, defaultPath.c_str());
    else if (save)
      gtk_file_chooser_set_current_name(chooser, defaultPath.c_str());
    else
      gtk_file_chooser_set_filename(chooser, defaultPath.c_str());
  }
  // Filters match file names, so they are left out when a folder is being chosen.
  if (!request.directory) addFilters(chooser, request.filters);
  struct Pending {
    Responder responder;
    bool multiple;
  };
  shell::connectOwning(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
        auto* p = static_cast<Pending*>(data);
        Json result = nullptr;
        // Any other response, such as Cancel or closing the window, leaves the result null.
        if (response == GTK_RESPONSE_ACCEPT) {
          // The names are read while the chooser still exists; the holder frees the list at the
          // end of this block.
          shell::GStringListHolder files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d)));
          Json paths = Json::array();
          for (GSList* it = files.get(); it; it = it->next) paths.push_back(static_cast<char*>(it->data));
          // With multiple set, even one chosen file is answered as a list, ["/a"]; without it the
          // answer is the bare string "/a". An accepted dialog with no file names stays null.
          if (!paths.empty()) result = p->multiple ? paths : paths[0];
        }
        p->responder.resolve(result);
        gtk_widget_destroy(GTK_WIDGET(d));
      }),
      std::make_unique<Pending>(Pending{in.responder, request.multiple}));
  gtk_widget_show(dialog);
}

}  // namespace

void DialogPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  auto& commands = shell.commands();
  using shell::RunsOn;
  commands.add("dialog", "confirm", RunsOn::MainThread, [](Invocation& in) {
    MessageRequest request = messageRequest(in, "Ok", "Cancel");
    // The cancel button comes first, so OK is at the right and is the default. Closing the window
    // sends a different response code than OK, which makes the answer false.
    showMessage(in, request, {{request.cancelLabel, GTK_RESPONSE_CANCEL}, {request.okLabel, GTK_RESPONSE_OK}},
                [](int response) { return Json(response == GTK_RESPONSE_OK); });
  });
  commands.add("dialog", "ask", RunsOn::MainThread, [](Invocation& in) {
    MessageRequest request = messageRequest(in, "Yes", "No");
    // The response codes differ from those of confirm, and the comparison below must use the same
    // code as the button that means yes.
    showMessage(in, request, {{request.cancelLabel, GTK_RESPONSE_NO}, {request.okLabel, GTK_RESPONSE_YES}},
                [](int response) { return Json(response == GTK_RESPONSE_YES); });
  });
  commands.add("dialog", "message", RunsOn::MainThread, [](Invocation& in) {
    MessageRequest request = messageRequest(in, "Ok", "Cancel");
    // The only button's label is the answer whatever the response, so closing the window gives the
    // same result as pressing it. The label is copied into the lambda because request is gone by
    // then.
    showMessage(in, request, {{request.okLabel, GTK_RESPONSE_OK}},
                [ok = request.okLabel](int) { return Json(ok); });
  });
  commands.add("dialog", "open", RunsOn::MainThread,
               [](Invocation& in) { showChooser(in, chooserRequest(in, false)); });
  // Open and save share the chooser and differ only in the flag passed to chooserRequest.
  commands.add("dialog", "save", RunsOn::MainThread,
               [](Invocation& in) { showChooser(in, chooserRequest(in, true)); });
}

}  // namespace velmo::plugins
