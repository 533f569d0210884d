#pragma once
// Shapes through the system clipboard as text: "<vzk>", the base64 of the JSON list of the
// copied shapes' records, "</vzk>". Pasted text is outside input: only a list of shape records
// is accepted (no document or page, which would nest a page inside a page), and the copies
// enter the page without closing a mirror cycle.
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "document/edit/copy_shapes.h"
#include "document/shapes/shape.h"

namespace velmo {

class ObjectStore;
class Page;
class Transaction;

std::string shapesToClipboardText(const std::vector<Shape*>& shapes);

// The records of a clipboard text. Throws std::invalid_argument with a text saying why, before
// anything changes, unless the text holds a list of records.
JsonArray readClipboardText(std::string_view text);

// The records of the JSON text inside the wrapper: a list of objects whose numbers are all finite
// (a literal such as 1e999 reads as infinity). Throws std::invalid_argument otherwise.
JsonArray parseClipboardRecords(std::string_view json);

// Copies of the records (linked by collect; paste's is collectReferencedObjects) that are all
// shapes and none a page; throws std::invalid_argument otherwise, before any change.
std::vector<ObjPtr> copiesToPaste(ObjectStore& store, const JsonArray& records,
                                  const CollectReferenced& collect = collectReferencedObjects);

// Adds the copies to the page (in order, at the front); a pasted mirror whose subject would lead
// back to itself loses its subject. Returns whether anything changed.
bool pasteCopies(Transaction& tx, Page& page, const std::vector<ObjPtr>& copies);

}  // namespace velmo
