#include "plugins/clipboard/clipboard_plugin.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

#include "plugins/clipboard/clipboard_reading.h"
#include "plugins/plugin_requests.h"
#include "shell/images/image_resource.h"
#include "shell/ownership.h"
#include "shell/shell.h"

namespace velmo::plugins {

namespace {

using shell::Invocation;
using shell::Json;

GtkClipboard* systemClipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// The image resource the command names.
std::shared_ptr<shell::ImageResource> imageArg(shell::Shell& shell, const Invocation& in) {
  auto resource = shell.resources().get<shell::ImageResource>(clipboardImageRequest(in).rid);
  if (!resource) throw shell::CommandError("image resource not found");
  return resource;
}

}  // namespace

void ClipboardPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  auto& commands = shell.commands();
  using shell::RunsOn;
  commands.add(
      "clipboard-manager", "write_image", RunsOn::MainThread,
      shell::answering([&shell](Invocation& in) -> Json {
        auto image = imageArg(shell, in);
        // The pixbuf reads the resource's pixels; it keeps the resource alive while it lives.
        auto* keep = new std::shared_ptr<shell::ImageResource>(image);
        auto pixbuf = shell::adoptRef(gdk_pixbuf_new_from_data(
            image->rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image->width),
            static_cast<int>(image->height), static_cast<int>(image->width * 4),
            [](guchar*, gpointer data) { delete static_cast<std::shared_ptr<shell::ImageResource>*>(data); },
            keep));
        gtk_clipboard_set_image(systemClipboard(), pixbuf.get());
        gtk_clipboard_store(systemClipboard());
        return nullptr;
      }));
  commands.add("clipboard-manager", "write_text", RunsOn::MainThread,
               shell::answering([](Invocation& in) -> Json {
                 std::string text = clipboardTextRequest(in).text;
                 gtk_clipboard_set_text(systemClipboard(), text.c_str(), static_cast<int>(text.size()));
                 gtk_clipboard_store(systemClipboard());
                 return nullptr;
               }));
  // GTK calls back exactly once for each read; the callback takes the responder over, so it is freed
  // (and, if unanswered, answers "command dropped") on every path out of it.
  commands.add("clipboard-manager", "read_text", RunsOn::MainThread, [](Invocation& in) {
    auto responder = std::make_unique<shell::Responder>(in.responder);
    gtk_clipboard_request_text(
        systemClipboard(),
        +[](GtkClipboard*, const char* text, gpointer data) {
          std::unique_ptr<shell::Responder> r(static_cast<shell::Responder*>(data));
          answerClipboardText(*r, text);
        },
        responder.release());
  });
  // The picture as the PNG bytes its owner offers; the page reads its size before decoding it.
  // Only an owner that lists PNG among its targets is asked for it: some answer any target with
  // what they hold (a text asked for as a picture).
  commands.add("clipboard-manager", "read_image", RunsOn::MainThread, [](Invocation& in) {
    auto responder = std::make_unique<shell::Responder>(in.responder);
    gtk_clipboard_request_targets(
        systemClipboard(),
        +[](GtkClipboard* clipboard, GdkAtom* targets, gint count, gpointer data) {
          std::unique_ptr<shell::Responder> r(static_cast<shell::Responder*>(data));
          const GdkAtom png = gdk_atom_intern_static_string(kClipboardPictureType);
          if (!targets || std::find(targets, targets + count, png) == targets + count)
            return answerClipboardPicture(*r, nullptr, -1);
          gtk_clipboard_request_contents(
              clipboard, png,
              +[](GtkClipboard*, GtkSelectionData* selection, gpointer data) {
                std::unique_ptr<shell::Responder> r(static_cast<shell::Responder*>(data));
                answerClipboardPicture(*r, selection ? gtk_selection_data_get_data(selection) : nullptr,
                                       selection ? gtk_selection_data_get_length(selection) : -1);
              },
              r.release());
        },
        responder.release());
  });
}

}  // namespace velmo::plugins
