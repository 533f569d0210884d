/*
 * Keeps the open documents in one map from integer handle to shared pointer, so a caller holding
 * the pointer it got from documentOf keeps its document alive even after closeDocument has erased
 * the entry.
 */
#include "bindings/document_table.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "document/file/document_text.h"
#include "document/shapes/doc.h"
#include "document/shapes/register_types.h"

namespace velmo::bindings {
namespace {

std::map<int, std::shared_ptr<OpenDocument>>& documents() {
  static std::map<int, std::shared_ptr<OpenDocument>> table;
  return table;
}

}  // namespace

OpenDocument::OpenDocument() : store(typeRegistry(), {}, documentLoadSteps()) {}

Doc& OpenDocument::doc() const { return static_cast<Doc&>(*store.root()); }

int openDocument(const std::string& text) {
  startDocumentModel();
  auto document = std::make_shared<OpenDocument>();
  // Loading comes before the table is touched, so a text that throws leaves no entry behind and
  // uses up no handle.
  loadDocumentText(document->store, text);
  static int next = 1;
  documents()[next] = std::move(document);
  return next++;
}

void reloadDocument(int handle, const std::string& text) {
  loadDocumentText(documentOf(handle)->store, text);
}

void closeDocument(int handle) { documents().erase(handle); }

std::shared_ptr<OpenDocument> documentOf(int handle) {
  auto found = documents().find(handle);
  if (found == documents().end()) throw std::runtime_error("No such document");
  return found->second;
}

}  // namespace velmo::bindings
