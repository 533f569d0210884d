/*
 * Registers small query handlers under "os". Platform, type and family are fixed strings, while
 * the locale and the kernel release are read anew on each call.
 */
#include "plugins/os/os_plugin.h"

#include <sys/utsname.h>

#include <clocale>
#include <cstdlib>

#include "shell/shell.h"

namespace velmo::plugins {

namespace {

// The build target decides, so a 32-bit x86 program says "x86" even under a 64-bit kernel; only
// targets not listed ask uname.
std::string arch() {
#if defined(__x86_64__)
  return "x86_64";
#elif defined(__aarch64__)
  return "aarch64";
#elif defined(__i386__)
  return "x86";
#elif defined(__arm__)
  return "arm";
#else
  struct utsname name;
  return uname(&name) == 0 ? name.machine : "unknown";
#endif
}

// "en-US" from LC_ALL / LC_MESSAGES / LANG ("en_US.UTF-8"); null when unset or "C".
shell::Json locale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset and the next one is tried.
    if (!value || !*value) continue;
    std::string tag(value);
    tag = tag.substr(0, tag.find_first_of(".@"));
    // Ends the search instead of moving on: LC_ALL=C.UTF-8 is cut to "C" and gives null even when
    // LANG is "de_DE.UTF-8".
    if (tag == "C" || tag == "POSIX") return nullptr;
    for (char& c : tag)
      if (c == '_') c = '-';
    return tag;
  }
  return nullptr;
}

}  // namespace

void OsPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  using shell::Invocation;
  using shell::Json;
  auto add = [&](const char* name, std::function<Json(Invocation&)> fn) {
    shell.commands().add("os", name, shell::RunsOn::MainThread, shell::answering(std::move(fn)));
  };
  add("platform", [](Invocation&) -> Json { return "linux"; });
  add("os_type", [](Invocation&) -> Json { return "linux"; });
  add("family", [](Invocation&) -> Json { return "unix"; });
  add("arch", [](Invocation&) -> Json { return arch(); });
  add("exe_extension", [](Invocation&) -> Json { return ""; });
  add("locale", [](Invocation&) -> Json { return locale(); });
  add("version", [](Invocation&) -> Json {
    struct utsname name;
    return uname(&name) == 0 ? Json(name.release) : Json("unknown");
  });
}

}  // namespace velmo::plugins
