#!/usr/bin/env bash
# Builds the program around the bare start page, for the launch bench's comparison (--vs): the
# test build's host with this folder's page and the product's font files, in build/start-page.
# Needs the product's front end built first (scripts/build test).
# usage: tests/e2e/bench/start-page/build.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
out="$root/build/start-page"
jobs="${VELMO_JOBS:-$(nproc)}"
[ -d "$root/frontend/dist/fonts" ] || { echo "build the front end first (scripts/build test)" >&2; exit 1; }

rm -rf "$out/dist"
mkdir -p "$out/dist"
cp "$here/index.html" "$here/start-page.js" "$root/frontend/dist/velmo.svg" "$out/dist/"
cp -r "$root/frontend/dist/fonts" "$out/dist/fonts"

# The compiler cache as scripts/build uses it: the host's objects are those of the test build.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DVELMO_TEST_AUTOMATION=ON \
  -DVELMO_FRONTEND_DIST="$out/dist" -DVELMO_WERROR="${VELMO_WERROR:-OFF}" \
  -DCMAKE_UNITY_BUILD="${VELMO_UNITY_BUILD:-OFF}" "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs" --target velmo
echo "built $out/velmo"
