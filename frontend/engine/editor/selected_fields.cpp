/*
 * Writes the chosen fields of the selected shapes as one JSON array and keeps the text until
 * something it was built from changes. read asks unchanged first, which compares the names, the
 * shapes in order and their versions with those of the last build.
 */
#include "editor/selected_fields.h"

#include <utility>

#include "core/json_write.h"
#include "document/shapes/path_shape.h"

namespace velmo {

bool SelectedFieldsText::unchanged(const ShapeList& shapes, const std::vector<std::string>& names) const {
  // Without read_, an empty selection with no names would match the initial state and return text
  // never written.
  if (!read_ || names != names_ || shapes.size() != seen_.size()) return false;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Seen& seen = seen_[i];
    const ShapePtr& shape = shapes[i];
    // The same object: an object made anew carries its id and may carry its version too.
    const bool same = !seen.shape.owner_before(shape) && !shape.owner_before(seen.shape);
    if (!same || shape->version() != seen.version) return false;
  }
  return true;
}

const std::string& SelectedFieldsText::read(const SelectionModel& selection,
                                            const std::vector<std::string>& names) {
  const ShapeList& shapes = selection.getShapes();
  if (unchanged(shapes, names)) return text_;
  JsonArray records;
  records.reserve(shapes.size());
  seen_.clear();
  seen_.reserve(shapes.size());
  for (const ShapePtr& shape : shapes) {
    seen_.push_back({shape, shape->version()});
    JsonObject record{{"id", Json(shape->id())}, {"type", Json(shape->type())}};
    const FieldTable& table = shape->fieldTable();
    for (const std::string& key : names) {
      const FieldSpec* spec = table.find(key);
      std::optional<Json> value = shape->getField(key);
      // A field the shape lacks is left out, so records of a mixed selection can have different
      // keys.
      if (!spec || !value) continue;
      // As the shape's record writes it, so both readings agree.
      record.set(key, spec->cutDecimals < 0 ? std::move(*value) : table.cutForWriting(*spec, *value));
    }
    // Added for path shapes even when names does not ask for it.
    if (const auto* path = dynamic_cast<const PathShape*>(shape.get())) {
      record.set("closedPath", Json(path->isClosed()));
    }
    records.push_back(Json(std::move(record)));
  }
  text_ = writeJson(Json(std::move(records)));
  names_ = names;
  read_ = true;
  // A reference to the kept text: the next rebuild overwrites it.
  return text_;
}

}  // namespace velmo
