#pragma once
#include <string>
#include <vector>

namespace velmo {

// One SVG path command as a list: the letter followed by its numbers (["M", 10, 20]).
struct PathItem {
  std::string command;
  std::vector<double> values;
};
using PathItems = std::vector<PathItem>;

// SVG path text of the items, joined by single spaces. Fails with "Invalid path item: " and
// the item's JSON text when an item is shorter than its letter needs; unknown letters are skipped.
std::string toSvgPathData(const PathItems& items);

}  // namespace velmo
