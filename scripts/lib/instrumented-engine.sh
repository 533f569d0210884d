# Sourced by scripts/fuzz and scripts/sanitize-engine: configures build/fuzz, the engine compiled once
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer (plus libFuzzer's coverage hooks),
# which both the fuzz targets and the engine's native tests link against.
instrumented_engine_configure() {
  local launcher=()
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Over libstdc++: Debian's libFuzzer runtime is built against it. (The wasm build compiles the
  # engine with clang over libc++.) Line tables are all a sanitizer report needs (file and line of
  # each frame); full debug information only adds compile time.
  local flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
  source scripts/lib/generator.sh
  build_folder_generator build/fuzz
  cmake "${generator[@]}" -S frontend/engine -B build/fuzz -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++-14 -DVELMO_ENGINE_FUZZ=ON -DVELMO_ENGINE_BENCH=OFF \
    -DVELMO_WERROR="${VELMO_WERROR:-OFF}" -DCMAKE_UNITY_BUILD="${VELMO_UNITY_BUILD:-OFF}" \
    "${launcher[@]}" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
}
