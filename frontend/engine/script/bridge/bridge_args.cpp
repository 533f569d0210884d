/*
 * Checks and decodes the arguments a script passes to a bridged member, and turns geometry results
 * back into nested lists. Building an Args runs the shape checks named by its kinds string; the
 * member's body then decodes each argument again through the typed accessors. Shape errors go
 * through fail, which throws a ScriptError, while unusable numbers become NaN instead.
 */
#include "script/bridge/bridge_args.h"

#include <cmath>
#include <limits>

#include "script/script_error.h"

namespace velmo::bridge {

namespace {

double coerceNumber(const Json& value) {
  switch (value.type()) {
    case Json::Type::Number:
      return value.asNumber();
    case Json::Type::Null:
      return 0;
    case Json::Type::Boolean:
      return value.asBool() ? 1 : 0;
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace

Args::Args(std::string_view member, ScriptHostArgs args, std::string_view kinds)
    : member_(member), args_(args) {
  // Letters beyond the supplied arguments are skipped, so trailing parameters may be omitted: "Pn"
  // called with one list checks just that list. The decoded values are discarded.
  for (std::size_t i = 0; i < kinds.size() && i < args.size(); ++i) {
    switch (kinds[i]) {
      case 'p':
        point(i);
        break;
      case 'r':
        rect(i);
        break;
      case 's':
        size(i);
        break;
      case 'P':
        path(i);
        break;
      case 't':
        text(i);
        break;
      default:
        break;
    }
  }
}

const Json& Args::json(std::size_t i) const { return has(i) ? args_[i].json : jsonNull(); }

void Args::fail(std::size_t i, const char* expected) const {
  throw ScriptError(std::string(member_) + ": argument " + std::to_string(i + 1) + " must be " + expected);
}

double Args::number(std::size_t i) const {
  // A missing argument is NaN, but an explicit null is 0 through coerceNumber.
  if (!has(i)) return std::numeric_limits<double>::quiet_NaN();
  return coerceNumber(args_[i].json);
}

bool Args::flag(std::size_t i, bool fallback) const {
  if (!has(i)) return fallback;
  // An argument carrying a bridged object is true whatever its json holds, so this test comes
  // first.
  if (args_[i].object) return true;
  const Json& v = args_[i].json;
  switch (v.type()) {
    case Json::Type::Null:
      return false;
    case Json::Type::Boolean:
      return v.asBool();
    case Json::Type::Number:
      return v.asNumber() != 0 && !std::isnan(v.asNumber());
    case Json::Type::String:
      return !v.asString().empty();
    default:
      return true;
  }
}

std::string Args::text(std::size_t i) const {
  if (!json(i).isString()) fail(i, "a string");
  return json(i).asString();
}

Point Args::pointFrom(const Json& value, std::size_t i) const {
  // Entries past the second are ignored: [1 2 3] gives (1, 2), and ["a" 2] gives (NaN, 2). The
  // index i serves the message alone, so a bad point inside a path is reported against the whole
  // argument.
  if (!value.isArray() || value.size() < 2) fail(i, "a point [x y]");
  return {coerceNumber(value.at(0)), coerceNumber(value.at(1))};
}

Point Args::point(std::size_t i) const { return pointFrom(json(i), i); }

Rect Args::rect(std::size_t i) const {
  const Json& v = json(i);
  if (!v.isArray() || v.size() < 2) fail(i, "a pair of points");
  // The points keep the order the script gave, without normalizing; segment relies on this for its
  // start and end.
  return {pointFrom(v.at(0), i), pointFrom(v.at(1), i)};
}

Segment Args::segment(std::size_t i) const {
  Rect r = rect(i);
  return {r.p1, r.p2};
}

Size Args::size(std::size_t i) const {
  const Json& v = json(i);
  if (!v.isArray() || v.size() < 2) fail(i, "a size [width height]");
  return {coerceNumber(v.at(0)), coerceNumber(v.at(1))};
}

Path Args::path(std::size_t i) const {
  const Json& v = json(i);
  if (!v.isArray()) fail(i, "a list of points");
  Path out;
  out.reserve(v.size());
  for (const Json& item : v.asArray()) out.push_back(pointFrom(item, i));
  return out;
}

Json toJson(const Point& p) { return Json::array({p.x, p.y}); }

Json toJson(const Rect& r) { return Json::array({toJson(r.p1), toJson(r.p2)}); }

Json toJson(const Path& path) {
  JsonArray items;
  items.reserve(path.size());
  for (const Point& p : path) items.push_back(toJson(p));
  return Json(std::move(items));
}

Json toJson(const std::optional<Point>& p) { return p ? toJson(*p) : Json(); }

}  // namespace velmo::bridge
