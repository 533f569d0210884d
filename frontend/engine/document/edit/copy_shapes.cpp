/*
 * Writes shapes as JSON records and builds relinked copies from such records. instantiateCopies
 * creates all trees and maps their recorded ids before it resolves any reference, so a link
 * between two copied trees works in either direction. Entries from collect then replace copies
 * under the same id.
 */
#include "document/edit/copy_shapes.h"

#include "document/edit/shape_utils.h"
#include "document/shapes/mirror.h"
#include "document/shapes/shape_fields.h"
#include "model/object/ids.h"
#include "model/store/object_store.h"

namespace velmo {

Json shapesToClipboardJson(const std::vector<Shape*>& shapes) {
  JsonArray records;
  for (Shape* shape : shapeUtils::topLevelShapes(shapes))
    records.push_back(shape->toJSON({.recursive = true}));
  return Json(std::move(records));
}

std::vector<ObjPtr> instantiateCopies(ObjectStore& store, const JsonArray& records,
                                      const CollectReferenced& collect) {
  std::vector<ObjPtr> tops;
  ObjIdMap map;
  for (const Json& record : records) {
    ObjPtr top = store.instantiator().createFromJson(record);
    if (!top) continue;
    top->traverse([&](Obj& object, Obj*) { map[object.id()] = object.shared_from_this(); });
    tops.push_back(std::move(top));
  }
  if (collect) {
    for (auto& [id, object] : collect(store, tops)) map[id] = object;
  }
  for (const ObjPtr& top : tops) {
    const std::vector<Obj*> objects = top->traverseSequence();
    // References are resolved before fresh ids are given out, because the map is keyed by the
    // recorded ids. Anything the map lacks becomes null.
    for (Obj* object : objects) object->resolveRefs(map, true);
    for (Obj* object : objects) object->setId(newId());
    top->setParent(ObjRef());
  }
  return tops;
}

ObjIdMap collectReferencedObjects(ObjectStore& store, const std::vector<ObjPtr>& tops) {
  ObjIdMap found;
  const auto collectRef = [&](const ObjRef& ref) {
    // A reference already linked to an object inside its own copied tree is no longer an id, and
    // it must keep leading there.
    if (!ref.isId()) return;
    if (ObjPtr target = store.getPtrById(ref.idText())) found[ref.idText()] = std::move(target);
  };
  for (const ObjPtr& top : tops) {
    top->traverse([&](Obj& object, Obj*) {
      if (!asShape(&object)) return;
      collectRef(object.refField(shapeFields().reference));
      if (dynamic_cast<Mirror*>(&object)) collectRef(object.refField(Mirror::subjectField()));
    });
  }
  return found;
}

}  // namespace velmo
