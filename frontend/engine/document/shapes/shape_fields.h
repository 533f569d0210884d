#pragma once
// The field ids of `Shape`'s table. Every shape class's table starts with these fields, so the
// ids hold in all of them.
#include "model/object/field_table.h"

namespace velmo {

struct ShapeFieldIds {
  FieldId name, description, proto, tags, enable, visible, movable, sizable, rotatable, containable,
      containableFilter, movableParentFilter, connectable, left, top, width, height, rotate, strokeColor,
      strokeWidth, strokePattern, fillColor, fillStyle, fontColor, fontFamily, fontSize, fontStyle,
      fontWeight, opacity, roughness, shadow, shadowColor, shadowOffset, link, reference, constraints,
      properties, scripts;
};

// Shape's own table (after Obj's): every shape field in declaration (and JSON key) order.
const FieldTable& shapeFieldTable();
const ShapeFieldIds& shapeFields();

}  // namespace velmo
