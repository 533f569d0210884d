#pragma once
// WebDriver control for the end-to-end tests. Compiled in only by test builds
// (VELMO_TEST_AUTOMATION), and then active only when the driver starts us with "--automation".
namespace velmo::shell {

class Shell;

bool automationRequested();
void enableAutomation(Shell& shell);

}  // namespace velmo::shell
