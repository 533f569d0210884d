// Macro edits of text styles: the shape's field and the matching marks or attributes of its rich
// text change together.
#include <functional>

#include "core/js_number.h"
#include "document/edit/macros.h"
#include "document/shapes/shape.h"

namespace velmo::macro {
namespace {

// Calls fn on every record of the node tree (iteratively: stored text may nest deeply).
void eachRecord(Json& root, const std::function<void(JsonObject&)>& fn) {
  // The order of visits is not the document order, so fn must not rely on it.
  std::vector<Json*> pending{&root};
  while (!pending.empty()) {
    Json* next = pending.back();
    pending.pop_back();
    if (next->isArray()) {
      for (Json& item : next->asArray()) pending.push_back(&item);
    } else if (next->isObject()) {
      // fn runs before pointers to the record's children are taken, so it may add or replace
      // entries of its own record without leaving a dangling pointer in pending.
      fn(next->asObject());
      for (auto& entry : next->asObject()) pending.push_back(&entry.second);
    }
  }
}

// A copy of the text whose "textStyle" marks carry attribute = value.
Json withMarkAttribute(const Json& text, const std::string& attribute, const Json& value) {
  // Edits a copy, so the stored text changes solely through the transaction.
  Json copy = text;
  eachRecord(copy, [&](JsonObject& record) {
    const Json* marks = record.find("marks");
    if (!marks || !marks->isArray()) return;
    for (Json& mark : record["marks"].asArray()) {
      if (!mark.isObject()) continue;
      const Json* type = mark.find("type");
      // Marks of other types are left alone and no textStyle mark is added, so text without one
      // stays as it is.
      if (!type || !type->isString() || type->asString() != "textStyle") continue;
      // A mark whose attrs are absent or not an object gets an empty object first, as set needs
      // one to write into.
      Json& attrs = mark.asObject()["attrs"];
      if (!attrs.isObject()) attrs = Json::object();
      attrs.asObject().set(attribute, value);
    }
  });
  return copy;
}

// Writes the shape's own field, then the same style into the marks of its text. The two values are
// separate because their forms can differ, as for font sizes. A shape without a text field has
// just its own field set.
bool setTextStyle(Transaction& tx, Shape& shape, const char* field, const Json& fieldValue,
                  const char* attribute, const Json& markValue) {
  bool changed = tx.assign(shape, field, fieldValue);
  if (const std::optional<Json> text = shape.getField("text"))
    changed = tx.assign(shape, "text", withMarkAttribute(*text, attribute, markValue)) || changed;
  return changed;
}

}  // namespace

bool setFontColor(Transaction& tx, Shape& shape, const std::string& color) {
  return setTextStyle(tx, shape, "fontColor", Json(color), "color", Json(color));
}

bool setFontFamily(Transaction& tx, Shape& shape, const std::string& family) {
  return setTextStyle(tx, shape, "fontFamily", Json(family), "fontFamily", Json(family));
}

bool setFontSize(Transaction& tx, Shape& shape, double size) {
  // The field keeps the number and the mark takes a CSS length: a size of 12.5 is stored as 12.5
  // and as "12.5px".
  return setTextStyle(tx, shape, "fontSize", Json(size), "fontSize", Json(jsNumberToString(size) + "px"));
}

bool setHorzAlign(Transaction& tx, Shape& shape, const std::string& align) {
  bool changed = false;
  if (const std::optional<Json> text = shape.getField("text")) {
    Json copy = *text;
    eachRecord(copy, [&](JsonObject& record) {
      Json* attrs = record.find("attrs");
      // Changes records that already carry textAlign and adds it to no others, so nodes without an
      // alignment do not gain one.
      if (!attrs || !attrs->isObject() || !attrs->asObject().contains("textAlign")) return;
      attrs->asObject().set("textAlign", Json(align));
    });
    changed = tx.assign(shape, "text", std::move(copy));
  }
  changed = tx.assign(shape, "horzAlign", Json(align)) || changed;
  return changed;
}

}  // namespace velmo::macro
