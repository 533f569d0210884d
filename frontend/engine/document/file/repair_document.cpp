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
#include "document/shapes/connector.h"
#include "document/shapes/page.h"
#include "document/shapes/shape.h"
#include "model/object/ids.h"
#include "model/object/json_fields.h"

namespace velmo {
namespace {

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

// What repair works on in one class's table, found once per table.
struct ClassFields {
  std::vector<FieldId> numeric;  // numbers, points, lists of numbers or points
  std::vector<FieldId> refs;
  // A connector's fields; all set or none.
  const FieldSpec* head = nullptr;
  const FieldSpec* tail = nullptr;
  const FieldSpec* headAnchor = nullptr;
  const FieldSpec* tailAnchor = nullptr;
  const FieldSpec* path = nullptr;

  explicit ClassFields(const FieldTable& table) {
    for (const FieldSpec& spec : table.fields()) {
      switch (spec.kind) {
        case FieldKind::Number:
        case FieldKind::ArrayNumber:
        case FieldKind::Point:
        case FieldKind::PointOrNull:
        case FieldKind::ArrayPoint:
          numeric.push_back(spec.id);
          break;
        case FieldKind::Ref:
          refs.push_back(spec.id);
          break;
        default:
          break;
      }
    }
    head = refNamed(table, "head");
    tail = refNamed(table, "tail");
    headAnchor = table.find("headAnchor");
    tailAnchor = table.find("tailAnchor");
    path = table.find("path");
    if (!head || !tail || !headAnchor || !tailAnchor || !path)
      head = tail = headAnchor = tailAnchor = path = nullptr;
  }
  bool isConnector() const { return path != nullptr; }

 private:
  static const FieldSpec* refNamed(const FieldTable& table, std::string_view key) {
    const FieldSpec* spec = table.find(key);
    return spec && spec->kind == FieldKind::Ref ? spec : nullptr;
  }
};

void repairConnector(Obj& object, const ClassFields& fields) {
  if (!fields.isConnector()) return;
  clampAnchor(object, *fields.tailAnchor);
  clampAnchor(object, *fields.headAnchor);
  const Json& points = object.field(fields.path->id);
  if (isPointList(points)) return;
  std::optional<Point> from, to;
  if (const auto* connector = dynamic_cast<const Connector*>(&object)) {
    // The connector's own anchor points (along an open path, on a box), where attached.
    from = connector->tail() ? std::optional(connector->getTailAnchorPoint())
                             : connectorEnd(object, *fields.tail, *fields.tailAnchor, points, true);
    to = connector->head() ? std::optional(connector->getHeadAnchorPoint())
                           : connectorEnd(object, *fields.head, *fields.headAnchor, points, false);
  } else {
    from = connectorEnd(object, *fields.tail, *fields.tailAnchor, points, true);
    to = connectorEnd(object, *fields.head, *fields.headAnchor, points, false);
  }
  object.setField(fields.path->id, from && to ? Json::array({pointToJson(*from), pointToJson(*to)})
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
// default. Numeric fields only; values of free form are kept as they are.
void dropNonFiniteNumbers(Obj& object, const ClassFields& fields) {
  for (FieldId id : fields.numeric) {
    if (hasNonFinite(object.field(id))) object.setField(id, object.fieldTable().spec(id).writtenDefault);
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
      const ClassFields& fields = fieldsOf(object.fieldTable());
      dropNonFiniteNumbers(object, fields);
      repairConnector(object, fields);
    } catch (...) {
      logFailure("Error fixing object: " + describe(object), std::current_exception());
    }
  }

  const ClassFields& fieldsOf(const FieldTable& table) {
    auto found = classes_.find(&table);
    if (found == classes_.end()) found = classes_.emplace(&table, ClassFields(table)).first;
    return found->second;
  }

  void keepIdUnique(Obj& object) {
    // A kept id is never changed, so the key (a view of it) stays valid; an object met a second
    // time (held in two lists) keeps its id. The empty id is no id.
    if (!object.id().empty()) {
      const auto [found, added] = kept_.emplace(object.id(), &object);
      if (added || found->second == &object) return;
    }
    const std::string id = object.id();
    object.setId(newId());
    kept_.emplace(object.id(), &object);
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
      for (FieldId id : fieldsOf(object.fieldTable()).refs) {
        const auto found = renamed_.find(object.refField(id).get());
        if (found == renamed_.end()) continue;
        const auto owner = kept_.find(found->second);
        object.setRefField(id, owner == kept_.end() ? ObjRef() : ObjRef(owner->second->shared_from_this()));
      }
    });
  }

  std::unordered_map<const FieldTable*, ClassFields> classes_;
  std::unordered_map<std::string_view, Obj*> kept_;
  std::unordered_map<const Obj*, std::string> renamed_;
};
}  // namespace

void repairDocument(Obj& root) { Repair().run(root); }

}  // namespace velmo
