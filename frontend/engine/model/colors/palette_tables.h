#pragma once
// The canvas palettes' rows in their defined order, generated at build time from the published
// colour scales (see frontend/engine/gen/palettes.json).
#include <span>
#include <string_view>

namespace velmo {

struct ColorEntry {
  std::string_view name;
  std::string_view value;
};

std::span<const ColorEntry> lightPaletteEntries();
std::span<const ColorEntry> darkPaletteEntries();

}  // namespace velmo
