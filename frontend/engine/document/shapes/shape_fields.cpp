/*
 * Builds the table that gives the shape fields their kinds and default values, then looks up the
 * id of each field in it once, so that getters such as `left()` read by id and not by name.
 * `shapeFields()` calls `shapeFieldTable()`, which asks `Obj::classFields()` for its parent, so
 * the first read of a shape field sets up the chain in the right order. Both results are
 * function-local statics, shared by reference afterwards.
 */
#include "document/shapes/shape_fields.h"

#include "model/constants/constants.h"
#include "model/object/obj.h"

namespace velmo {

// A field added here can be read through `shapeFields()` only once it also has a member in
// `ShapeFieldIds` and a lookup at the same position in the list below.
const FieldTable& shapeFieldTable() {
  // Built on the first call, which keeps it clear of the initialization order between source
  // files; the parent table is fetched at that moment too. `link` is of kind Any with "" as its
  // default, so its readers must check for a string before using it as text. `reference` is given
  // no default here.
  static const FieldTable table("Shape", &Obj::classFields(),
                                {
                                    field("name", FieldKind::String, ""),
                                    field("description", FieldKind::String, ""),
                                    field("proto", FieldKind::Boolean, false),
                                    field("tags", FieldKind::ArrayString, Json::array()),
                                    field("enable", FieldKind::Boolean, true),
                                    field("visible", FieldKind::Boolean, true),
                                    field("movable", FieldKind::String, "free"),
                                    field("sizable", FieldKind::String, "free"),
                                    field("rotatable", FieldKind::Boolean, true),
                                    field("containable", FieldKind::Boolean, false),
                                    field("containableFilter", FieldKind::String, ""),
                                    field("movableParentFilter", FieldKind::String, ""),
                                    field("connectable", FieldKind::Boolean, true),
                                    field("left", FieldKind::Number, 0).cut(2),
                                    field("top", FieldKind::Number, 0).cut(2),
                                    field("width", FieldKind::Number, 0).cut(2),
                                    field("height", FieldKind::Number, 0).cut(2),
                                    field("rotate", FieldKind::Number, 0).cut(2),
                                    field("strokeColor", FieldKind::Color, "$foreground"),
                                    field("strokeWidth", FieldKind::Number, 1),
                                    field("strokePattern", FieldKind::ArrayNumber, Json::array()),
                                    field("fillColor", FieldKind::Color, "$background"),
                                    field("fillStyle", FieldKind::Enum, "solid").values(FillStyle::table),
                                    field("fontColor", FieldKind::Color, "$foreground"),
                                    field("fontFamily", FieldKind::String, "Inter"),
                                    field("fontSize", FieldKind::Number, SHAPE_FONT_SIZE),
                                    field("fontStyle", FieldKind::String, "normal"),
                                    field("fontWeight", FieldKind::Number, 400),
                                    field("opacity", FieldKind::Number, 1),
                                    field("roughness", FieldKind::Number, 0),
                                    field("shadow", FieldKind::Boolean, false),
                                    field("shadowColor", FieldKind::Color, "$foreground"),
                                    field("shadowOffset", FieldKind::Point, Json::array({0, 0})).cut(2),
                                    field("link", FieldKind::Any, ""),
                                    field("reference", FieldKind::Ref),
                                    field("constraints", FieldKind::ArrayAny, Json::array()),
                                    field("properties", FieldKind::ArrayAny, Json::array()),
                                    field("scripts", FieldKind::ArrayAny, Json::array()),
                                });
  return table;
}

// The typed getters call this on each read, so the lookups by name are done once and later calls
// only hand back the stored ids.
const ShapeFieldIds& shapeFields() {
  // The lambda runs once, on the first call; a second thread arriving meanwhile waits for it to
  // finish.
  static const ShapeFieldIds ids = [] {
    const FieldTable& t = shapeFieldTable();
    // The values are matched to the members of `ShapeFieldIds` by position alone, and the members
    // share one type. Swapping the "width" and "height" lines would still compile, yet `width()`
    // would then read the height, so both lists must keep the same order.
    return ShapeFieldIds{
        t.id("name"),
        t.id("description"),
        t.id("proto"),
        t.id("tags"),
        t.id("enable"),
        t.id("visible"),
        t.id("movable"),
        t.id("sizable"),
        t.id("rotatable"),
        t.id("containable"),
        t.id("containableFilter"),
        t.id("movableParentFilter"),
        t.id("connectable"),
        t.id("left"),
        t.id("top"),
        t.id("width"),
        t.id("height"),
        t.id("rotate"),
        t.id("strokeColor"),
        t.id("strokeWidth"),
        t.id("strokePattern"),
        t.id("fillColor"),
        t.id("fillStyle"),
        t.id("fontColor"),
        t.id("fontFamily"),
        t.id("fontSize"),
        t.id("fontStyle"),
        t.id("fontWeight"),
        t.id("opacity"),
        t.id("roughness"),
        t.id("shadow"),
        t.id("shadowColor"),
        t.id("shadowOffset"),
        t.id("link"),
        t.id("reference"),
        t.id("constraints"),
        t.id("properties"),
        t.id("scripts"),
    };
  }();
  return ids;
}

}  // namespace velmo
