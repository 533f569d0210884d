/*
 * Holds the single set of host services for the process, passes on finished pictures, and judges
 * image data and link addresses by their opening characters alone.
 */
#include "document/services/engine_services.h"

#include <cctype>
#include <string_view>

namespace velmo {

EngineServices& engineServices() {
  static EngineServices services;
  return services;
}

void imageLoaded(ImageHandle image) {
  // Copied first: the listener may replace itself.
  auto listener = engineServices().onImageLoaded;
  if (listener) listener(image);
}

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is lowered, so prefix must be given in lower case. The cast is needed because
    // tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isAcceptedImageData(const std::string& data) {
  for (std::string_view kind :
       {"data:image/png", "data:image/jpeg", "data:image/gif", "data:image/webp", "data:image/svg+xml"}) {
    if (!startsWithNoCase(data, kind)) continue;
    // The character after the kind decides: "data:image/pngx," fails on the x, and data that stops
    // right after the kind fails on the null character.
    const char next = data.size() > kind.size() ? data[kind.size()] : '\0';
    // The media type ends at its parameters or at the data.
    if (next == ';' || next == ',') return true;
  }
  return false;
}

bool isSafeLinkAddress(const std::string& link) {
  std::string_view text = link;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return startsWithNoCase(text, "http://") || startsWithNoCase(text, "https://") ||
         startsWithNoCase(text, "mailto:");
}

}  // namespace velmo
