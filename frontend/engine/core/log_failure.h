#pragma once
// Logs a caught failure that the caller recovers from: "<prefix>: <message>" at error level.
// Never throws, so it is safe inside catch handlers and destructors even when the sink fails.
#include <exception>
#include <string_view>

namespace velmo {

void logFailure(std::string_view prefix, const std::exception_ptr& failure) noexcept;

}  // namespace velmo
