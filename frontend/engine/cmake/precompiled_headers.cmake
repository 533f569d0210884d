# Precompiled standard headers. An engine file is ~55,000 lines after preprocessing, all but ~2,000 of
# them the standard library; parsing them is a large share of its compile time (natively, under
# Emscripten and in the instrumented clang build alike). The list holds only standard headers, the
# ones a quarter or more of the engine's files reach: a layer still sees no header of a layer above.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (to find a file that forgot an include).
set(VELMO_ENGINE_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <deque> <functional> <iterator> <limits> <map>
  <memory> <optional> <ostream> <span> <stdexcept> <string> <string_view> <tuple> <unordered_map>
  <unordered_set> <utility> <variant> <vector>)

# The first layer compiles the header; every other layer reuses it (same compiler flags throughout).
function(velmo_engine_precompiled_headers target)
  get_property(owner GLOBAL PROPERTY VELMO_ENGINE_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${VELMO_ENGINE_PRECOMPILED_HEADERS})
    set_property(GLOBAL PROPERTY VELMO_ENGINE_PCH_OWNER ${target})
  endif()
endfunction()
