#pragma once
// The application's own commands: names without the "plugin:" prefix.
#include "shell/invocation.h"

namespace velmo::lib {

// Returns true when it took the command (and answered it), false for any other name.
bool dispatch_command(shell::Invocation& invocation);

}  // namespace velmo::lib
