#include "plugins/fs/fs_plugin.h"

#include "shell/shell.h"

namespace velmo::plugins {

void FsPlugin::initialize(shell::Shell& shell, const shell::Json& config) {
  // Without configuration a wildcard does not match a leading dot.
  bool literalDot = true;
  if (config.is_object() && config.contains("requireLiteralLeadingDot") &&
      config["requireLiteralLeadingDot"].is_boolean())
    literalDot = config["requireLiteralLeadingDot"].get<bool>();
  const auto& context = shell.context();
  auto scope = context.permissions.globalScopes.count("fs") ? context.permissions.globalScopes.at("fs")
                                                            : config::PluginScope{};
  commands_ = std::make_unique<fs::FsCommands>(
      shell::FsScope(scope, context.configuration.identifier, literalDot), context.configuration.identifier);
  commands_->registerOn(shell.commands());
}

}  // namespace velmo::plugins
