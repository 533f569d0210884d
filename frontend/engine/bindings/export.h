#pragma once
// The one way anything is exported from the engine's wasm modules. Every function registered here
// translates a C++ error into a JavaScript `Error` carrying exactly the engine's message text
// (without this an uncaught C++ exception surfaces in JavaScript as a bare pointer number).
//
//   VELMO_EXPORTS(geometry) {
//     velmo::bindings::exportFunction<&intersect>("geometryIntersect");
//     velmo::bindings::exportConstant("scriptMaxDepth", ScriptLimits{}.maxDepth);
//   }
//
// The names registered make up the module's export list (bindings/exports.txt), which a test
// compares with what the built module really exports.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Opens a block of registrations that runs when the module starts.
#define VELMO_EXPORTS(name) EMSCRIPTEN_BINDINGS(velmo_exports_##name)

namespace velmo::bindings {

// Runs `call`; a C++ exception leaves it as a JavaScript Error with the same message.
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

namespace detail {

// Text parameters cross as JavaScript values and are converted here. embind's own std::string
// parameter is not re-entrant in this runtime: without run-time code generation every call of one
// export shares a single array of wired arguments, so a nested call of the same export (a listener
// calling back into the engine while the outer call runs) makes the outer call free the inner
// call's text buffer a second time, corrupting the heap. A JavaScript value needs no freeing there,
// and its conversion below keeps its buffer to itself.
template <typename Arg>
constexpr bool kIsText = std::is_same_v<std::remove_cv_t<std::remove_reference_t<Arg>>, std::string>;

template <typename Arg>
using Wire = std::conditional_t<kIsText<Arg>, emscripten::val, Arg>;

template <typename Arg>
decltype(auto) unwire(Wire<Arg>& wire) {
  if constexpr (kIsText<Arg>) {
    if (!wire.isString()) throw std::invalid_argument("Expected a text argument");
    return wire.template as<std::string>();
  } else {
    return std::forward<Arg>(wire);
  }
}

template <auto Function, typename Result, typename... Args>
Result guarded(Wire<Args>... args) {
  return callRethrowingAsJsError([&]() -> Result { return Function(unwire<Args>(args)...); });
}

template <auto Function, typename Result, typename... Args>
void registerGuarded(const char* name, Result (*)(Args...)) {
  emscripten::function(name, &guarded<Function, Result, Args...>);
}

}  // namespace detail

// Exports the free function `Function` as `name`. Registering a name again with another number of
// arguments adds an overload (embind chooses by argument count).
template <auto Function>
void exportFunction(const char* name) {
  detail::registerGuarded<Function>(name, Function);
}

// Exports a value fixed when the module starts.
template <typename T>
void exportConstant(const char* name, const T& value) {
  emscripten::constant(name, value);
}

}  // namespace velmo::bindings
