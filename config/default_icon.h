#pragma once
#include <cstdint>
#include <span>

namespace velmo::config {

// The application icon at 32 by 32 pixels, RGBA.
struct DefaultIcon {
  int width;
  int height;
  std::span<const unsigned char> rgba;
};

const DefaultIcon& defaultWindowIcon();

}  // namespace velmo::config
