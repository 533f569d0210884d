/*
 * Gives drawables a stable text form: the name functions map enum values to words, and describe
 * writes the shape, then one line per set with its pen instructions. Numbers are printed with
 * fixed decimals and then shortened, so equal values at that precision read the same.
 */
#include "graphics/rough/drawable.h"

#include <cmath>
#include <cstdio>

namespace velmo::rough {

const char* opName(OpType op) {
  switch (op) {
    case OpType::Move:
      return "move";
    case OpType::BCurveTo:
      return "bcurveTo";
    case OpType::LineTo:
      return "lineTo";
  }
  return "move";
}

const char* setTypeName(SetType type) {
  switch (type) {
    case SetType::Path:
      return "path";
    case SetType::FillPath:
      return "fillPath";
    case SetType::FillSketch:
      return "fillSketch";
  }
  return "path";
}

const char* shapeName(Shape shape) {
  static constexpr const char* names[] = {"line",  "rectangle", "ellipse", "linearPath",
                                          "curve", "polygon",   "arc",     "path"};
  // Indexed by the enum value, so the names must keep the order of Shape.
  return names[static_cast<int>(shape)];
}

std::string describe(const Drawable& drawable, int digits) {
  std::string text = shapeName(drawable.shape);
  char buffer[48];
  for (const auto& set : drawable.sets) {
    text += "\n";
    text += setTypeName(set.type);
    text += ":";
    for (const auto& op : set.ops) {
      text += op.op == OpType::Move ? " M" : op.op == OpType::LineTo ? " L" : " C";
      // size() limits the output to the numbers in use; a move leaves the last four array entries
      // out.
      for (int i = 0; i < op.size(); ++i) {
        double value = op.data[i];
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
        std::string number = buffer;
        // Only decimals are trimmed: 1.500 becomes 1.5 and 2.000 becomes 2, while 100 printed with
        // 0 digits keeps its zeros.
        if (number.find('.') != std::string::npos) {
          while (number.back() == '0') number.pop_back();
          if (number.back() == '.') number.pop_back();
        }
        // A tiny negative such as -0.0001 prints as -0.000 at 3 digits and is trimmed to "-0".
        if (number == "-0") number = "0";
        text += " " + number;
      }
    }
  }
  return text;
}

}  // namespace velmo::rough
