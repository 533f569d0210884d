#pragma once
// The root of a document: its children are the pages.
#include "model/object/obj.h"

namespace velmo {

class Doc : public Obj {
 public:
  Doc();
  static const FieldTable& classFields();
  double version() const { return numberField(classFields().id("version")); }
};

}  // namespace velmo
