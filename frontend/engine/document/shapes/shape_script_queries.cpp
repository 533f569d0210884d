// The read-only queries of shapes that scripts reach through ".": geometry, tree and query
// answers. Nothing here changes a shape, renders, or touches a page element.
#include <memory>
#include <string>

#include "document/shapes/box.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "script/bridge/bridge_args.h"
#include "script/bridge/object_bridge.h"

namespace velmo {
namespace {

using bridge::Args;
using bridge::toJson;

// The downcast is unchecked, so the object must really be a Shape; the queries using it are
// registered under "Shape" below, and boxOf follows the same rule with "Box".
const Shape& shapeOf(const Obj& object) { return static_cast<const Shape&>(object); }
const Box& boxOf(const Obj& object) { return static_cast<const Box&>(object); }

// Turns a lookup result into a script value: a null pointer becomes JSON null, anything else a
// script object made from a shared pointer. shared_from_this needs the object to be owned by a
// shared_ptr already, so a stack object must not be passed here.
ScriptHostValue objectOrNull(const Obj* object) {
  if (!object) return Json();
  return ScriptHostValue(objScriptObject(object->shared_from_this()));
}

Json rectJson(const Rect& rect) { return toJson(rect); }

// Gives a parsed query as an array with one record per alternative, in query order. A part the
// alternative does not set is left out of its record rather than written as null, so an
// alternative with only a type has the single key "type". A query without alternatives gives an
// empty array.
Json queryJson(const ShapeQuery& query) {
  JsonArray alternatives;
  for (const QueryAlternative& alternative : query) {
    JsonObject record;
    if (alternative.name) record.set("name", *alternative.name);
    // The script key is plural although the field is singular; scripts read the record under
    // "tags".
    if (alternative.tag) record.set("tags", *alternative.tag);
    if (alternative.type) record.set("type", *alternative.type);
    alternatives.push_back(Json(std::move(record)));
  }
  return Json(std::move(alternatives));
}

// Queries walk the tree from a shape; the walk itself changes nothing.
Shape& mutableShape(const Obj& object) { return const_cast<Shape&>(shapeOf(object)); }

using Query = ScriptHostValue (*)(const Obj&, ScriptHostArgs);

// Query is a plain function pointer, so the lambdas passed here cannot capture anything: all they
// need has to come in through the object and the arguments.
void shapeQuery(const char* name, Query query) { registerObjScriptQuery("Shape", name, query); }
void boxQuery(const char* name, Query query) { registerObjScriptQuery("Box", name, query); }

}  // namespace

// Each entry adapts one C++ method to the same signature: cast the object, read the arguments if
// there are some, call the method, wrap the result. Numbers go through Json, points, rectangles
// and outlines through toJson, and single objects through objectOrNull. A query registered with
// shapeQuery must use shapeOf or mutableShape, and one registered with boxQuery must use boxOf.
void registerShapeScriptQueries() {
  // Goes through mutableShape, as findByQuery and findAllByQuery do, because the result is reached
  // through a non-const Shape. A shape without a page gives null.
  shapeQuery("getPage", [](const Obj& o, ScriptHostArgs) { return objectOrNull(mutableShape(o).getPage()); });
  shapeQuery("getSeed",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(shapeOf(o).getSeed())); });
  shapeQuery("right", [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(shapeOf(o).right())); });
  shapeQuery("bottom",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(shapeOf(o).bottom())); });
  shapeQuery("computeOpacity",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(shapeOf(o).computeOpacity())); });
  shapeQuery("getCenter",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(toJson(shapeOf(o).getCenter())); });
  shapeQuery("getBoundingRect", [](const Obj& o, ScriptHostArgs) {
    return ScriptHostValue(rectJson(shapeOf(o).getBoundingRect()));
  });
  shapeQuery("getViewport", [](const Obj& o, ScriptHostArgs) {
    return ScriptHostValue(rectJson(shapeOf(o).getViewport()));
  });
  shapeQuery("getChildrenBoundingRect", [](const Obj& o, ScriptHostArgs) {
    return ScriptHostValue(rectJson(shapeOf(o).getChildrenBoundingRect()));
  });
  shapeQuery("getOutline",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(toJson(shapeOf(o).getOutline())); });
  shapeQuery("getEnclosure",
             [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(toJson(shapeOf(o).getEnclosure())); });
  // (canvas, point, recursive): the canvas is not needed and may be nil.
  shapeQuery("localCoordTransform", [](const Obj& o, ScriptHostArgs args) {
    // The pattern has one letter per argument and the indexes count from zero with the skipped
    // canvas included: the point is argument 1 and the flag argument 2. The flag falls back to
    // false. Changing the pattern means changing these indexes too.
    Args a("localCoordTransform", args, "-pb");
    return ScriptHostValue(toJson(shapeOf(o).localCoordTransform(nullptr, a.point(1), a.flag(2, false))));
  });
  shapeQuery("localCoordTransformRev", [](const Obj& o, ScriptHostArgs args) {
    // Same argument layout as localCoordTransform, so a script can swap one call for the other
    // without rearranging its arguments.
    Args a("localCoordTransformRev", args, "-pb");
    return ScriptHostValue(toJson(shapeOf(o).localCoordTransformRev(nullptr, a.point(1), a.flag(2, false))));
  });
  // The shape it is called on plays no part; the answer depends on the text alone.
  shapeQuery("parseQueryString", [](const Obj&, ScriptHostArgs args) {
    Args a("parseQueryString", args, "t");
    return ScriptHostValue(queryJson(parseQueryString(a.text(0))));
  });
  shapeQuery("match", [](const Obj& o, ScriptHostArgs args) {
    Args a("match", args, "t");
    // The text is parsed on each call and tested against this one shape; findByQuery and
    // findAllByQuery take the raw text instead.
    return ScriptHostValue(Json(shapeOf(o).match(parseQueryString(a.text(0)))));
  });
  shapeQuery("findByQuery", [](const Obj& o, ScriptHostArgs args) {
    Args a("findByQuery", args, "t");
    // No match gives null, whereas findAllByQuery gives an empty list.
    return objectOrNull(mutableShape(o).findByQuery(a.text(0)));
  });
  // Host objects do not cross inside lists: the matching shapes are given by id.
  shapeQuery("findAllByQuery", [](const Obj& o, ScriptHostArgs args) {
    Args a("findAllByQuery", args, "t");
    JsonArray ids;
    for (const Shape* shape : mutableShape(o).findAllByQuery(a.text(0))) ids.push_back(Json(shape->id()));
    return ScriptHostValue(Json(std::move(ids)));
  });
  shapeQuery("getProperty", [](const Obj& o, ScriptHostArgs args) {
    Args a("getProperty", args, "t");
    // The lookup returns a pointer that is null when there is nothing to give. The script gets a
    // copy of the value, so changing it does not reach the shape. A missing property and one
    // stored as null look the same to the script.
    const Json* property = shapeOf(o).getProperty(a.text(0));
    return ScriptHostValue(property ? *property : Json());
  });
  shapeQuery("getPropertyValue", [](const Obj& o, ScriptHostArgs args) {
    Args a("getPropertyValue", args, "t");
    // Null and copying work as in getProperty.
    const Json* value = shapeOf(o).getPropertyValue(a.text(0));
    return ScriptHostValue(value ? *value : Json());
  });
  shapeQuery("getScript", [](const Obj& o, ScriptHostArgs args) {
    Args a("getScript", args, "t");
    // The test is on the presence of the optional, not on its content: an empty string inside it
    // still reaches the script as a string, and only an absent script becomes null.
    std::optional<std::string> script = shapeOf(o).getScript(a.text(0));
    return ScriptHostValue(script ? Json(*script) : Json());
  });

  // From here on the queries are registered for "Box" and cast with boxOf, since they call methods
  // through the Box type.
  boxQuery("innerLeft",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerLeft())); });
  boxQuery("innerRight",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerRight())); });
  boxQuery("innerTop",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerTop())); });
  boxQuery("innerBottom",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerBottom())); });
  boxQuery("innerWidth",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerWidth())); });
  boxQuery("innerHeight",
           [](const Obj& o, ScriptHostArgs) { return ScriptHostValue(Json(boxOf(o).innerHeight())); });
  boxQuery("computeCorners", [](const Obj& o, ScriptHostArgs) {
    // The four radii are given as a flat array in the index order of Radii, so a script's element
    // 0 is r[0].
    const Radii radii = boxOf(o).computeCorners();
    return ScriptHostValue(Json::array({radii.r[0], radii.r[1], radii.r[2], radii.r[3]}));
  });
  boxQuery("getAnchorVector", [](const Obj& o, ScriptHostArgs) {
    // The pair becomes a two-element array, the point first and the direction second.
    const auto [point, direction] = boxOf(o).getAnchorVector();
    return ScriptHostValue(Json::array({toJson(point), toJson(direction)}));
  });
}

}  // namespace velmo
