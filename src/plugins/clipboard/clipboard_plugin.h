#pragma once
// The system clipboard: text and images. Images are written by resource id (from
// "plugin:image|from_bytes") and read as PNG bytes.
#include "shell/plugin.h"

namespace velmo::plugins {

class ClipboardPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "clipboard-manager"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
};

}  // namespace velmo::plugins
