/*
 * Brings an older document record to the current form in place, before objects are made from it.
 * The steps build on each other: the type is settled first because later steps ask whether this is
 * a Doc, and the child list is made an array before it is walked. Loose shapes are then wrapped in
 * a page, and last the whole tree is walked to turn plain texts into rich text, which includes
 * shapes that were just wrapped.
 */
#include "document/file/migrate_document.h"

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "model/constants/constants.h"
#include "model/object/ids.h"
#include "text/text_utils.h"

namespace velmo {
namespace {

bool hasType(const Json& record, std::string_view type) {
  const Json& value = record.get("type");
  return value.isString() && value.asString() == type;
}

// JS's `!record.parent`: absent, null or an empty text (other values are refused by the reader
// later, and repair sets every parent from the tree anyway).
bool lacksParent(const JsonObject& record) {
  const Json* parent = record.find("parent");
  return !parent || parent->isNull() || (parent->isString() && parent->asString().empty()) ||
         (parent->isBool() && !parent->asBool());
}

// Step 5: the root's children, which are shapes, move into one new page.
void wrapChildrenInPage(JsonObject& root) {
  Json& children = root["children"];
  JsonObject page;
  page.set("id", newId());
  page.set("type", "Page");
  page.set("parent", root.get("id"));
  if (const Json* name = root.find("name")) page.set("name", *name);
  if (const Json* description = root.find("description")) page.set("description", *description);
  JsonArray moved;
  moved.reserve(children.size());
  for (Json& child : children.asArray()) {
    if (!child.isObject()) continue;  // makes no object either way
    // The parent is rewritten to the new page's id, since the child no longer hangs directly below
    // the root.
    child.asObject().set("parent", page.get("id"));
    moved.push_back(std::move(child));
  }
  page.set("children", Json(std::move(moved)));
  JsonArray pages;
  pages.push_back(Json(std::move(page)));
  // Replaces the old array only after its records have been moved out of it.
  children = Json(std::move(pages));
}

// A plain-string text as rich text; lines past the paragraph bound are joined by spaces.
Json textNodeOf(std::string text, const std::string& align) {
  std::size_t breaks = 0;
  for (char& c : text) {
    if (c != '\n') continue;
    // With a bound of 3, four lines a, b, c, d keep their first two breaks and the third becomes a
    // space, giving the paragraphs a, b and "c d".
    if (++breaks >= kMaxMigratedTextParagraphs) c = ' ';
  }
  if (breaks >= kMaxMigratedTextParagraphs) {
    logLine(LogLevel::Warning, "A text of " + std::to_string(breaks + 1) + " lines keeps its lines past " +
                                   std::to_string(kMaxMigratedTextParagraphs) + " in its last paragraph");
  }
  return textUtils::convertStringToTextNode(text, align);
}

// Step 6 over the whole tree, root first, children in order (explicit stack: input sets depth).
void convertPlainTexts(Json& root) {
  std::vector<Json*> stack{&root};
  while (!stack.empty()) {
    Json* record = stack.back();
    stack.pop_back();
    if (!record->isObject()) continue;
    JsonObject& fields = record->asObject();
    // Only string values are converted, so a text that is already rich stays untouched and
    // migrating twice does no harm here.
    if (Json* text = fields.find("text"); text && text->isString()) {
      const Json& align = fields.get("horzAlign");
      const std::string alignment =
          align.isString() && HorzAlign::table.contains(align.asString()) ? align.asString() : "left";
      *text = textNodeOf(std::move(text->asString()), alignment);
    }
    if (Json* children = fields.find("children"); children && children->isArray()) {
      JsonArray& items = children->asArray();
      // Pushed in reverse, because the stack hands out the last entry first. The stored pointers
      // stay valid, as no child array is resized during the walk.
      for (auto child = items.rbegin(); child != items.rend(); ++child) stack.push_back(&*child);
    }
  }
}

}  // namespace

// Returns the same record it was given; anything but an object comes back unchanged.
Json& migrateDocument(Json& record) {
  if (!record.isObject()) return record;
  JsonObject& root = record.asObject();
  // 1.
  if (hasType(record, "Diagram") || hasType(record, "Document")) root.set("type", "Doc");
  // 2.
  if (const Json* children = root.find("children"); !children || !children->isArray()) {
    root.set("children", Json::array());
  }
  // 3.
  const bool isDoc = hasType(record, "Doc");
  const Json defaultPageSize = isDoc ? root.get("pageSize") : Json();
  // 4.
  const Json& rootId = root.get("id");
  // The "children" entry exists since step 2, so this lookup adds no field to the root and rootId
  // stays a valid reference.
  for (Json& child : root["children"].asArray()) {
    if (!child.isObject()) continue;
    JsonObject& fields = child.asObject();
    if (hasType(child, "Page") && lacksParent(fields) && rootId.isString()) fields.set("parent", rootId);
    if (!fields.contains("size")) fields.set("size", defaultPageSize);
  }
  // 5.
  const JsonArray& children = root.get("children").asArray();
  // Only the first child decides: if it is a Page, nothing is wrapped. Wrapping replaces the
  // contents that the children reference sees, so it should not be relied on afterwards.
  if (isDoc && !children.empty() && !hasType(children.front(), "Page")) wrapChildrenInPage(root);
  // 6.
  convertPlainTexts(record);
  return record;
}

}  // namespace velmo
