// SVG path text from documents and fonts: any text parses to segments (or none) without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/rough/svg_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto segments = velmo::rough::parseSvgPath(text);
  // Every path starts with a move: nothing may be drawn from an undefined current point.
  if (!segments.empty() && segments.front().kind != velmo::rough::PathSegment::Move) __builtin_trap();
  return 0;
}
