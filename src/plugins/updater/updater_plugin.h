#pragma once
// Self-update: "check" reads the release feed, "download" fetches and verifies the signed archive,
// "install" puts its program in place of the running one ("download_and_install" does both).
// Network work runs on threads of its own, never on the pool that serves file commands.
#include <atomic>
#include <memory>
#include <string>

#include "plugins/updater/minisign.h"
#include "plugins/updater/semantic_version.h"
#include "shell/plugin.h"

namespace velmo::plugins {

struct UpdaterSettings {
  std::string endpoint;   // empty: the updater is off in this build
  std::string publicKey;  // base64 of the minisign key file
  bool allowLoopbackHttp = false;
  std::string installTarget;  // the executable recorded at start-up
};

class UpdaterPlugin : public shell::Plugin {
 public:
  std::string_view name() const override { return "updater"; }
  void initialize(shell::Shell& shell, const shell::Json& config) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// What this build may contact: release builds the configured endpoint; test and development builds
// nothing, unless a test build was started with "--update-feed=<loopback address>" (and then
// "--update-pubkey=<base64>" replaces the key).
UpdaterSettings updaterSettings(const shell::Json& config);

}  // namespace velmo::plugins
