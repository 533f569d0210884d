#include "config/asset_table.h"

#include <brotli/decode.h>

namespace velmo::config {

uint64_t assetKeyHash(std::string_view key, uint64_t seed) {
  uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 29;
  return h;
}

AssetTable::AssetTable(std::span<const AssetEntry> entries, std::span<const uint16_t> slots, uint64_t seed,
                       std::span<const uint8_t> blob, std::vector<std::string> scriptHashes)
    : entries_(entries), slots_(slots), seed_(seed), blob_(blob), scriptHashes_(std::move(scriptHashes)) {}

const AssetEntry* AssetTable::find(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  std::string withSlash;
  if (key.empty() || key.front() != '/') {
    withSlash = "/";
    withSlash += key;
    key = withSlash;
  }
  uint16_t slot = slots_[assetKeyHash(key, seed_) & (slots_.size() - 1)];
  if (slot == 0) return nullptr;
  const AssetEntry& entry = entries_[slot - 1];
  return entry.key == key ? &entry : nullptr;
}

std::optional<std::vector<uint8_t>> AssetTable::get(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (!entry) return std::nullopt;
  if (uint64_t(entry->offset) + entry->storedSize > blob_.size()) return std::nullopt;
  return brotliDecode(blob_.subspan(entry->offset, entry->storedSize));
}

uint64_t AssetTable::storedBytes() const {
  uint64_t total = 0;
  for (const auto& e : entries_) total += e.storedSize;
  return total;
}

uint64_t AssetTable::uncompressedBytes() const {
  uint64_t total = 0;
  for (const auto& e : entries_) total += e.size;
  return total;
}

std::optional<std::vector<uint8_t>> brotliDecode(std::span<const uint8_t> stored) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(stored.size());
  size_t availableIn = stored.size();
  const uint8_t* nextIn = stored.data();
  uint8_t buffer[65536];
  BrotliDecoderResult result;
  do {
    size_t availableOut = sizeof buffer;
    uint8_t* nextOut = buffer;
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    out.insert(out.end(), buffer, nextOut);
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS || availableIn != 0) return std::nullopt;
  return out;
}

}  // namespace velmo::config
