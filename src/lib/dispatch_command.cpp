/*
 * Answers the application's own commands by comparing the command name with a fixed set and
 * running the matching handler. Each handler answers through the invocation's responder, turning
 * the exceptions it expects into rejections. The return value tells the caller only whether the
 * name was known, so a rejected command still counts as taken.
 */
#include "lib/dispatch_command.h"

#include <cstring>

#include "lib/system_fonts.h"
#include "shell/app_window.h"

namespace velmo::lib {

namespace {

void get_system_fonts(shell::Invocation& invocation) {
  try {
    invocation.responder.resolve(systemFontFamilies());
  } catch (const std::exception& e) {
    invocation.responder.reject(e.what());
  }
}

void open_devtools(shell::Invocation& invocation) {
  // The inspector belongs to a window's web view, so a call without a window is rejected before
  // the pointer is used.
  if (!invocation.window) {
    invocation.responder.reject("current webview is not a webview window");
    return;
  }
  webkit_web_inspector_show(webkit_web_view_get_inspector(invocation.window->webView()));
  invocation.responder.resolve(nullptr);
}

void greet(shell::Invocation& invocation) {
  try {
    invocation.responder.resolve(greeting(invocation.args));
  } catch (const shell::CommandError& e) {
    invocation.responder.reject(e.what());
  }
}

bool named(const std::string& command, const char* name, size_t length) {
  // The length must equal that of the literal, as 5 for "greet"; once the sizes match, memcmp
  // stays within both buffers.
  return command.size() == length && std::memcmp(command.data(), name, length) == 0;
}

}  // namespace

std::string greeting(const shell::Json& args) {
  const char* prefix = "invalid args `name` for command `greet`: ";
  if (!args.is_object() || !args.contains("name"))
    throw shell::CommandError(std::string(prefix) + "command greet missing required key name");
  const auto& name = args["name"];
  if (!name.is_string())
    throw shell::CommandError(std::string(prefix) + "invalid type: " + name.type_name() + " `" + name.dump() +
                              "`, expected a string");
  return "Hello, " + name.get<std::string>() + "! You've been greeted from C++!";
}

bool dispatch_command(shell::Invocation& invocation) {
  const std::string& command = invocation.command;
  // Length first, then the bytes.
  if (named(command, "get_system_fonts", 16)) {
    get_system_fonts(invocation);
    return true;
  }
  if (named(command, "open_devtools", 13)) {
    open_devtools(invocation);
    return true;
  }
  if (named(command, "greet", 5)) {
    greet(invocation);
    return true;
  }
  return false;
}

}  // namespace velmo::lib
