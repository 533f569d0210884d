#pragma once
// This process's own command line, read once from /proc (the entry point takes no arguments).
#include <string>
#include <vector>

namespace velmo::shell {

std::vector<std::string> ownCommandLine();

}  // namespace velmo::shell
