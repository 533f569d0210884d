/*
 * Turns the loose JSON arguments of the built-in commands into typed requests, so that handlers
 * work with checked values. Bad input throws a CommandError before a handler acts on it.
 */
#include "shell/builtins/requests.h"

#include <cstdint>

#include "shell/command_args.h"
#include "shell/paths/path_ops.h"

namespace velmo::shell {

namespace {

// {kind: "Window"|"Webview"|"WebviewWindow", label} narrows to one window; "Any" (or no target)
// means every window.
std::string targetLabel(const ArgReader& args) {
  ArgReader target = args.object("target");
  // "Any" wins even when a label is given along with it.
  if (target.string("kind", "") == "Any") return {};
  return target.string("label", "");
}

}  // namespace

// A missing label becomes empty, which the web view commands read as the caller's own window.
WindowTarget windowTarget(const Invocation& in) { return {ArgReader(in).string("label", "")}; }

ThemeRequest themeRequest(const Invocation& in) {
  ThemeRequest request{ArgReader(in).optionalString("value")};
  // An empty text reads as no choice, as the page's own wrapper sends it.
  if (request.theme && request.theme->empty()) request.theme.reset();
  if (request.theme && *request.theme != "dark" && *request.theme != "light")
    throw CommandError("unknown theme: " + *request.theme);
  return request;
}

PointRequest pointRequest(const Invocation& in) {
  ArgReader args(in);
  return {args.number("x"), args.number("y")};
}

ListenRequest listenRequest(const Invocation& in) {
  ArgReader args(in);
  return {args.string("event"), targetLabel(args), args.uint32("handler")};
}

UnlistenRequest unlistenRequest(const Invocation& in) {
  ArgReader args(in);
  return {args.string("event"), args.uint32("eventId")};
}

EmitRequest emitRequest(const Invocation& in, bool toTarget) {
  ArgReader args(in);
  return {args.string("event"), toTarget ? targetLabel(args) : std::string(), args.value("payload")};
}

ResourceRequest resourceRequest(const Invocation& in) { return {ArgReader(in).uint32("rid")}; }

Bytes bytesArgument(const Invocation& in, const char* key) {
  // A raw request body takes the place of the named argument, which is then not looked at.
  if (in.body) return *in.body;
  const Json& value = ArgReader(in).required(key);
  const auto invalid = [&] {
    return CommandError(std::string("invalid argument `") + key + "`: expected bytes");
  };
  if (!value.is_array()) throw invalid();
  Bytes bytes;
  bytes.reserve(value.size());
  for (const auto& b : value) {
    // The type is tested before the value is read: -1 and 1.5 are not unsigned and 256 is too
    // large, so nothing is cut down to fit a byte.
    if (!b.is_number_unsigned() || b.get<uint64_t>() > 255) throw invalid();
    bytes.push_back(b.get<uint8_t>());
  }
  return bytes;
}

NewImageRequest newImageRequest(const Invocation& in) {
  ArgReader args(in);
  NewImageRequest request{args.uint32("width"), args.uint32("height"), bytesArgument(in, "rgba")};
  // Four bytes a pixel, counted without wrapping (2^31 × 2^31 × 4 would wrap to 0 bytes).
  const size_t pixels = size_t(request.width) * request.height;  // below 2^64: both are 32-bit
  // The first test must come first, as it keeps the multiplication from wrapping. An image of 2 by
  // 3 needs exactly 24 bytes, and one with a zero side needs none.
  if (pixels > SIZE_MAX / 4 || request.rgba.size() != pixels * 4)
    throw CommandError("image data does not match its size");
  return request;
}

ImagePathRequest imagePathRequest(const Invocation& in) {
  ImagePathRequest request{ArgReader(in).string("path")};
  paths::requireUsablePath(request.path);
  // A relative path would depend on the process's current folder, so it is refused.
  if (!paths::isAbsolute(request.path)) throw CommandError("path must be absolute: " + request.path);
  return request;
}

}  // namespace velmo::shell
