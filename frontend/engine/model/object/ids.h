#pragma once
// Object ids and the seed hash of ids.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmo {

// Fills the buffer with random bytes; throws when it cannot.
using RandomBytesSource = std::function<void(unsigned char* buffer, std::size_t size)>;

// A new id: 21 characters of the URL-safe alphabet (A-Z, a-z, 0-9, "_", "-"), each from the low
// 6 bits of one byte of a cryptographically strong source (getentropy: the kernel natively,
// crypto.getRandomValues in the web build).
std::string newId();

// Replaces the random source (tests make ids predictable with it); an empty function restores
// the platform source. Returns the previous source.
RandomBytesSource setIdRandomSource(RandomBytesSource source);

// The stable seed of a text (a shape's sketchy rendering is seeded with the hash of its id): over
// the UTF-16 code units c of the text, h = c + (int32(h) << 6) + (int32(h) << 16) - h, with each
// shift done in 32-bit signed arithmetic and the sum kept as JS keeps it (a double).
double hashString(std::string_view text);

}  // namespace velmo
