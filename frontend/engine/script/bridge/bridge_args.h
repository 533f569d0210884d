#pragma once
// Decoding host arguments of bridged members and encoding their results. Scripts write points as
// [x y], rectangles and segments as [[x1 y1] [x2 y2]], sizes as [w h] and paths as point lists.
// Values come from documents, so every shape is checked: a wrong one fails with a message naming
// the member and the argument rather than reading out of bounds.

#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "model/geometry/types.h"
#include "script/script_bridge.h"

namespace velmo::bridge {

class Args {
 public:
  // `kinds` names each parameter so that arguments are checked left to right before any is used:
  // 'p' point, 'r' pair of points (rectangle or segment), 's' size, 'P' path, 'n' number,
  // 'b' flag, 't' text. Numbers and flags accept any value (as the host would coerce them).
  Args(std::string_view member, ScriptHostArgs args, std::string_view kinds);

  bool has(std::size_t i) const { return i < args_.size(); }
  const Json& json(std::size_t i) const;

  // Numbers follow the host's coercion of plain data: null and false are 0, true is 1, anything
  // else that is not a number is NaN.
  double number(std::size_t i) const;
  double number(std::size_t i, double fallback) const { return has(i) ? number(i) : fallback; }
  // Truthiness of the host value.
  bool flag(std::size_t i, bool fallback) const;
  std::string text(std::size_t i) const;

  Point point(std::size_t i) const;
  Rect rect(std::size_t i) const;
  Segment segment(std::size_t i) const;
  Size size(std::size_t i) const;
  Path path(std::size_t i) const;

  [[noreturn]] void fail(std::size_t i, const char* expected) const;

 private:
  Point pointFrom(const Json& value, std::size_t i) const;

  std::string_view member_;
  ScriptHostArgs args_;
};

Json toJson(const Point& p);
Json toJson(const Rect& r);
Json toJson(const Path& path);
Json toJson(const std::optional<Point>& p);

}  // namespace velmo::bridge
