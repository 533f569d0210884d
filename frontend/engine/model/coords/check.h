#pragma once
#include <stdexcept>
#include <string>

namespace velmo {

// Fails with `message` when `condition` is false. (The name `assert` belongs to the C macro.)
inline void check(bool condition, const std::string& message) {
  if (!condition) throw std::runtime_error(message);
}

}  // namespace velmo
