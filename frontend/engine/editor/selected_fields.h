#pragma once
// The named fields of each selected shape as JSON text, for a reader that re-reads them after
// every edit and compares the text to tell whether anything it shows changed (the inspector).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/selection_model.h"

namespace velmo {

class SelectedFieldsText {
 public:
  // In selection order, one record per shape: its id and type, each named field it has (as its
  // saved record writes it), and for a path shape whether its path is closed. When the same
  // shapes are selected, each at the version it had at the last reading, and the names are the
  // same, the text of that reading is handed back without writing it again: most edits change
  // none of the selected shapes' fields, and writing a thousand records costs milliseconds.
  const std::string& read(const SelectionModel& selection, const std::vector<std::string>& names);

 private:
  struct Seen {
    // Weak, so that the one object is never taken for another made where it was freed.
    std::weak_ptr<Shape> shape;
    std::uint64_t version = 0;
  };
  bool unchanged(const ShapeList& shapes, const std::vector<std::string>& names) const;

  bool read_ = false;
  std::vector<std::string> names_;
  std::vector<Seen> seen_;
  std::string text_;
};

}  // namespace velmo
