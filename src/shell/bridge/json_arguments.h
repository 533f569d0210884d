#pragma once
// Reads the JSON text a page sends as command arguments. Nesting is bounded before the JSON
// library sees the text (its writer recurses when a value is echoed back), and a UTF-16 surrogate
// escape without its partner — what `JSON.stringify` writes for a lone surrogate — becomes U+FFFD
// instead of failing the whole command.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/invocation.h"

namespace velmo::shell {

inline constexpr size_t kMaxJsonDepth = 512;

// The parsed value, or nullopt with the reason in `error` ("not JSON", "nested deeper than …").
std::optional<Json> parseJsonArguments(std::string_view text, std::string& error);

}  // namespace velmo::shell
