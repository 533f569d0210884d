#pragma once
// A decoded image held for the page (clipboard writes take it by resource id): RGBA, 8 bits.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/invocation.h"
#include "shell/resources/resource_table.h"

namespace velmo::shell {

struct ImageResource : Resource {
  ImageResource(uint32_t w, uint32_t h, Bytes pixels) : width(w), height(h), rgba(std::move(pixels)) {}
  uint32_t width;
  uint32_t height;
  Bytes rgba;  // width * height * 4, straight alpha
};

// Decodes PNG, JPEG, WebP (when the pixbuf loaders have it) and the other formats gdk-pixbuf
// reads; throws CommandError for anything it cannot decode.
std::shared_ptr<ImageResource> decodeImage(const Bytes& encoded);
std::shared_ptr<ImageResource> loadImage(const std::string& path);

}  // namespace velmo::shell
