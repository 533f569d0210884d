#pragma once
// Engine errors reach JavaScript as `Error` objects with exactly the engine's message text
// (without this an uncaught C++ exception surfaces as a bare pointer number). Wrap a bound call:
//   return callRethrowingAsJsError([&] { return velmo::parseJson(text); });
#include <emscripten/val.h>

#include <exception>
#include <string>

namespace velmo::bindings {

template <typename Call>
auto callRethrowingAsJsError(Call&& call) -> decltype(call()) {
  std::string message;
  try {
    return call();
  } catch (const std::exception& error) {
    message = error.what();
  }
  // Thrown after the handler ends, so the C++ exception is already released.
  emscripten::val::global("Error").new_(message).throw_();
}

}  // namespace velmo::bindings
