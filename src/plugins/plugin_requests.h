#pragma once
// What the smaller plugins' commands take, decoded before they act.
#include <cstdint>
#include <string>

#include "shell/invocation.h"

namespace velmo::plugins {

// process|exit: the exit code, 0 when none is given.
struct ExitRequest {
  int code = 0;
};
ExitRequest exitRequest(const shell::Invocation& in);

// opener|open_url (`url`) and shell|open (`path`): opening with a named program is refused.
struct OpenRequest {
  std::string address;
};
OpenRequest openRequest(const shell::Invocation& in, const char* key);

// clipboard-manager|write_text.
struct ClipboardTextRequest {
  std::string text;
};
ClipboardTextRequest clipboardTextRequest(const shell::Invocation& in);

// clipboard-manager|write_image: {image: rid}, the resource form the page sends.
struct ClipboardImageRequest {
  uint32_t rid = 0;
};
ClipboardImageRequest clipboardImageRequest(const shell::Invocation& in);

}  // namespace velmo::plugins
