#include "document/shapes/box_kinds.h"

namespace velmo {

const FieldTable& Rectangle::classFields() {
  static const FieldTable table("Rectangle", &Box::classFields(), {});
  return table;
}

Rectangle::Rectangle() : Box(classFields()) {
  setType("Rectangle");
  // A new rectangle wraps; a record without "wordWrap" reads the written default, false.
  setField(boxFields().wordWrap, true);
}

}  // namespace velmo
