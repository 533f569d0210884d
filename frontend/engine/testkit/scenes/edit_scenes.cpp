/*
 * Builds object stores for editing scenes by writing a grid page to JSON, wrapping it in a
 * document and loading that text, so the objects pass through the document load steps. The frame
 * scene rearranges the JSON before loading.
 */
#include "testkit/scenes/edit_scenes.h"

#include "core/json.h"
#include "core/json_write.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "testkit/scenes/grid_page.h"

namespace velmo {
namespace {

std::unique_ptr<ObjectStore> storeOf(const std::string& text) {
  // The model is started before its type registry is handed to the store.
  startDocumentModel();
  auto store = std::make_unique<ObjectStore>(typeRegistry(), ObjectStoreHooks{}, documentLoadSteps());
  loadDocumentText(*store, text);
  return store;
}

std::string documentOf(Json page) {
  return writeJson(
      Json::object({{"id", "doc"}, {"type", "Doc"}, {"children", Json::array({std::move(page)})}}));
}

}  // namespace

std::string gridDocumentText(int count, const std::string& type, bool withText) {
  return documentOf(gridPage(count, type, withText)->toJSON({.recursive = true}));
}

std::unique_ptr<ObjectStore> gridDocument(int count, const std::string& type, bool withText) {
  return storeOf(gridDocumentText(count, type, withText));
}

std::unique_ptr<ObjectStore> frameDocument(int children, int total) {
  Json page = gridPage(total, "Rectangle", false)->toJSON({.recursive = true});
  // This refers into the page, so both halves are copied out before the page's children are
  // replaced below.
  JsonArray& shapes = page.asObject()["children"].asArray();
  // The count must lie between 0 and the number of shapes on the page, or the iterators leave the
  // array.
  JsonArray inside(shapes.begin(), shapes.begin() + children);
  JsonArray outside(shapes.begin() + children, shapes.end());
  // The parent id is stored in each record, so it has to follow the move into the frame.
  for (Json& child : inside) child.asObject().set("parent", "frame");
  JsonObject frame{
      {"id", "frame"}, {"type", "Frame"}, {"parent", "p"},  {"left", 0},
      {"top", 0},      {"width", 6000},   {"height", 1600}, {"children", Json(std::move(inside))}};
  // With 10 of 100 shapes inside, the page ends up with 91 children: the frame first, then the
  // other 90.
  outside.insert(outside.begin(), Json(std::move(frame)));
  page.asObject().set("children", Json(std::move(outside)));
  return storeOf(documentOf(std::move(page)));
}

}  // namespace velmo
