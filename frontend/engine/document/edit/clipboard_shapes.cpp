#include "document/edit/clipboard_shapes.h"

#include <optional>
#include <stdexcept>

#include "core/base64.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/edit/copy_shapes.h"
#include "document/edit/macros.h"
#include "document/shapes/mirror.h"
#include "document/shapes/page.h"
#include "model/store/object_store.h"
#include "model/store/transaction.h"

namespace velmo {
namespace {

constexpr std::string_view kOpen = "<vzk>";
constexpr std::string_view kClose = "</vzk>";

std::string_view trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The value of JSON text, or nullopt when it is not JSON.
std::optional<Json> parsedJson(const std::string& text) {
  try {
    return parseJson(text);
  } catch (const JsonParseError&) {
    return std::nullopt;
  }
}

}  // namespace

std::string shapesToClipboardText(const std::vector<Shape*>& shapes) {
  return std::string(kOpen) + encodeBase64(writeJson(shapesToClipboardJson(shapes))) + std::string(kClose);
}

JsonArray readClipboardText(std::string_view text) {
  text = trimmed(text);
  if (text.size() < kOpen.size() + kClose.size() || text.substr(0, kOpen.size()) != kOpen ||
      text.substr(text.size() - kClose.size()) != kClose)
    throw std::invalid_argument("Cannot paste: the text holds no copied shapes");
  const auto decoded = decodeBase64(text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size()));
  std::optional<Json> records = decoded ? parsedJson(*decoded) : std::nullopt;
  if (!records) throw std::invalid_argument("Cannot paste: the copied shapes are not readable");
  if (!records->isArray())
    throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  for (const Json& record : records->asArray()) {
    if (!record.isObject())
      throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  }
  return std::move(records->asArray());
}

std::vector<ObjPtr> copiesToPaste(ObjectStore& store, const JsonArray& records) {
  // An unknown type fails here with the instantiator's error, before any change.
  std::vector<ObjPtr> copies = instantiateCopies(store, records, collectReferencedObjects);
  if (copies.size() != records.size())
    throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  for (const ObjPtr& top : copies) {
    for (const Obj* object : top->traverseSequence()) {
      const Shape* shape = asShape(object);
      if (!shape || shape->isPage())
        throw std::invalid_argument("Cannot paste: only shapes can be pasted, not \"" + object->type() +
                                    "\"");
    }
  }
  return copies;
}

bool pasteCopies(Transaction& tx, Page& page, const std::vector<ObjPtr>& copies) {
  bool changed = false;
  for (const ObjPtr& top : copies) changed = macro::addShape(tx, *asShape(top.get()), page) || changed;
  for (const ObjPtr& top : copies) {
    top->traverse([&](Obj& object, Obj*) {
      auto* mirror = dynamic_cast<Mirror*>(&object);
      if (!mirror) return;
      if (const Shape* subject = mirror->subject(); subject && !mirror->canMirror(*subject))
        changed = tx.assignRef(*mirror, "subject", nullptr) || changed;
    });
  }
  return changed;
}

}  // namespace velmo
