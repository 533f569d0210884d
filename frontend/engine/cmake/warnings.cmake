# Warnings for our own targets: -Wall -Wextra everywhere; CI builds (VELMO_WERROR=ON, which .ci/run
# asks for through the build scripts) turn every warning into an error. Third-party headers are system
# headers and stay quiet either way.
option(VELMO_WERROR "Treat warnings in our own code as errors" OFF)

function(velmo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # A batched build includes each source file into a generated one, so GCC takes a test fixture in a
  # file's anonymous namespace for one declared in a header. Files compiled one by one still warn.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(VELMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Tests and benchmarks build strings as "text" + std::string(...) throughout. GCC 12 misreads the
# inlined insertion at the front of the string as an overlapping copy (-Wrestrict), an oversized one
# (-Wstringop-overflow) or an out-of-bounds one (-Warray-bounds) inside <bits/char_traits.h>; the code
# is correct and clean under ASan. Product code appends instead and keeps all three; only these
# targets, and only on GCC 12, drop them.
function(velmo_test_warnings target)
  velmo_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endfunction()
