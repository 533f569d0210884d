#include "plugins/process/process_plugin.h"

#include <fstream>
#include <iterator>

#include "shell/shell.h"

namespace velmo::plugins {

namespace {

// This process's own command line, to start the new instance the same way.
std::vector<std::string> ownArguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

}  // namespace

void ProcessPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  using shell::Invocation;
  using shell::Json;
  shell.commands().add("process", "exit", shell::RunsOn::MainThread, [&shell](Invocation& in) {
    int code = in.args.contains("code") && in.args["code"].is_number_integer() ? in.args["code"].get<int>() : 0;
    in.responder.resolve(nullptr);
    // After the answer is on its way: the exit event saves window state, then the loop ends.
    shell::runOnMainThread([&shell, code] { shell.exit(code); });
  });
  shell.commands().add("process", "restart", shell::RunsOn::MainThread, [&shell](Invocation& in) {
    std::vector<std::string> args = ownArguments();
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    char* exe = g_file_read_link(self.c_str(), nullptr);
    std::string program = exe ? exe : (args.empty() ? self : args[0]);
    g_free(exe);
    argv.push_back(program.data());
    for (size_t i = 1; i < args.size(); ++i) argv.push_back(args[i].data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
      std::string reason = error ? error->message : "unknown error";
      if (error) g_error_free(error);
      throw shell::CommandError("failed to restart: " + reason);
    }
    in.responder.resolve(nullptr);
    shell::runOnMainThread([&shell] { shell.exit(0); });
  });
}

}  // namespace velmo::plugins
