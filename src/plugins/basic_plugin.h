#pragma once
// A plugin that is registered under its name and runs on its defaults; its commands are answered
// through the command bridge.
#include <string>

#include "shell/plugin.h"

namespace velmo::plugins {

class BasicPlugin : public shell::Plugin {
 public:
  explicit BasicPlugin(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace velmo::plugins
