#pragma once
// The shape query language: alternatives separated by "|", each a conjunction of terms
// separated by "&": "@Type" tests the type, "#tag" a tag, any other term the name.
// "Box1|@Ellipse&#red" matches a shape named Box1, or an ellipse tagged red.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// One alternative: at most one condition of each kind (a later term of a kind replaces an
// earlier one).
struct QueryAlternative {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<std::string> type;
  bool operator==(const QueryAlternative&) const = default;
};

// An empty query matches every shape.
using ShapeQuery = std::vector<QueryAlternative>;

ShapeQuery parseQueryString(std::string_view text);

}  // namespace velmo
