#include "plugins/opener/opener_plugin.h"

#include "plugins/plugin_requests.h"
#include "plugins/shell_open/shell_plugin.h"
#include "shell/acl/scope.h"
#include "shell/shell.h"

namespace velmo::plugins {

namespace {

// Takes over a primary-button click without the command or option key on a link that opens
// elsewhere ("_blank", or control/shift held), when the link leaves the page's origin with a
// protocol the system's handler should open. Every other click is left alone.
constexpr const char* kLinkClickScript = R"JS(
(function () {
  var OPENABLE = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var target = event.target;
    var link = target && target.closest ? target.closest('a') : null;
    if (!link || !link.href) return;
    if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
    var url;
    try { url = new URL(link.href); } catch (error) { return; }
    if (url.origin === window.location.origin || OPENABLE.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    var bridge = window.__VELMO_IPC__;
    if (bridge) bridge.invoke('plugin:opener|open_url', { url: url.href });
  });
})();
)JS";

}  // namespace

void OpenerPlugin::initialize(shell::Shell& shell, const shell::Json&) {
  const auto& scopes = shell.context().permissions.globalScopes;
  config::PluginScope scope = scopes.count("opener") ? scopes.at("opener") : config::PluginScope{};
  shell.commands().add("opener", "open_url", shell::RunsOn::MainThread,
                       shell::answering([scope](shell::Invocation& in) -> shell::Json {
                         std::string url = openRequest(in, "url").address;
                         if (!shell::urlAllowed(scope, url))
                           throw shell::CommandError("Not allowed to open url " + url);
                         openWithSystem(url);
                         return nullptr;
                       }));
}

std::vector<std::string> OpenerPlugin::pageScripts() const {
  if (!openLinksOnClick_) return {};
  return {kLinkClickScript};
}

}  // namespace velmo::plugins
