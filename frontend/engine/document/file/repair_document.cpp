#include "document/file/repair_document.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/log_failure.h"
#include "document/shapes/page.h"
#include "document/shapes/shape.h"
#include "model/object/ids.h"
#include "model/object/json_fields.h"

namespace velmo {
namespace {

// The field of key when the object's class has one of that kind.
const FieldSpec* fieldOf(const Obj& object, std::string_view key, FieldKind kind) {
  const FieldSpec* spec = object.fieldTable().find(key);
  return spec && spec->kind == kind ? spec : nullptr;
}

bool isFinitePoint(const Json& value) {
  return value.isArray() && value.size() == 2 && value[0].isNumber() && value[1].isNumber() &&
         std::isfinite(value[0].asNumber()) && std::isfinite(value[1].asNumber());
}

// Shapes after the first page belong on it: a document's children are its pages.
void gatherStrayShapes(Obj& root) {
  const auto& children = root.children();
  if (children.empty() || !dynamic_cast<const Page*>(children.front().get())) return;
  const ObjPtr firstPage = children.front();
  std::vector<ObjPtr> pages{firstPage};
  std::vector<ObjPtr> strays;
  for (std::size_t i = 1; i < children.size(); ++i) {
    (dynamic_cast<const Page*>(children[i].get()) ? pages : strays).push_back(children[i]);
  }
  if (strays.empty()) return;
  for (ObjPtr& stray : strays) firstPage->insertChildAt(firstPage->children().size(), std::move(stray));
  root.setChildren(std::move(pages));
}

void clampAnchor(Obj& object, const FieldSpec& spec) {
  const Json& value = object.field(spec.id);
  if (!value.isArray() || value.size() != 2 || !value[0].isNumber() || !value[1].isNumber()) return;
  const double x = std::clamp(value[0].asNumber(), 0.0, 1.0);
  const double y = std::clamp(value[1].asNumber(), 0.0, 1.0);
  if (x != value[0].asNumber() || y != value[1].asNumber()) object.setField(spec.id, Json::array({x, y}));
}

// An end of a connector: the point at the anchor on the attached shape's bounding box (rotation
// ignored), else the path's point at that end.
std::optional<Point> connectorEnd(const Obj& connector, const FieldSpec& end, const FieldSpec& anchor,
                                  const Json& path, bool first) {
  if (const Shape* shape = asShape(connector.refField(end.id).get())) {
    const Json& at = connector.field(anchor.id);
    if (!isFinitePoint(at)) return std::nullopt;
    const Rect box = shape->getBoundingRect();
    return Point{box.p1.x + (box.p2.x - box.p1.x) * at[0].asNumber(),
                 box.p1.y + (box.p2.y - box.p1.y) * at[1].asNumber()};
  }
  if (!path.isArray() || path.size() == 0) return std::nullopt;
  const Json& point = first ? path.at(0) : path.at(path.size() - 1);
  if (!isFinitePoint(point)) return std::nullopt;
  return pointFromJson(point);
}

bool isPointList(const Json& path) {
  if (!path.isArray() || path.size() < 2) return false;
  for (const Json& point : path.asArray()) {
    if (!point.isArray() || point.size() != 2 || !point[0].isNumber() || !point[1].isNumber()) return false;
  }
  return true;
}

void repairConnector(Obj& object) {
  const FieldSpec* head = fieldOf(object, "head", FieldKind::Ref);
  const FieldSpec* tail = fieldOf(object, "tail", FieldKind::Ref);
  const FieldSpec* headAnchor = object.fieldTable().find("headAnchor");
  const FieldSpec* tailAnchor = object.fieldTable().find("tailAnchor");
  const FieldSpec* path = object.fieldTable().find("path");
  if (!head || !tail || !headAnchor || !tailAnchor || !path) return;
  clampAnchor(object, *tailAnchor);
  clampAnchor(object, *headAnchor);
  const Json& points = object.field(path->id);
  if (isPointList(points)) return;
  const auto from = connectorEnd(object, *tail, *tailAnchor, points, true);
  const auto to = connectorEnd(object, *head, *headAnchor, points, false);
  object.setField(path->id, from && to ? Json::array({pointToJson(*from), pointToJson(*to)})
                                       : Json::array({Json::array({0, 0}), Json::array({100, 100})}));
}

bool hasNonFinite(const Json& value) {
  if (value.isNumber()) return !std::isfinite(value.asNumber());
  if (!value.isArray()) return false;
  for (const Json& item : value.asArray()) {
    if (item.isArray() ? hasNonFinite(item) : item.isNumber() && !std::isfinite(item.asNumber())) return true;
  }
  return false;
}

// A number no JSON writer can write (1e999 reads as an infinity) reads as absent: the field's
// default. Numeric fields only (numbers, points, lists of numbers or points); values of free
// form are kept as they are.
void dropNonFiniteNumbers(Obj& object) {
  for (const FieldSpec& spec : object.fieldTable().fields()) {
    switch (spec.kind) {
      case FieldKind::Number:
      case FieldKind::ArrayNumber:
      case FieldKind::Point:
      case FieldKind::PointOrNull:
      case FieldKind::ArrayPoint:
        if (hasNonFinite(object.field(spec.id))) object.setField(spec.id, spec.writtenDefault);
        break;
      default:
        break;
    }
  }
}

std::string describe(const Obj& object) { return "\"" + object.id() + "\" (" + object.type() + ")"; }

class Repair {
 public:
  void run(Obj& root) {
    gatherStrayShapes(root);
    // Pre-order in file order over an explicit stack: the input sets the depth.
    std::vector<std::pair<Obj*, Obj*>> stack{{&root, nullptr}};
    while (!stack.empty()) {
      const auto [object, container] = stack.back();
      stack.pop_back();
      repairObject(*object, container);
      const auto& kids = object->children();
      for (auto child = kids.rbegin(); child != kids.rend(); ++child)
        stack.emplace_back(child->get(), object);
    }
    if (!renamed_.empty()) keepReferencesOnKeptIds(root);
  }

