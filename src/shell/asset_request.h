#pragma once
// How a request path of the private scheme becomes an asset: the trailing-slash and
// percent-decoding rules, the ".html" / "/index.html" / "index.html" fallbacks and content types.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/asset_table.h"

namespace velmo::shell {

struct ResolvedAsset {
  std::string key;
  std::vector<uint8_t> bytes;
  std::string contentType;
};

using DebugLog = std::function<void(const std::string&)>;

// Decodes %XX escapes; malformed escapes stay as they are and invalid UTF-8 becomes U+FFFD.
std::string percentDecode(std::string_view path);

// The MIME type for a key, by its extension.
std::string contentTypeFor(std::string_view key);

// Nothing when the path and all its fallbacks miss.
std::optional<ResolvedAsset> resolveAssetRequest(const config::AssetTable& table,
                                                 std::string_view requestPath, const DebugLog& debug = {});

}  // namespace velmo::shell
