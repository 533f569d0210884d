#pragma once
// The one start-up list of the document model: the document types in the registry, and the
// read-only queries shape scripts may call. Run once at start, in the same order natively and in
// the web build; nothing registers itself from a static initialiser.
namespace velmo {

class TypeRegistry;

// Registers the document types this engine has, in the order of the document tags.
void registerDocumentTypes(TypeRegistry& registry);
// Offers the shapes' read-only queries to scripts (never render, update, draw or finalize).
void registerShapeScriptQueries();
// All of it: the types, the script queries and the built-in constraints, into the process-wide
// registries; later calls do nothing.
void startDocumentModel();

}  // namespace velmo
