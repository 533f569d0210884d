#pragma once
// The documents open in the web view, by handle. Each is an object store (with its edit history)
// over a Doc. Exports take the handle and hold the document for the length of the call, so a
// listener that closes it while the call emits does not pull it from under the call.
#include <memory>
#include <string>

#include "model/store/object_store.h"

namespace velmo {

class Doc;

namespace bindings {

struct OpenDocument {
  OpenDocument();
  ObjectStore store;
  Doc& doc() const;
};

// Builds a document from its file text (parsed, older forms migrated, made and repaired); throws
// the load's error (not JSON, too deep, no document, an unknown type).
int openDocument(const std::string& text);
// The open document becomes the one the text holds (its history cleared); when the text fails to
// load, the document stays as it was.
void reloadDocument(int handle, const std::string& text);
void closeDocument(int handle);
// Throws "No such document" for a handle that is not open.
std::shared_ptr<OpenDocument> documentOf(int handle);

}  // namespace bindings
}  // namespace velmo
