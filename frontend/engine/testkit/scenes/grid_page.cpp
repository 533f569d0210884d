/*
 * Builds the benchmark page as one JSON tree and has the type registry turn it into live shapes,
 * and sets up a drawing surface whose text metrics come from the byte count alone.
 */
#include "testkit/scenes/grid_page.h"

#include "core/json.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"

namespace velmo {
namespace {

// 0.6 × 16 px per byte.
TextMetrics fixedMetrics(const std::string& text) {
  // Bytes are counted, not characters: "abc" measures 28.8, and a letter that takes two bytes in
  // UTF-8 counts twice.
  return {9.6 * static_cast<double>(text.size()), 13, 3, 16, 12, 2};
}

Json paragraph(const std::string& text) {
  return Json::object({{"type", "paragraph"},
                       {"attrs", Json::object({{"textAlign", "center"}})},
                       {"content", Json::array({Json::object({{"type", "text"}, {"text", text}})})}});
}

}  // namespace

FixedMetricsSurface::FixedMetricsSurface()
    : context({[](const std::string&, const std::string& text) { return fixedMetrics(text); },
               [](int) { return true; }}) {}

std::shared_ptr<Page> gridPage(int count, const std::string& type, bool withText) {
  startDocumentModel();
  JsonArray children;
  for (int i = 0; i < count; ++i) {
    std::string id = "s";
    id += std::to_string(i);
    // The remainder gives the column and the integer quotient the row: shape 53 lands at left 360,
    // top 80.
    JsonObject record{{"id", std::move(id)}, {"type", type}, {"left", (i % 50) * 120}, {"top", (i / 50) * 80},
                      {"width", 100},        {"height", 60}, {"wordWrap", true}};
    if (withText) {
      // The index in the second line makes the text differ from shape to shape.
      record.set("text", Json::object({{"type", "doc"},
                                       {"content", Json::array({paragraph("First line of text"),
                                                                paragraph("second line " + std::to_string(i)),
                                                                paragraph("and the third")})}}));
    }
    children.push_back(Json(std::move(record)));
  }
  // The cast is unchecked, so the record's type must stay one that creates a Page.
  return std::static_pointer_cast<Page>(typeRegistry().createFromJson(
      Json::object({{"id", "p"}, {"type", "Page"}, {"children", Json(std::move(children))}})));
}

}  // namespace velmo
