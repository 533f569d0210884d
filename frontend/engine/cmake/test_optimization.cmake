# VELMO_TEST_OPTIMIZATION (for example -O1; empty: the build type's level) compiles the native code
# that only tests and benchmarks run at another level: the engine's layers as the native build links
# them, the test kit and the test and benchmark executables. CI sets -O1: it only compiles the
# benchmarks, and -O3's code generation is a third of a test file's compile time. The wasm engine
# and the program keep the build type's level.
set(VELMO_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag for native test-only code (empty: the build type's)")

function(velmo_test_optimization target)
  if(VELMO_TEST_OPTIMIZATION AND NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE ${VELMO_TEST_OPTIMIZATION})
    # GCC 12 below -O2 takes the moves inside std::variant for reads of uninitialised members (as in
    # scripts/sanitize); clang's -Wuninitialized still checks this code in the wasm and fuzz builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()
