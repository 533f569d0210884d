/*
 * Keeps each palette as a vector of pairs in definition order plus a map from name to vector
 * position; entries are added or overwritten but not removed, so stored positions stay valid.
 */
#include "model/colors/palette.h"

namespace velmo {

Palette::Palette(std::span<const ColorEntry> entries) {
  for (const ColorEntry& entry : entries) set(entry.name, entry.value);
}

// The pointer aims into entries_, so a later set that adds a name may reallocate the vector and
// leave it dangling.
const std::string* Palette::find(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void Palette::set(std::string_view name, std::string_view value) {
  const auto it = index_.find(name);
  if (it != index_.end()) {
    entries_[it->second].second = std::string(value);
    return;
  }
  // The size before the append is the new entry's position, so this line must come first.
  index_.emplace(std::string(name), entries_.size());
  entries_.emplace_back(std::string(name), std::string(value));
}

const ThemePalettes& themePalettes() {
  static const ThemePalettes palettes{Palette(lightPaletteEntries()), Palette(darkPaletteEntries())};
  return palettes;
}

Palette basePalette() {
  Palette palette;
  const Palette& light = themePalettes().light;
  for (const char* name : {"transparent", "foreground", "background"}) {
    // find's result is dereferenced untested, so the light table must define all three names.
    palette.set(name, *light.find(name));
  }
  return palette;
}

std::string resolveColor(const Palette& palette, std::string_view color) {
  if (color.empty() || color.front() != '$') return std::string(color);
  const std::string* value = palette.find(color.substr(1));
  return value ? *value : std::string(UNKNOWN_COLOR);
}

}  // namespace velmo
