#pragma once
// One whole trip of a document text through the file form: load, save, load the saved text,
// save again. The harness that feeds the loader arbitrary text (a fuzzer) calls this.
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

struct ReopenedDocument {
  std::string firstSave;
  std::string secondSave;
};

// Nullopt when text is refused as a document (not JSON, too deep, no document: the errors a
// user sees). Throws std::logic_error when a saved text cannot be loaded again, which must never
// happen. std::length_error when the loaded document is too deep to save (a file nested near
// the limit whose shapes migration moved into a new page): a clear error, never a written file.
// Numbers may differ between the two saves by a second cut (the cut is not idempotent).
std::optional<ReopenedDocument> reopenDocumentText(std::string_view text);

}  // namespace velmo
