#pragma once
#include <string>

#include "core/json.h"

namespace velmo {

// What text layout reads from a shape: its base font, layout settings, inner rectangle, seed
// and rich text. Box shapes fill it from their own fields.
struct TextShape {
  std::string fontStyle = "normal";
  double fontWeight = 400;
  double fontSize = 16;
  std::string fontFamily = "Inter";
  std::string fontColor = "$foreground";
  double lineHeight = 1.2;      // a factor of the font size
  double paragraphSpacing = 0;  // in multiples of the font size
  bool wordWrap = true;
  std::string vertAlign = "middle";  // "top", "middle", "bottom"
  double innerLeft = 0;
  double innerTop = 0;
  double innerWidth = 0;
  double innerHeight = 0;
  double innerBottom = 0;
  double seed = 1;
  Json text;  // the "doc" node tree
};

}  // namespace velmo
