#pragma once
// Native message, confirmation and folder/file dialogs. They open on the main thread without
// blocking it; the command is answered when the user closes the dialog.
#include "shell/plugin.h"

namespace velmo::plugins {

class DialogPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "dialog"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
};

}  // namespace velmo::plugins
