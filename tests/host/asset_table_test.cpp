/*
 * Checks the embedded front end and the way a request path becomes a file. The embedded table is
 * compared with the build directory on disk, so the two must come from the same build. Smaller
 * tables made by hand cover what the real one cannot show: thousands of keys, full slots, a
 * missing page and damaged data. Request cases go through resolveAssetRequest, which tries several
 * keys in turn, and the last ones test content types, percent-decoding and the Brotli decoder
 * alone.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/asset_table.h"
#include "shell/asset_request.h"

using namespace velmo::config;
using velmo::shell::contentTypeFor;
using velmo::shell::percentDecode;
using velmo::shell::resolveAssetRequest;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lists the build directory's files in the form of table keys: a leading "/" and forward slashes
// on every platform.
std::vector<std::string> distKeys() {
  std::vector<std::string> keys;
  for (const auto& item : fs::recursive_directory_iterator(VELMO_FRONTEND_DIST)) {
    if (item.is_regular_file())
      keys.push_back("/" + fs::relative(item.path(), VELMO_FRONTEND_DIST).generic_string());
  }
  return keys;
}

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(EmbeddedAssets, HoldEveryFileOfTheBuiltFrontEndByteForByte) {
  const AssetTable& table = AssetTable::embedded();
  std::vector<std::string> keys = distKeys();
  ASSERT_FALSE(keys.empty());
  // Equal counts, together with the lookup of each key below, rule out embedded files that are no
  // longer in the directory.
  EXPECT_EQ(table.entries().size(), keys.size());
  uint64_t uncompressed = 0;
  for (const auto& key : keys) {
    auto bytes = table.get(key);
    ASSERT_TRUE(bytes.has_value()) << key;
    // substr(1) drops the leading "/". Joining a path with an absolute one would discard the
    // directory and read from the file system root.
    EXPECT_EQ(text(*bytes), readFile(fs::path(VELMO_FRONTEND_DIST) / key.substr(1))) << key;
    uncompressed += bytes->size();
  }
  EXPECT_EQ(table.uncompressedBytes(), uncompressed);
  EXPECT_LT(table.storedBytes(), table.uncompressedBytes());
  // The wasm engine and the fonts are part of it.
  EXPECT_NE(table.find("/engine/velmo-engine.wasm"), nullptr);
  EXPECT_NE(table.find("/fonts/Quillaine-BoldItalic.ttf"), nullptr);
}

TEST(EmbeddedAssets, LookupRules) {
  const AssetTable& table = AssetTable::embedded();
  EXPECT_EQ(table.find("index.html"), table.find("/index.html"));  // leading "/" added
  // Needed beside the line above, which would also hold if both lookups returned null.
  EXPECT_NE(table.find("/index.html"), nullptr);
  EXPECT_EQ(table.find("/nope.html"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
  EXPECT_FALSE(table.get("/Index.html").has_value());  // keys are case-sensitive
}

TEST(EmbeddedAssets, ScriptHashesAreTheQuotedSha256OfEachModuleScript) {
  // The page's module script and the chunks it loads later (the WebP encoder's glue) are all
  // JavaScript files under /assets/; each gets one hash.
  const AssetTable& table = AssetTable::embedded();
  size_t scripts = 0;
  for (const auto& entry : table.entries()) {
    const std::string_view key = entry.key;
    if (key.rfind("/assets/", 0) == 0 && key.size() > 3 && key.substr(key.size() - 3) == ".js") ++scripts;
  }
  const auto& hashes = table.scriptHashes();
  ASSERT_GE(scripts, 1u);
  ASSERT_EQ(hashes.size(), scripts);
  // A set drops duplicates, so equal sizes mean that no hash occurs twice.
  EXPECT_EQ(std::set<std::string>(hashes.begin(), hashes.end()).size(), hashes.size());
  for (const auto& hash : hashes) {
    // A SHA-256 digest of 32 bytes is 44 characters in base64; with the 8 of "'sha256-" and the
    // closing quote that makes 53.
    EXPECT_EQ(hash.size(), 53u) << hash;
    EXPECT_EQ(hash.rfind("'sha256-", 0), 0u) << hash;
    EXPECT_EQ(hash.back(), '\'') << hash;
  }
  EXPECT_TRUE(table.inlineScriptHashes("/index.html").empty());
}

TEST(AssetTablePlacement, ManyKeysPlaceInOnePassAndEachIsFound) {
  // Thousands of keys share hash slots; each must still be found as itself, and misses must end.
  std::vector<std::string> names;
  names.reserve(3000);
  for (int i = 0; i < 3000; ++i) names.push_back("/assets/file-" + std::to_string(i) + ".js");
  // These views, and the entries made from them, point into `names`, which must therefore not
  // change or go away while the table is in use.
  std::vector<std::string_view> keys(names.begin(), names.end());
  std::vector<AssetEntry> entries;
  entries.reserve(keys.size());
  for (const auto& key : keys) entries.push_back({key, 0, 0, 0});
  const std::vector<uint16_t> slots = placeAssetKeys(keys);
  // At least two slots per key, so 3000 keys need 6000 or more; as a power of two that is 8192 at
  // the least.
  EXPECT_GE(slots.size(), keys.size() * 2);
  EXPECT_EQ(slots.size() & (slots.size() - 1), 0u);  // a power of two
  AssetTable table(entries, slots, {}, {});
  // Compares addresses, not just keys: the table has to hand out the caller's own entries, so the
  // array must outlive it.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(table.find(keys[i]), &entries[i]) << keys[i];
  for (int i = 3000; i < 3200; ++i)
    EXPECT_EQ(table.find("/assets/file-" + std::to_string(i) + ".js"), nullptr);

  // A table with no free slot (not what the generator makes) still ends a miss.
  static const AssetEntry one[] = {{"/a", 0, 0, 0}};
  // Both slots are taken by the single entry, so a search for "/b" never meets a free slot and has
  // to stop by itself after going round.
  static const uint16_t full[] = {1, 1};
  EXPECT_EQ(AssetTable(one, full, {}, {}).find("/b"), nullptr);
  // Even without keys there are two slots, so a lookup has something to probe.
  EXPECT_EQ(placeAssetKeys({}).size(), 2u);
}

TEST(AssetRequest, PathRulesAndFallbacks) {
  const AssetTable& table = AssetTable::embedded();
  std::string page = text(*table.get("/index.html"));
  struct Case {
    const char* path;
    const char* key;
  } cases[] = {
      {"/index.html", "/index.html"},
      {"/index.html/", "/index.html"},                                           // one trailing slash dropped
      {"/index", "/index.html"},                                                 // ".html" fallback
      {"/", "/index.html"},                                                      // "/index.html" fallback
      {"index.html", "/index.html"},                                             // leading "/" added
      {"/no/such/file.png", "/index.html"},                                      // last fallback
      {"/fonts/Quillaine%2DBoldItalic.ttf", "/fonts/Quillaine-BoldItalic.ttf"},  // percent-decoded
      {"/fonts/Inter-Regular.ttf", "/fonts/Inter-Regular.ttf"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    // The callback collects a line for each candidate that misses. "/index", for instance, misses
    // as itself before "/index.html" is found.
    auto resolved = resolveAssetRequest(table, c.path, [&](const std::string& line) { log.push_back(line); });
    ASSERT_TRUE(resolved.has_value()) << c.path;
    EXPECT_EQ(resolved->key, c.key) << c.path;
    // Leaves out the paths that reach the page without a fallback: the exact key, and the two that
    // only need a slash dropped or added.
    if (std::string(c.key) == "/index.html" && std::string(c.path) != "/index.html" &&
        std::string(c.path) != "/index.html/" && std::string(c.path) != "index.html") {
      EXPECT_FALSE(log.empty()) << "each miss is logged: " << c.path;
      EXPECT_EQ(text(resolved->bytes), page);
    }
  }
}

TEST(AssetRequest, NothingWhenEveryCandidateMisses) {
  // A table without "/index.html": all four candidates miss.
  static const AssetEntry entries[] = {{"/a.txt", 0, 0, 0}};
  // Zero marks a free slot, so every lookup misses. For "/missing" the candidates are "/missing",
  // "/missing.html", "/missing/index.html" and "/index.html".
  static const uint16_t slots[] = {0, 0};
  AssetTable table(entries, slots, {}, {});
  EXPECT_FALSE(resolveAssetRequest(table, "/missing").has_value());
}

TEST(AssetRequest, CorruptedStoredBytesFallThroughToThePage) {
  std::string body = "hello";
  std::string page = "<!doctype html>";
  auto compress = [](const std::string& in) {
    size_t size = BrotliEncoderMaxCompressedSize(in.size()) + 16;
    std::string out(size, '\0');
    // `size` goes in as the buffer's capacity and comes back as the compressed length, to which
    // the string is then cut.
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, in.size(),
                          reinterpret_cast<const uint8_t*>(in.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
  };
  std::string good = compress(page), broken = compress(body);
  broken[broken.size() / 2] ^= 0x5a;
  broken.pop_back();  // and truncated
  std::string blobText = good + broken;
  std::vector<uint8_t> blob(blobText.begin(), blobText.end());

  static const char* keys[] = {"/index.html", "/data.txt"};
  // The fields are key, offset in the blob, stored size and uncompressed size. The page lies at 0
  // and the damaged data right behind it, at good.size().
  AssetEntry entries[] = {{keys[0], 0, uint32_t(good.size()), uint32_t(page.size())},
                          {keys[1], uint32_t(good.size()), uint32_t(broken.size()), uint32_t(body.size())}};
  const std::string_view keyViews[] = {keys[0], keys[1]};
  const std::vector<uint16_t> slots = placeAssetKeys(keyViews);
  AssetTable table(entries, slots, blob, {});
  // Confirms that the entry really fails to decode; otherwise the fallback below would prove
  // nothing.
  EXPECT_FALSE(table.get("/data.txt").has_value());
  auto resolved = resolveAssetRequest(table, "/data.txt");
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->key, "/index.html");
  EXPECT_EQ(text(resolved->bytes), page);
}

TEST(AssetRequest, ContentTypesByExtension) {
  struct Case {
    const char* key;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-abc.js", "text/javascript"},
      {"/assets/index-abc.css", "text/css"},
      {"/velmo.svg", "image/svg+xml"},
      {"/fonts/Inter-Bold.ttf", "font/ttf"},
      {"/engine/velmo-engine.wasm", "application/wasm"},
      {"/IMAGE.PNG", "image/png"},
      {"/fonts/licenses/Inter-OFL.txt", "text/plain"},
      {"/no-extension", "application/octet-stream"},
      {"/folder.d/file", "application/octet-stream"},
  };
  // The extension is matched without regard to case, and only in the last path segment: the dot in
  // "/folder.d/file" does not count.
  for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.key), c.type) << c.key;
}

TEST(AssetRequest, PercentDecoding) {
  EXPECT_EQ(percentDecode("/a%20b"), "/a b");
  // Three escapes form one UTF-8 character, so validity is judged on the decoded bytes together
  // and not escape by escape.
  EXPECT_EQ(percentDecode("/%E2%9C%93"), "/\u2713");
  EXPECT_EQ(percentDecode("/100%"), "/100%");  // malformed escape kept
  EXPECT_EQ(percentDecode("/%zz"), "/%zz");
  EXPECT_EQ(percentDecode("/%FF"), "/\uFFFD");  // invalid UTF-8 replaced
}

TEST(Brotli, RoundTripAndRejects) {
  std::string input(100000, 'x');
  // Every seventh byte gets a letter that depends on its index, such as "a" at 0, "h" at 7 and "c"
  // at 28 (28 % 26 = 2), so the input is not one single run.
  for (size_t i = 0; i < input.size(); i += 7) input[i] = char('a' + i % 26);
  size_t size = BrotliEncoderMaxCompressedSize(input.size());
  std::vector<uint8_t> stored(size);
  ASSERT_TRUE(BrotliEncoderCompress(11, 22, BROTLI_MODE_GENERIC, input.size(),
                                    reinterpret_cast<const uint8_t*>(input.data()), &size, stored.data()));
  stored.resize(size);
  auto decoded = brotliDecode(stored);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(text(*decoded), input);
  std::vector<uint8_t> truncated(stored.begin(), stored.end() - 3);
  EXPECT_FALSE(brotliDecode(truncated).has_value());
  // The decoder must use up its input exactly: a complete stream followed by one extra byte is
  // refused, just like one that is cut short.
  std::vector<uint8_t> trailing = stored;
  trailing.push_back(0);
  EXPECT_FALSE(brotliDecode(trailing).has_value());
}
