#pragma once
// The check the editor's actions apply to values given for shapes and pages: a record whose keys
// are all optional; a listed key must hold a value of its type, keys not listed pass unchecked.
// The tree's own keys ("id", "type", "parent", "children") cannot be set through values at all:
// identity and the tree change only through their own edits.
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmo {

class ShapeValuesSchema {
 public:
  // The error text of the first key (in the record's order) that fails, or nullopt.
  std::optional<std::string> check(const Json& values) const;
  // Throws std::invalid_argument with that text.
  void validate(const Json& values) const;
  // Whether key is checked (listed or refused).
  bool lists(std::string_view key) const;
};

const ShapeValuesSchema& shapeValuesSchema();

}  // namespace velmo
