/*
 * Turns display-list records into one-line strings, so a test can compare a whole drawing with a
 * list of literals. recordTexts walks a canvas's records and recordText picks the format by the
 * type each variant holds, leaning on the point, path and box helpers. Colours and other styling
 * are not part of the text.
 */
#pragma once
// Display-list records as short texts ("polyline 80,8 100,0"), for tables of expected drawings.
#include <string>
#include <variant>

#include "core/js_number.h"
#include "document/shapes/shape.h"

namespace velmo::test {

inline std::string pointText(const Point& p) { return jsNumberToString(p.x) + "," + jsNumberToString(p.y); }

// Each point brings its own leading space, so the result joins straight onto a record name, and an
// empty path leaves the name alone.
inline std::string pathText(const Path& path) {
  std::string text;
  for (const Point& p : path) text += " " + pointText(p);
  return text;
}

// The last two numbers are width and height, not the far corner: a box from (100, 0) to (200, 50)
// reads " 100,0,100,50".
inline std::string boxText(double x, double y, double w, double h) {
  return " " + jsNumberToString(x) + "," + jsNumberToString(y) + "," + jsNumberToString(w) + "," +
         jsNumberToString(h);
}

// One record's type name and geometry; other records give their type name alone.
inline std::string recordText(const display::Record& record) {
  std::string name = display::typeName(record);
  if (const auto* r = std::get_if<display::Polyline>(&record)) return name + pathText(r->path);
  if (const auto* r = std::get_if<display::StrokePolygon>(&record)) return name + pathText(r->path);
  if (const auto* r = std::get_if<display::FillPolygon>(&record)) return name + pathText(r->path);
  if (const auto* r = std::get_if<display::StrokeCurve>(&record)) return name + pathText(r->path);
  if (const auto* r = std::get_if<display::FillCurve>(&record)) return name + pathText(r->path);
  if (const auto* r = std::get_if<display::StrokeEllipse>(&record))
    return name + boxText(r->x, r->y, r->w, r->h);
  if (const auto* r = std::get_if<display::FillEllipse>(&record))
    return name + boxText(r->x, r->y, r->w, r->h);
  if (const auto* r = std::get_if<display::StrokeRect>(&record))
    return name + boxText(r->x, r->y, r->w, r->h);
  if (const auto* r = std::get_if<display::Line>(&record)) {
    return name + pathText({{r->x1, r->y1}, {r->x2, r->y2}});
  }
  if (const auto* r = std::get_if<display::StrokeRoundRect>(&record))
    return name + boxText(r->x, r->y, r->w, r->h);
  if (const auto* r = std::get_if<display::FillText>(&record)) {
    return name + " " + pointText({r->x, r->y}) + " " + r->text;
  }
  // Kinds without a branch above compare equal whatever their geometry.
  return name;
}

// Keeps the records' order, so comparing the vectors also checks what is drawn first.
inline std::vector<std::string> recordTexts(const DisplayListCanvas& list) {
  std::vector<std::string> texts;
  for (const auto& record : list.records) texts.push_back(recordText(record));
  return texts;
}

}  // namespace velmo::test
