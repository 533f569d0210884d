/*
 * Turns shapes into a marked text, and such a text back into shapes on a page. Copying puts the
 * base64 of the shapes' JSON between two markers. Pasting takes three steps, each fed by the one
 * before: readClipboardText unwraps and checks the records, copiesToPaste builds detached copies
 * from them, and pasteCopies adds those to a page through the transaction. The first two steps
 * throw on bad input, so the page is edited in the last step alone.
 */
#include "document/edit/clipboard_shapes.h"

#include <cmath>
#include <stdexcept>
#include <vector>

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

// Iterative, so a deeply nested record cannot exhaust the stack here.
bool allNumbersFinite(const Json& root) {
  std::vector<const Json*> pending{&root};
  while (!pending.empty()) {
    const Json* value = pending.back();
    pending.pop_back();
    if (value->isNumber()) {
      if (!std::isfinite(value->asNumber())) return false;
    } else if (value->isArray()) {
      for (const Json& item : value->asArray()) pending.push_back(&item);
    } else if (value->isObject()) {
      for (const auto& entry : value->asObject()) pending.push_back(&entry.second);
    }
  }
  return true;
}

}  // namespace

std::string shapesToClipboardText(const std::vector<Shape*>& shapes) {
  return std::string(kOpen) + encodeBase64(writeJson(shapesToClipboardJson(shapes))) + std::string(kClose);
}

JsonArray readClipboardText(std::string_view text) {
  text = trimmed(text);
  // The length test has to come first: the markers take 5 and 6 characters, so for a text under 11
  // the subtraction in the last test could wrap around or the two markers could overlap.
  if (text.size() < kOpen.size() + kClose.size() || text.substr(0, kOpen.size()) != kOpen ||
      text.substr(text.size() - kClose.size()) != kClose)
    throw std::invalid_argument("Cannot paste: the text holds no copied shapes");
  // Cuts out what lies between the markers: a trimmed text of 31 characters leaves 31 - 5 - 6 = 20
  // characters of base64.
  const auto decoded = decodeBase64(text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size()));
  if (!decoded) throw std::invalid_argument("Cannot paste: the copied shapes are not readable");
  return parseClipboardRecords(*decoded);
}

JsonArray parseClipboardRecords(std::string_view json) {
  Json records;
  try {
    // The parser's own error type is turned into std::invalid_argument, so callers handle one kind
    // of failure for unreadable text.
    records = parseJson(json);
  } catch (const JsonParseError&) {
    throw std::invalid_argument("Cannot paste: the copied shapes are not readable");
  }
  if (!records.isArray())
    throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  for (const Json& record : records.asArray()) {
    if (!record.isObject())
      throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  }
  if (!allNumbersFinite(records))
    throw std::invalid_argument("Cannot paste: the copied shapes hold a number out of range");
  return std::move(records.asArray());
}

std::vector<ObjPtr> copiesToPaste(ObjectStore& store, const JsonArray& records,
                                  const CollectReferenced& collect) {
  // An unknown type fails here with the instantiator's error, before any change.
  std::vector<ObjPtr> copies = instantiateCopies(store, records, collect);
  // instantiateCopies skips a record that yields no object, so a shorter result means something
  // was dropped; the whole paste is refused rather than done in part.
  if (copies.size() != records.size())
    throw std::invalid_argument("Cannot paste: copied shapes must be a list of shape records");
  for (const ObjPtr& top : copies) {
    // Looks through the whole tree, since a page or a non-shape may sit deep inside a permitted
    // group.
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
  // All copies join the page before the mirrors are checked, because a cycle can run through
  // several copies. The call stands left of || so that it runs even once changed is true.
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
