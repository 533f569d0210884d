#pragma once
// A document's file form: compact JSON text of the root's recursive record (key order, omitted
// defaults and cut numbers come from the classes' field tables), and the load pipeline that reads
// it back: parse, migrate older forms, make the objects, repair, index.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/object/obj.h"
#include "model/store/object_store.h"

namespace velmo {

// The deepest JSON nesting a document file may have: the reader's limit, which the writer keeps
// too, so a file that was written can always be read again.
std::size_t documentJsonDepthLimit();

// Migration and repair, for an ObjectStore that loads documents.
DocumentLoadSteps documentLoadSteps();

// Parses text and loads it into store (see ObjectStore::fromJSON): a text that is not JSON, is
// nested too deeply or does not hold a document throws, and the store keeps what it had.
void loadDocumentText(ObjectStore& store, std::string_view text);

// The compact JSON text of root's tree. A tree nested deeper than a file can be throws
// std::length_error ("Cannot save document: ...") before anything is written.
std::string writeDocumentText(const Obj& root);
// The store's document as text; throws std::logic_error without one.
std::string saveDocumentText(const ObjectStore& store);

}  // namespace velmo
