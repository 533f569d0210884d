/*
 * Turns what GTK read from the clipboard into one answer to the page: a rejection when there is
 * nothing or too much, otherwise a copy of the contents.
 */
#include "plugins/clipboard/clipboard_reading.h"

#include <cstring>

namespace velmo::plugins {

void answerClipboardText(shell::Responder& responder, const char* text) {
  if (!text) return responder.reject(kClipboardEmptyText);
  const size_t size = std::strlen(text);
  if (size > kMaxClipboardReadBytes) return responder.reject("The clipboard text is larger than 32 MB");
  responder.resolve(std::string(text, size));
}

void answerClipboardPicture(shell::Responder& responder, const uint8_t* data, long length) {
  if (!data || length < 0) return responder.reject(kClipboardEmptyText);
  // The negative check has to come first, since -1 cast to unsigned would look like a huge size.
  // Exactly 33,554,432 bytes still pass.
  if (static_cast<unsigned long>(length) > kMaxClipboardReadBytes)
    return responder.reject("The clipboard picture is larger than 32 MB");
  responder.resolveBytes(shell::Bytes(data, data + length));
}

}  // namespace velmo::plugins
