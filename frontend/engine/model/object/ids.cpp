/*
 * Makes random object ids and hashes text to a number. newId draws its bytes through
 * currentSource, the one shared source that setIdRandomSource swaps, so a swap affects later ids.
 * hashString uses no random source, so equal texts give equal results.
 */
#include "model/object/ids.h"

#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/js_number.h"
#include "core/utf.h"

namespace velmo {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
constexpr std::size_t kIdLength = 21;

void platformRandomBytes(unsigned char* buffer, std::size_t size) {
  // getentropy serves at most 256 bytes per call; ids need far fewer.
  if (size > 256 || getentropy(buffer, size) != 0)
    throw std::runtime_error("No secure random source for ids");
}

RandomBytesSource& currentSource() {
  static RandomBytesSource source = platformRandomBytes;
  return source;
}

}  // namespace

std::string newId() {
  unsigned char bytes[kIdLength];
  currentSource()(bytes, kIdLength);
  std::string id(kIdLength, ' ');
  // 64 divides 256, so uniform bytes make each character equally likely, and the mask keeps the
  // index inside the alphabet.
  for (std::size_t i = 0; i < kIdLength; ++i) id[i] = kAlphabet[bytes[i] & 63];
  return id;
}

RandomBytesSource setIdRandomSource(RandomBytesSource source) {
  if (!source) source = platformRandomBytes;
  return std::exchange(currentSource(), std::move(source));
}

double hashString(std::string_view text) {
  double h = 0;
  for (const char16_t unit : toUtf16(text)) {
    const auto w = static_cast<std::uint32_t>(jsToInt32(h));
    const auto shifted6 = static_cast<std::int32_t>(w << 6);
    const auto shifted16 = static_cast<std::int32_t>(w << 16);
    // For "AB", h is 65 after the first unit, then 66 + 4160 + 4259840 - 65 = 4264001.
    h = static_cast<double>(unit) + shifted6 + shifted16 - h;
  }
  return h;
}

}  // namespace velmo
