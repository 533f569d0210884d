#include "lib/dispatch_command.h"

namespace velmo::lib {

bool dispatch_command(shell::Invocation&) {
  // The application's commands are added with the command bridge.
  return false;
}

}  // namespace velmo::lib
