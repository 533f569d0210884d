#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/colors/palette_tables.h"

namespace velmo {

// Token name (without "$") to CSS colour text, in the order the palette defines its names.
class Palette {
 public:
  Palette() = default;
  explicit Palette(std::span<const ColorEntry> entries);

  // The colour of a name, or null when the palette lacks it.
  const std::string* find(std::string_view name) const;
  void set(std::string_view name, std::string_view value);

  std::size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

struct ThemePalettes {
  Palette light;
  Palette dark;
};

// Built once, on first use, and never changed; canvases hold copies.
const ThemePalettes& themePalettes();

// What a canvas resolves through before its owner assigns a theme: the light base entries only.
Palette basePalette();

// What a colour that names no palette entry paints.
inline constexpr std::string_view UNKNOWN_COLOR = "#7f7f7f";

// A "$name" token becomes the palette's colour (or UNKNOWN_COLOR); any other text is returned as is.
std::string resolveColor(const Palette& palette, std::string_view color);

}  // namespace velmo
