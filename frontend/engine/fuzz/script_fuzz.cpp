// Shape scripts come from documents: reading and evaluating any text must end in a value or an
// exception, within the budgets, whatever the text is.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "script/evaluate_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  // Host data of the kind a render script gets, so conversions both ways are exercised.
  static const std::vector<velmo::ScriptBinding> bindings{
      {"shape", velmo::Json::object({{"width", 120}, {"height", 80}, {"label", "box"}})},
      {"points", velmo::Json::array({velmo::Json::array({0, 0}), velmo::Json::array({10, 5})})},
  };
  velmo::ScriptOptions options;
  // Smaller budgets than a document gets keep each run short; the limits' own paths are the same.
  options.limits.maxSteps = 20'000;
  options.limits.maxMemoryBytes = 4u << 20;
  options.log = [](std::string_view) {};
  try {
    velmo::evaluateScript(bindings, source, options);
  } catch (const std::exception&) {
  }
  return 0;
}
