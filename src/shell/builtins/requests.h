#pragma once
// What the shell's own commands take, decoded from their arguments before they act (through the
// ArgReader, so every command refuses a missing or mistyped argument with the same texts).
#include <cstdint>
#include <optional>
#include <string>

#include "shell/invocation.h"

namespace velmo::shell {

// window|…, webview|…: the window named by `label`, or the caller's own when it names none.
struct WindowTarget {
  std::string label;
};
WindowTarget windowTarget(const Invocation& in);

// window|set_theme: "dark", "light", or nothing (follow the system again).
struct ThemeRequest {
  std::optional<std::string> theme;
};
ThemeRequest themeRequest(const Invocation& in);

// window|monitor_from_point, in physical pixels.
struct PointRequest {
  double x = 0, y = 0;
};
PointRequest pointRequest(const Invocation& in);

// event|listen. An empty target label hears every window.
struct ListenRequest {
  std::string event;
  std::string targetLabel;
  uint32_t handler = 0;
};
ListenRequest listenRequest(const Invocation& in);

// event|unlisten.
struct UnlistenRequest {
  std::string event;
  uint32_t eventId = 0;
};
UnlistenRequest unlistenRequest(const Invocation& in);

// event|emit (to every window) and event|emit_to (`toTarget`: to the target's window only).
struct EmitRequest {
  std::string event;
  std::string targetLabel;
  Json payload;
};
EmitRequest emitRequest(const Invocation& in, bool toTarget);

// resources|close, image|size, image|rgba.
struct ResourceRequest {
  uint32_t rid = 0;
};
ResourceRequest resourceRequest(const Invocation& in);

// image|new: the pixels (body or `rgba` bytes) must fill width × height.
struct NewImageRequest {
  uint32_t width = 0, height = 0;
  Bytes rgba;
};
NewImageRequest newImageRequest(const Invocation& in);

// image|from_path: an absolute path the system can open whole (no NUL byte, within the path
// limits); a relative one would depend on the host's working folder.
struct ImagePathRequest {
  std::string path;
};
ImagePathRequest imagePathRequest(const Invocation& in);

// Bytes from the raw request body, or from the JSON array of byte values under key.
Bytes bytesArgument(const Invocation& in, const char* key);

}  // namespace velmo::shell
