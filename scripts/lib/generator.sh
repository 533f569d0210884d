# Sourced by the build scripts. `build_folder_generator <folder>` sets `generator` to the CMake
# arguments that pick the build tool for a folder made now: Ninja, which compiles a layer's files
# while the layers below are still being archived and keeps every core busy to the last link (make
# builds one library after the other, leaving cores idle at each). A folder made before keeps the
# tool it was made with: CMake cannot switch one. CMAKE_GENERATOR, when set, chooses instead.
build_folder_generator() {
  generator=()
  if [ ! -f "$1/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
}
