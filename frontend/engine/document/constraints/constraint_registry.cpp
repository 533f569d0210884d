/*
 * Maps constraint ids to their functions and schemas, and builds default records from those
 * schemas. define must run before an id is looked up, and useConstraintRegistry connects the
 * constraint lookup to the shared instance.
 */
#include "document/constraints/constraint_registry.h"

#include <stdexcept>

#include "core/log.h"

namespace velmo {

void ConstraintRegistry::define(const std::string& id, ConstraintFn fn, ConstraintSchema schema) {
  // Thrown before anything is stored, so a repeated id leaves the first definition in place.
  if (entries_.count(id)) throw std::invalid_argument("A constraint of '" + id + "' already defined.");
  entries_.emplace(id, Entry{std::move(fn), std::move(schema)});
  ids_.push_back(id);
}

// Throws for an unknown id, whereas getSchema and create log it and return an empty result.
const ConstraintFn& ConstraintRegistry::get(const std::string& id) const {
  auto found = entries_.find(id);
  if (found == entries_.end()) throw std::out_of_range("Constraint not found of id '" + id + "'");
  return found->second.fn;
}

const ConstraintSchema* ConstraintRegistry::getSchema(const std::string& id) const {
  auto found = entries_.find(id);
  if (found == entries_.end()) {
    logError("Constraint schema not found of id '" + id + "'");
    return nullptr;
  }
  return &found->second.schema;
}

std::optional<Json> ConstraintRegistry::create(const std::string& id) const {
  auto found = entries_.find(id);
  if (found == entries_.end()) {
    logError("Unknown constraint id: " + id);
    return std::nullopt;
  }
  JsonObject record;
  record.set("id", Json(id));
  for (const ConstraintArgument& argument : found->second.schema)
    record.set(argument.name, argument.defaultValue);
  return Json(std::move(record));
}

void useConstraintRegistry() {
  // The explicit return type passes on get's reference; a deduced one would copy the function.
  setConstraintLookup(
      [](const std::string& id) -> const ConstraintFunction& { return constraintRegistry().get(id); });
}

ConstraintRegistry& ConstraintRegistry::getInstance() {
  static ConstraintRegistry registry;
  return registry;
}

}  // namespace velmo
