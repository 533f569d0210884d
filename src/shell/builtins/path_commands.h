#pragma once
// The built-in "path" command set: joining and splitting paths and resolving the user's folders.
#include <string>

#include "shell/command_router.h"

namespace velmo::shell {

void registerPathCommands(CommandRegistry& registry, const std::string& identifier);

}  // namespace velmo::shell
