/*
 * Sets up the document root's field table, adding a version that defaults to 1.
 */
#include "document/shapes/doc.h"

namespace velmo {

const FieldTable& Doc::classFields() {
  static const FieldTable table("Doc", &Obj::classFields(), {velmo::field("version", FieldKind::Number, 1)});
  return table;
}

Doc::Doc() : Obj(classFields()) { setType("Doc"); }

}  // namespace velmo
