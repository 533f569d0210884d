/*
 * Maps a request path to an embedded asset and its MIME type. The path loses one trailing slash,
 * is percent-decoded and given a leading slash, and then up to four keys are tried in order. The
 * content type comes from the key that was found, not from the path requested.
 */
#include "shell/asset_request.h"

#include <glib.h>

#include <array>
#include <utility>

#include "shell/ownership.h"

namespace velmo::shell {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(std::string_view path) {
  std::string raw;
  raw.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // Both digits must lie inside the text, so a cut-off "%4" stays literal. "%41" gives 4 * 16 +
    // 1 = 65, an "A". Decoding is a single pass: "%2541" becomes "%41".
    if (path[i] == '%' && i + 2 < path.size()) {
      int hi = hexValue(path[i + 1]), lo = hexValue(path[i + 2]);
      if (hi >= 0 && lo >= 0) {
        raw += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    raw += path[i];
  }
  // Validity is checked only after all escapes are decoded, since one character may span several,
  // as "%C3%A9" does.
  GCharHolder valid(g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size())));
  return std::string(valid.get());
}

std::string contentTypeFor(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kTypes{{
      {".html", "text/html"},
      {".htm", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/vnd.microsoft.icon"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain"},
  }};
  size_t dot = key.rfind('.');
  size_t slash = key.rfind('/');
  // The dot must follow the last slash, so "/v1.2/readme" has no extension and gets the generic
  // type.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string extension(key.substr(dot));
    for (char& c : extension) c = static_cast<char>(g_ascii_tolower(c));
    for (const auto& [ext, type] : kTypes) {
      if (ext == extension) return std::string(type);
    }
  }
  return "application/octet-stream";
}

std::optional<ResolvedAsset> resolveAssetRequest(const config::AssetTable& table,
                                                 std::string_view requestPath, const DebugLog& debug) {
  // Done before decoding, so an escaped slash at the end is kept.
  if (!requestPath.empty() && requestPath.back() == '/') requestPath.remove_suffix(1);
  std::string path = percentDecode(requestPath);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');

  // "/docs/" tries "/docs", "/docs.html", "/docs/index.html" and then "/index.html". Because of
  // the last one, an unknown path yields the start page whenever the table has it.
  const std::string candidates[] = {path, path + ".html", path + "/index.html", "/index.html"};
  for (size_t i = 0; i < std::size(candidates); ++i) {
    if (auto bytes = table.get(candidates[i])) {
      return ResolvedAsset{candidates[i], std::move(*bytes), contentTypeFor(candidates[i])};
    }
    // `debug` may be an empty function, and the last candidate has no next one to name.
    if (debug && i + 1 < std::size(candidates)) {
      debug("asset " + candidates[i] + " not found; trying " + candidates[i + 1]);
    }
  }
  return std::nullopt;
}

}  // namespace velmo::shell
