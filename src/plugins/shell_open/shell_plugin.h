#pragma once
// Opens addresses with the system's handler. Its own rule, not a scope: only "mailto:", "tel:",
// "http://" and "https://" addresses with at least a word character and one more character.
#include <string>

#include "shell/plugin.h"

namespace velmo::plugins {

class ShellPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "shell"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
};

// The default open rule: ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+
bool shellOpenAllowed(const std::string& address);

// Hands an address to the desktop's default handler; throws CommandError when none takes it.
void openWithSystem(const std::string& address);

}  // namespace velmo::plugins
