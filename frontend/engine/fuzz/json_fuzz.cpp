// JSON text -> value -> text -> value: whatever the parser accepts, the writer writes as text the
// parser reads back to the same value, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/json_parse.h"
#include "core/json_write.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", what, text.c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmo::Json first;
  try {
    first = velmo::parseJson(text);
  } catch (const velmo::JsonParseError&) {
    return 0;
  }
  const std::string written = velmo::writeJson(first);
  velmo::Json second;
  try {
    second = velmo::parseJson(written);
  } catch (const velmo::JsonParseError& e) {
    fail(e.what(), written);
  }
  if (!velmo::sameJsonText(first, second)) fail("value changed by a round trip", written);
  if (velmo::writeJson(second) != written) fail("text changed by a round trip", written);
  // The indented form reads back to the same value too.
  if (!velmo::sameJsonText(velmo::parseJson(velmo::writeJson(first, {.indent = 2})), first))
    fail("indented text reads back differently", written);
  return 0;
}
