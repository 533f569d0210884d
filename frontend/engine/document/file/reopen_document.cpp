/*
 * Takes a text through load, save, load and save with a fresh store for the second load, so
 * nothing but the saved text carries over from the first.
 */
#include "document/file/reopen_document.h"

#include <exception>
#include <stdexcept>

#include "document/file/document_text.h"
#include "document/shapes/register_types.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"

namespace velmo {

std::optional<ReopenedDocument> reopenDocumentText(std::string_view text) {
  startDocumentModel();
  ObjectStore store(typeRegistry(), {}, documentLoadSteps());
  try {
    loadDocumentText(store, text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  ReopenedDocument trip;
  // Both saves stand outside the guards, so an exception from saving reaches the caller instead of
  // reading as a refused text.
  trip.firstSave = saveDocumentText(store);
  ObjectStore again(typeRegistry(), {}, documentLoadSteps());
  try {
    loadDocumentText(again, trip.firstSave);
  } catch (const std::exception& error) {
    throw std::logic_error(std::string("A saved document cannot be opened again: ") + error.what());
  }
  trip.secondSave = saveDocumentText(again);
  return trip;
}

}  // namespace velmo
