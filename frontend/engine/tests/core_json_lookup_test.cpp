// Member lookups of JsonObject must not allocate: this file counts the allocations of the test
// program (a replaced global operator new) around lookups in small and wide objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "core/json.h"

namespace {
thread_local std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
// The nothrow forms too (temporary buffers use them): a sanitizer's own allocator serves any form
// left out, and its blocks must not reach the free() of the deletes above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace velmo {
namespace {

TEST(JsonObject, LookupsDoNotAllocate) {
  // Keys longer than any short-string buffer, so that making a std::string of one would allocate.
  const auto key = [](int i) { return "a-member-name-longer-than-a-short-string-" + std::to_string(i); };
  for (const int width : {4, 40}) {
    SCOPED_TRACE(width);
    JsonObject object;
    for (int i = 0; i < width; ++i) object.set(key(i), i);
    const std::string wanted = key(3);
    const std::string missing = key(99);
    const std::size_t before = allocations;
    const Json* found = object.find(std::string_view(wanted));
    const bool absent = !object.contains(std::string_view(missing));
    const double value = object.get(std::string_view(wanted)).asNumber();
    const std::size_t counted = allocations - before;
    EXPECT_EQ(counted, 0u);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(absent);
    EXPECT_EQ(value, 3);
  }
}

}  // namespace
}  // namespace velmo
