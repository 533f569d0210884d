/*
 * Creates images from encoded bytes, a file or raw pixels and hands the page a resource id, with
 * which it later asks for the size or pixels. Decoding and bulk data go to a worker, while the
 * size query stays on the main thread. The shared resource table is thus used from both, and must
 * outlive the handlers.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/builtins/args.h"
#include "shell/builtins/builtin_commands.h"
#include "shell/builtins/requests.h"
#include "shell/images/image_resource.h"
#include "shell/shell.h"

namespace velmo::shell {

void registerImageCommands(Shell& shell) {
  auto& commands = shell.commands();
  auto& resources = shell.resources();
  commands.add("image", "from_bytes", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 return resources.add(decodeImage(bytesArgument(in, "bytes")));
               }));
  commands.add("image", "from_path", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 return resources.add(loadImage(imagePathRequest(in).path));
               }));
  commands.add("image", "new", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 // The request has already been checked for four bytes a pixel, so the buffer can
                 // be moved in as it is.
                 NewImageRequest request = newImageRequest(in);
                 return resources.add(
                     std::make_shared<ImageResource>(request.width, request.height, std::move(request.rgba)));
               }));
  commands.add("image", "size", RunsOn::MainThread, answering([&resources](Invocation& in) -> Json {
                 auto image = resources.get<ImageResource>(resourceRequest(in).rid);
                 if (!image) throw CommandError("resource not found");
                 return Json{{"width", image->width}, {"height", image->height}};
               }));
  // Registered without the answering wrapper because it answers through the responder itself, with
  // raw bytes in place of a JSON array of numbers.
  commands.add("image", "rgba", RunsOn::Worker, [&resources](Invocation& in) {
    auto image = resources.get<ImageResource>(resourceRequest(in).rid);
    if (!image) throw CommandError("resource not found");
    in.responder.resolveBytes(image->rgba);
  });
}

}  // namespace velmo::shell
