#pragma once
// The process-wide table of constraints: for each id, the function that applies it and the schema
// of its arguments, in the order of definition. A shape keeps each of its constraints as a record
// {"id": ..., then the arguments}; records are not checked against the schema when they run.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/json.h"
#include "document/edit/constraint_resolution.h"

namespace velmo {

// Applies one record to shape within the open transaction (canvas measures text); returns
// whether it changed anything. Throws when it cannot apply.
using ConstraintFn = ConstraintFunction;

// One argument: its type ("enum", "text", "number" or "boolean"), the allowed values of an enum,
// and its default.
struct ConstraintArgument {
  std::string name;
  std::string type;
  std::vector<std::string> values;
  Json defaultValue;
};
using ConstraintSchema = std::vector<ConstraintArgument>;

class ConstraintRegistry {
 public:
  // Throws std::invalid_argument when the id is defined already (the first definition stays).
  void define(const std::string& id, ConstraintFn fn, ConstraintSchema schema);
  // Throws std::out_of_range for an unknown id.
  const ConstraintFn& get(const std::string& id) const;
  // Null (logged) for an unknown id.
  const ConstraintSchema* getSchema(const std::string& id) const;
  const std::vector<std::string>& getIds() const { return ids_; }
  // {"id": id, then every argument with its default, in schema order}; nullopt (logged) for an
  // unknown id.
  std::optional<Json> create(const std::string& id) const;

  static ConstraintRegistry& getInstance();

 private:
  struct Entry {
    ConstraintFn fn;
    ConstraintSchema schema;
  };
  std::vector<std::string> ids_;
  std::unordered_map<std::string, Entry> entries_;
};

inline ConstraintRegistry& constraintRegistry() { return ConstraintRegistry::getInstance(); }

// Makes constraint resolution (macro::resolveShapeConstraints) find functions in constraintRegistry().
void useConstraintRegistry();

}  // namespace velmo
