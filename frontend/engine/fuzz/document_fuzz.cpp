// Document files come from anywhere: any text either is refused as a document or loads, saves,
// loads its own save again and saves again. A saved text that cannot be opened again escapes as
// std::logic_error, which the fuzzer reports as a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "document/file/reopen_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    velmo::reopenDocumentText(text);
  } catch (const std::length_error&) {
    // A loaded tree too deep to save is refused with a clear error before anything is written.
  }
  return 0;
}
