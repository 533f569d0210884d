#pragma once
// The application's plugins, in registration order, and its own command handler.
namespace velmo::shell {
class Shell;
}

namespace velmo {

// Registration order is also the order of initialisation, window and exit events and page scripts.
void addAppPlugins(shell::Shell& shell);

}  // namespace velmo
