/*
 * Looks up front-end files by key and unpacks them on demand. assetKeyHash picks the starting slot
 * both when placeAssetKeys lays out the table and when find searches it, so the hash and the
 * probing order must stay the same on both sides. The table object holds only spans over entries,
 * slots and blob, so that memory must outlive it.
 */
#include "config/asset_table.h"

#include <brotli/decode.h>

#include <stdexcept>

namespace velmo::config {

uint64_t assetKeyHash(std::string_view key) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  // The slot index uses only the low bits, so the high bits are folded into them.
  h ^= h >> 29;
  return h;
}

std::vector<uint16_t> placeAssetKeys(std::span<const std::string_view> keys) {
  if (keys.size() >= 0xFFFF) throw std::length_error("too many assets");
  // Five keys give 16 slots, the first power of two not below 10. Starting at 2 leaves a free slot
  // even for one key, so the probing below ends.
  size_t slotCount = 2;
  while (slotCount < keys.size() * 2) slotCount <<= 1;
  std::vector<uint16_t> slots(slotCount, 0);
  for (size_t i = 0; i < keys.size(); ++i) {
    size_t at = assetKeyHash(keys[i]) & (slotCount - 1);
    while (slots[at] != 0) at = (at + 1) & (slotCount - 1);
    slots[at] = static_cast<uint16_t>(i + 1);
  }
  return slots;
}

AssetTable::AssetTable(std::span<const AssetEntry> entries, std::span<const uint16_t> slots,
                       std::span<const uint8_t> blob, std::vector<std::string> scriptHashes)
    : entries_(entries), slots_(slots), blob_(blob), scriptHashes_(std::move(scriptHashes)) {}

const AssetEntry* AssetTable::find(std::string_view key) const {
  if (slots_.empty()) return nullptr;
  std::string withSlash;
  if (key.empty() || key.front() != '/') {
    withSlash = "/";
    withSlash += key;
    // key now views withSlash, which therefore has to live until the search is over.
    key = withSlash;
  }
  const size_t mask = slots_.size() - 1;
  size_t at = assetKeyHash(key) & mask;
  for (size_t probes = 0; probes < slots_.size(); ++probes, at = (at + 1) & mask) {
    uint16_t slot = slots_[at];
    // An empty slot proves the key absent. A slot number past the entries also counts as a miss,
    // which keeps the index below in range.
    if (slot == 0 || slot > entries_.size()) return nullptr;
    const AssetEntry& entry = entries_[slot - 1];
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

std::optional<std::vector<uint8_t>> AssetTable::get(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (!entry) return std::nullopt;
  // Widened to 64 bits so that the sum of two 32-bit values cannot wrap past the check.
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
  // A truncated stream ends asking for more input, and bytes left after a complete stream also
  // count as failure.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || availableIn != 0) return std::nullopt;
  return out;
}

}  // namespace velmo::config
