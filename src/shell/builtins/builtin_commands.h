#pragma once
// The shell's own command sets, registered when the application is built, in this order: path,
// event, window, webview, app, resources, image (menu has no commands on this platform).
namespace velmo::shell {

class Shell;

void registerEventCommands(Shell& shell);
void registerWindowCommands(Shell& shell);
void registerWebviewCommands(Shell& shell);
void registerAppCommands(Shell& shell);
void registerResourceCommands(Shell& shell);
void registerImageCommands(Shell& shell);

}  // namespace velmo::shell