 private:
  void repairObject(Obj& object, Obj* container) {
    try {
      // The container is the parent, whatever the record said (a stored parent elsewhere could
      // make cycles or claim the object for another list).
      if (container ? object.parentObject() != container : !object.parent().isNull()) {
        object.setParent(container ? ObjRef(container->shared_from_this()) : ObjRef());
      }
      keepIdUnique(object);
      dropNonFiniteNumbers(object);
      repairConnector(object);
    } catch (...) {
      logFailure("Error fixing object: " + describe(object), std::current_exception());
    }
  }

  void keepIdUnique(Obj& object) {
    const std::string id = object.id();
    if (!id.empty() && kept_.emplace(id, object.shared_from_this()).second) return;
    object.setId(newId());
    kept_.emplace(object.id(), object.shared_from_this());
    renamed_.emplace(&object, id);
    const std::string given = "gets the id \"" + object.id() + "\"";
    logLine(LogLevel::Warning, id.empty()
                                   ? "A " + object.type() + " without an id " + given
                                   : "Duplicate id \"" + id + "\": the later " + object.type() + " " + given);
  }

  // References were bound while reading; one bound to an object that gave up its id goes to the
  // object that kept it.
  void keepReferencesOnKeptIds(Obj& root) {
    root.traverse([this](Obj& object, Obj*) {
      for (const FieldSpec& spec : object.fieldTable().fields()) {
        if (spec.kind != FieldKind::Ref) continue;
        const auto found = renamed_.find(object.refField(spec.id).get());
        if (found == renamed_.end()) continue;
        const auto owner = kept_.find(found->second);
        object.setRefField(spec.id, owner == kept_.end() ? ObjRef() : ObjRef(owner->second));
      }
    });
  }

  std::unordered_map<std::string, ObjPtr> kept_;
  std::unordered_map<const Obj*, std::string> renamed_;
};

}  // namespace

void repairDocument(Obj& root) { Repair().run(root); }

}  // namespace velmo
