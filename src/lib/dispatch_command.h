#pragma once
// The application's own commands: names without the "plugin:" prefix, outside the permission tables.
#include <string>

#include "shell/invocation.h"

namespace velmo::lib {

// Returns true when it took the command (and answered it), false for any other name.
bool dispatch_command(shell::Invocation& invocation);

// `greet`'s answer for its arguments; throws CommandError with the argument error for a missing
// or non-string `name`.
std::string greeting(const shell::Json& args);

}  // namespace velmo::lib
