#pragma once
// The front end's files, Brotli-compressed into the executable at build time and found by key in
// constant time through an open-addressing table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::config {

struct AssetEntry {
  std::string_view key;  // path inside the front-end folder, with a leading "/"
  uint32_t offset;       // of the stored bytes inside the blob
  uint32_t storedSize;
  uint32_t size;  // uncompressed
};

class AssetTable {
 public:
  // slots: entry index + 1 (0 = empty), as placeAssetKeys lays them out for the entries' keys.
  AssetTable(std::span<const AssetEntry> entries, std::span<const uint16_t> slots,
             std::span<const uint8_t> blob, std::vector<std::string> scriptHashes);

  // The table built into this executable.
  static const AssetTable& embedded();

  // The entry for a key; a missing leading "/" is added.
  const AssetEntry* find(std::string_view key) const;
  // The uncompressed bytes, or nothing for a missing key or undecodable stored bytes.
  std::optional<std::vector<uint8_t>> get(std::string_view key) const;

  std::span<const AssetEntry> entries() const { return entries_; }
  const std::vector<std::string>& scriptHashes() const { return scriptHashes_; }
  // The page has no inline script, so every page's list is empty.
  std::vector<std::string> inlineScriptHashes(std::string_view) const { return {}; }
  uint64_t storedBytes() const;
  uint64_t uncompressedBytes() const;

 private:
  std::span<const AssetEntry> entries_;
  std::span<const uint16_t> slots_;
  std::span<const uint8_t> blob_;
  std::vector<std::string> scriptHashes_;
};

// FNV-1a over the key; shared by the build-time generator and the lookup.
uint64_t assetKeyHash(std::string_view key);

// Lays keys out for AssetTable: a power-of-two table at most half full, each key in its hash's slot or
// the next free one after it (linear probing), so any number of keys places in one pass and a lookup
// ends at the first empty slot. Slot values are key index + 1.
std::vector<uint16_t> placeAssetKeys(std::span<const std::string_view> keys);

// Brotli-decodes `stored`; nothing when the bytes are not a complete, valid stream.
std::optional<std::vector<uint8_t>> brotliDecode(std::span<const uint8_t> stored);

}  // namespace velmo::config
