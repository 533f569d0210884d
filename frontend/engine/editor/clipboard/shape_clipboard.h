#pragma once
// The editor's side of the system clipboard, without the platform: what a copy writes (shapes as
// the "<vzk>" text, or plain text) and what a read makes of the clipboard's items (new unattached
// shapes, an SVG or PNG picture, plain text). Clipboard text comes from any program, so a read
// refuses oversized text and anything that is not a list of finite shape records before it builds
// a single shape; the document is never touched here (paste inserts with pasteCopies, which also
// cuts mirror chains that would close a cycle).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/edit/copy_shapes.h"
#include "document/shapes/shape.h"

namespace velmo {

class ObjectStore;

// Larger clipboard text is refused whole rather than decoded.
inline constexpr std::size_t kMaxClipboardTextBytes = 32 * 1024 * 1024;

inline constexpr std::string_view kClipboardText = "text/plain";
inline constexpr std::string_view kClipboardPng = "image/png";
inline constexpr std::string_view kClipboardSvg = "image/svg+xml";

// One entry of a clipboard item: its type and its data (the text, or the picture's bytes).
struct ClipboardEntry {
  std::string type;
  std::string data;
};
using ClipboardItem = std::vector<ClipboardEntry>;

struct ClipboardWriteRequest {
  std::vector<Shape*> objs;
  std::string text;
};

struct ClipboardImage {
  std::string type;  // kClipboardPng or kClipboardSvg
  std::string data;
};

struct ClipboardReadResult {
  std::optional<std::vector<ObjPtr>> objs;
  std::optional<ClipboardImage> image;
  std::optional<std::string> text;
};

// The one entry a write puts on the clipboard: the shapes' text when there are shapes, else the
// text when it is not empty; nullopt leaves the clipboard as it is.
std::optional<ClipboardEntry> clipboardWriteEntry(const ClipboardWriteRequest& request);

// Base64 as other programs may write it: the standard or URL-safe alphabet; every other
// character, padding and line breaks included, is skipped and trailing bits that make no byte
// are dropped. Never fails.
std::string decodeLenientBase64(std::string_view text);

// Bytes as UTF-8 text: every byte of a broken sequence, and of an encoded surrogate, becomes
// U+FFFD.
std::string decodeUtf8Replacing(std::string_view bytes);

// The Base64 between the first "<vzk>" that has a "</vzk>" after it on the same line and the last
// "</vzk>" of that line; nullopt when no line has both.
std::optional<std::string_view> findShapePayload(std::string_view text);

// From the first "<svg" that has a "</svg>" after it on the same line to the end of that line's
// last "</svg>"; nullopt when no line has both (an SVG text over several lines is plain text).
std::optional<std::string_view> findSvgText(std::string_view text);

// What the clipboard's items hold, entry by entry in order (a later entry overwrites an earlier
// value of the same field; unknown types are ignored). Shapes are copies made with collect. Throws
// std::invalid_argument, saying why, for text over kMaxClipboardTextBytes, a payload that is not
// a list of shape records (a document or page among them) or that holds a non-finite number, and
// a type no one registered.
ClipboardReadResult readClipboardItems(ObjectStore& store, const std::vector<ClipboardItem>& items,
                                       const CollectReferenced& collect = nullptr);

}  // namespace velmo
