/*
 * Lets a WebDriver session drive the running application in test builds; in other builds both
 * functions are stubs, so callers need no conditional code. Once automation is allowed on the
 * context, WebKit signals a new session, which is given the application's name and version and
 * then the web view to control. The shell must outlive these signal connections.
 */
#include "shell/automation.h"

#include <string>

#include "shell/command_line.h"
#include "shell/shell.h"

namespace velmo::shell {

#ifdef VELMO_TEST_AUTOMATION

bool automationRequested() {
  // The program takes no arguments of its own; only test builds look for the driver's flag.
  for (const auto& arg : ownCommandLine())
    if (arg == "--automation") return true;
  return false;
}

void enableAutomation(Shell& shell) {
  webkit_web_context_set_automation_allowed(shell.webContext(), TRUE);
  g_signal_connect(shell.webContext(), "automation-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                     WebKitApplicationInfo* info = webkit_application_info_new();
                     webkit_application_info_set_name(info, "Velmo");
                     webkit_application_info_set_version(info, 0, 1, 1);
                     webkit_automation_session_set_application_info(session, info);
                     webkit_application_info_unref(info);
                     g_signal_connect(
                         session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                           // The session gets the existing main window's view, not a new one; null
                           // when that window is not there.
                           AppWindow* main = static_cast<Shell*>(self)->window("main");
                           return main ? main->webView() : nullptr;
                         }),
                         self);
                   }),
                   &shell);
}

#else

bool automationRequested() { return false; }
void enableAutomation(Shell&) {}

#endif

}  // namespace velmo::shell
