#pragma once
// CSS colour text read into numbers, so that a writer of markup never copies colour text as given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0;
  double a = 1;  // 0..1
  bool operator==(const Rgba&) const = default;
};

// Reads hex (#rgb, #rgba, #rrggbb, #rrggbbaa), rgb()/rgba() and hsl()/hsla() (comma or space
// syntax, percentages, "/ alpha"), the named colours and "transparent", case-insensitively.
// Anything else (including "currentcolor", which has no meaning outside a document) is nullopt.
std::optional<Rgba> parseCssColor(std::string_view text);

// "#rrggbb" (alpha left out).
std::string hexRgb(const Rgba& color);

}  // namespace velmo
