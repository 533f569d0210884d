#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/builtins/args.h"
#include "shell/builtins/builtin_commands.h"
#include "shell/images/image_resource.h"
#include "shell/shell.h"

namespace velmo::shell {

namespace {

// Bytes from the raw request body or from a JSON array of byte values.
Bytes bytesOf(const Invocation& in, const char* key) {
  if (in.body) return *in.body;
  const Json& value = requiredArg(in, key);
  if (!value.is_array()) throw CommandError(std::string("invalid argument `") + key + "`: expected bytes");
  Bytes bytes;
  bytes.reserve(value.size());
  for (const auto& b : value) {
    if (!b.is_number_unsigned() || b.get<uint64_t>() > 255) throw CommandError(std::string("invalid argument `") + key + "`: expected bytes");
    bytes.push_back(b.get<uint8_t>());
  }
  return bytes;
}

}  // namespace

void registerImageCommands(Shell& shell) {
  auto& commands = shell.commands();
  auto& resources = shell.resources();
  commands.add("image", "from_bytes", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 return resources.add(decodeImage(bytesOf(in, "bytes")));
               }));
  commands.add("image", "from_path", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 return resources.add(loadImage(stringArgOf(in, "path")));
               }));
  commands.add("image", "new", RunsOn::Worker, answering([&resources](Invocation& in) -> Json {
                 uint32_t width = uintArgOf(in, "width"), height = uintArgOf(in, "height");
                 Bytes rgba = bytesOf(in, "rgba");
                 if (rgba.size() != size_t(width) * height * 4) throw CommandError("image data does not match its size");
                 return resources.add(std::make_shared<ImageResource>(width, height, std::move(rgba)));
               }));
  commands.add("image", "size", RunsOn::MainThread, answering([&resources](Invocation& in) -> Json {
                 auto image = resources.get<ImageResource>(uintArgOf(in, "rid"));
                 if (!image) throw CommandError("resource not found");
                 return Json{{"width", image->width}, {"height", image->height}};
               }));
  commands.add("image", "rgba", RunsOn::Worker, [&resources](Invocation& in) {
    auto image = resources.get<ImageResource>(uintArgOf(in, "rid"));
    if (!image) throw CommandError("resource not found");
    in.responder.resolveBytes(image->rgba);
  });
}

}  // namespace velmo::shell
