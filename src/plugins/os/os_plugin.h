#pragma once
// Operating-system facts: platform, architecture, family, locale, kernel version.
#include "shell/plugin.h"

namespace velmo::plugins {

class OsPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "os"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
};

}  // namespace velmo::plugins
