#pragma once
// Opens addresses with the system's handler, within the opener URL scope. With "open links on
// click" on, it places a page script that hands qualifying link clicks to "plugin:opener|open_url".
#include "shell/plugin.h"

namespace velmo::plugins {

class OpenerPlugin : public shell::Plugin {
 public:
  explicit OpenerPlugin(bool openLinksOnClick) : openLinksOnClick_(openLinksOnClick) {}
  std::string_view name() const override { return "opener"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;
  std::vector<std::string> pageScripts() const override;

 private:
  bool openLinksOnClick_;
};

}  // namespace velmo::plugins
