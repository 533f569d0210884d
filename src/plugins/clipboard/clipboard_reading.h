#pragma once
// What a read of the system clipboard answers the page. Any program can fill the clipboard, so its
// contents are outside input: anything larger than the cap is refused whole before it crosses to
// the page, and a picture crosses as the PNG bytes its owner offered (the page checks the
// picture's size from its header before decoding it; the host decodes nothing).
#include <cstddef>
#include <cstdint>

#include "shell/invocation.h"

namespace velmo::plugins {

inline constexpr size_t kMaxClipboardReadBytes = 32 * 1024 * 1024;
inline constexpr const char* kClipboardEmptyText =
    "The clipboard contents were not available in the requested format or the clipboard is empty.";
// Programs that copy pictures offer PNG beside their own encodings.
inline constexpr const char* kClipboardPictureType = "image/png";

// Answers the clipboard's text (null: there is none).
void answerClipboardText(shell::Responder& responder, const char* text);
// Answers the picture's bytes (null data or a negative length: there is none).
void answerClipboardPicture(shell::Responder& responder, const uint8_t* data, long length);

}  // namespace velmo::plugins
