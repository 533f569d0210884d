#include "document/file/document_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/file/migrate_document.h"
#include "document/file/repair_document.h"

namespace velmo {
namespace {

std::length_error tooDeep() {
  return std::length_error("Cannot save document: it is nested deeper than " +
                           std::to_string(documentJsonDepthLimit()) + " levels, which a file cannot hold");
}

// The JSON depth the tree's records alone take: a record and its "children" list per level.
std::size_t treeJsonDepth(const Obj& root) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Obj*, std::size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    const auto [object, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    for (const ObjPtr& child : object->children()) stack.emplace_back(child.get(), depth + 2);
  }
  return deepest;
}

}  // namespace

std::size_t documentJsonDepthLimit() { return JsonParseOptions{}.maxDepth; }

DocumentLoadSteps documentLoadSteps() {
  return {
      .migrate = [](Json& record) { migrateDocument(record); },
      .repair = [](Obj& root) { repairDocument(root); },
  };
}

void loadDocumentText(ObjectStore& store, std::string_view text) {
  store.fromJSON(parseJson(text, {.maxDepth = documentJsonDepthLimit()}));
}

std::string writeDocumentText(const Obj& root) {
  // Checked before the records are made: making them recurses once per level.
  if (treeJsonDepth(root) > documentJsonDepthLimit()) throw tooDeep();
  const Json record = root.toJSON({.recursive = true});
  try {
    return writeJson(record, {.maxDepth = documentJsonDepthLimit()});
  } catch (const std::length_error&) {
    throw tooDeep();  // a field value nested too deeply
  }
}

std::string saveDocumentText(const ObjectStore& store) {
  if (!store.root()) throw std::logic_error("Cannot save document: no document is loaded");
  return writeDocumentText(*store.root());
}

}  // namespace velmo
