#pragma once
// Copies of shapes as the clipboard, duplication and paste make them: the JSON records of the
// top-level shapes, copies instantiated from records with their references relinked and fresh
// ids, and the document objects that references leading out of a copied tree keep pointing to.
//
// Link rules for copies: references inside one copied tree lead to the copies; parents and
// connector ends that point into another copied tree lead to the copies there, and become null
// when they point outside the copied set; a `reference` or a mirror's `subject` that points out
// of its own tree leads to the object in the document while that exists (even when a copy of it
// is among the copies), else to the copy in the set, else null.
#include <functional>
#include <vector>

#include "core/json.h"
#include "document/shapes/shape.h"

namespace velmo {

class ObjectStore;

// The recursive records of the shapes that are not below another shape of the list, in order.
Json shapesToClipboardJson(const std::vector<Shape*>& shapes);

// Gives the objects that references leading out of a copied tree should reach, by id.
using CollectReferenced = std::function<ObjIdMap(ObjectStore& store, const std::vector<ObjPtr>& tops)>;

// Independent copies of the records (not in any store; the caller appends them in an edit):
// trees made by the store's instantiator, entries from collect put over the copies with the same
// id, references resolved (those left unresolved become null), fresh ids, no parent at the top.
// Throws what the instantiator throws for an unknown type.
std::vector<ObjPtr> instantiateCopies(ObjectStore& store, const JsonArray& records,
                                      const CollectReferenced& collect = nullptr);

// The `collect` of duplication and paste: for every shape of the trees whose `reference`, and
// every mirror whose `subject`, is still an id the store's index holds, that store object.
ObjIdMap collectReferencedObjects(ObjectStore& store, const std::vector<ObjPtr>& tops);

}  // namespace velmo
