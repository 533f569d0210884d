#pragma once
// Base64 (RFC 4648, standard alphabet, with padding) of byte strings.
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

std::string encodeBase64(std::string_view bytes);
// Nullopt for text that is not base64 (a character outside the alphabet, a wrong length or
// padding). ASCII white space is skipped.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace velmo
