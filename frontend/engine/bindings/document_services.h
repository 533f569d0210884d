#pragma once
// The page's picture cache and overlay host as the document model's services (installed once;
// the page side puts them on the module as `velmoServices`, web/documents.ts).
namespace velmo::bindings {

void startDocumentServices();

}  // namespace velmo::bindings
