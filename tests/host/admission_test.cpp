/*
 * Checks how a command is admitted, routed and answered. The admission cases ask the generated
 * permission tables directly; the router cases send an Invocation through a CommandRouter over a
 * small registry and read the text that its Responder delivers. Worker commands go to a vector
 * that stands in for the executor, so a test decides when, or whether, a task runs. The remaining
 * cases pin the single-answer rule of Responder, the refusal of duplicate keys and the choice of a
 * request's origin.
 */
#include <gtest/gtest.h>

#include "config/permissions/permission_tables.h"
#include "lib/dispatch_command.h"
#include "shell/acl/admission.h"
#include "shell/bridge/request_origin.h"
#include "shell/command_router.h"

using namespace velmo;
using namespace velmo::shell;

namespace {

// Built on first use and shared by the tests, hence const. A test that needs other rules changes
// its own copy.
const config::PermissionTables& tables() {
  static const config::PermissionTables t = config::buildPermissionTables();
  return t;
}

// The last field is true for a local page; the cases below set it to false for a remote one.
Caller mainWindow() { return {"main", "main", true}; }

// Routes one command through a registry holding a stand-in handler for every key the program
// answers; returns the answer as "ok:<json>" or "err:<text>".
std::string routeThrough(const std::string& command, const Caller& caller,
                         const std::vector<std::string>& answered) {
  CommandRegistry registry;
  for (const auto& key : answered) {
    // "plugin:" is 7 bytes long. For "plugin:fs|stat" the bar is at 9, so the plugin is substr(7,
    // 2) = "fs" and the command is substr(10) = "stat".
    auto bar = key.find('|');
    registry.add(key.substr(7, bar - 7), key.substr(bar + 1), RunsOn::MainThread,
                 answering([](Invocation& in) -> Json { return in.command; }));
  }
  // The executor can be null because the handlers above are all registered for the main thread, so
  // nothing is handed to a worker.
  CommandRouter router(tables(), registry, &lib::dispatch_command, nullptr);
  std::string result;
  Invocation invocation;
  invocation.command = command;
  invocation.args = {{"name", "Ada"}};
  // Captures `result` by reference, which works because the answer arrives before `route` returns.
  // String answers are taken raw, without the quotes that dump() would add.
  invocation.responder = Responder([&](const Answer& a) {
    result = (a.ok ? "ok:" : "err:") + (a.value.is_string() ? a.value.get<std::string>() : a.value.dump());
  });
  router.route(std::move(invocation), caller);
  return result;
}

}  // namespace

TEST(CommandTable, HoldsEveryGrantOfTheCapability) {
  size_t grants = 0;
  for (const auto& [key, list] : tables().allowed) {
    grants += list.size();
    for (const auto& grant : list) {
      EXPECT_EQ(grant.context, config::ExecutionContext::Local) << key;
      EXPECT_EQ(grant.windows, std::vector<std::string>{"main"}) << key;
      EXPECT_TRUE(grant.webviews.empty()) << key;
      EXPECT_FALSE(grant.scopeId.has_value()) << key;
    }
  }
  // A key with two grants counts once in the first total and twice in the second, so the two
  // numbers move separately when a permission is added.
  EXPECT_EQ(tables().allowed.size(), 142u);
  EXPECT_EQ(grants, 176u);
  EXPECT_TRUE(tables().denied.empty());
  EXPECT_TRUE(tables().commandScopes.empty());
  // Granted twice: by a set's default and by an explicit permission.
  for (const char* key : {"plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|read_dir", "plugin:shell|open",
                          "plugin:updater|check", "plugin:window|is_maximized", "plugin:window|theme"})
    EXPECT_EQ(tables().allowed.at(key).size(), 2u) << key;
  for (const char* key :
       {"plugin:window|close", "plugin:window|destroy", "plugin:window|minimize", "plugin:window|set_theme",
        "plugin:window|start_dragging", "plugin:window|toggle_maximize"})
    EXPECT_EQ(tables().allowed.at(key).size(), 1u) << key;
}

TEST(CommandTable, GlobalScopesInOrder) {
  const auto& fs = tables().globalScopes.at("fs");
  // Stops the test here if the size is wrong, since the indexes below would then run past the end.
  ASSERT_EQ(fs.allow.size(), 16u);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(fs.allow[0], (Json{{"path", "$APPCONFIG"}}));
  EXPECT_EQ(fs.allow[6], (Json{{"path", "$APPCONFIG/*"}}));
  EXPECT_EQ(fs.allow[15], (Json{{"path", "**/*"}}));
  EXPECT_TRUE(fs.deny.empty());
  const auto& opener = tables().globalScopes.at("opener");
  ASSERT_EQ(opener.allow.size(), 4u);
  EXPECT_EQ(opener.allow[0], (Json{{"url", "mailto:*"}}));
  EXPECT_EQ(opener.allow[3], (Json{{"url", "https://*"}}));
}

TEST(Admission, DecidesByKeyWindowAndOrigin) {
  struct Case {
    const char* key;
    Caller caller;
    bool admitted;
  };
  // Each refused case differs from an admitted one in a single respect: the window label, the
  // local flag, or the key. The trailing space and the upper-case "FS" show that keys are compared
  // exactly.
  const Case cases[] = {
      {"plugin:fs|read_text_file", mainWindow(), true},
      {"plugin:fs|read_text_file", {"settings", "settings", true}, false},
      {"plugin:fs|read_text_file", {"main", "main", false}, false},  // a remote page in the main window
      {"plugin:fs|open", mainWindow(), false},                       // the plugin has it; the table does not
      {"plugin:window|maximize", mainWindow(), false},
      {"plugin:window|toggle_maximize", mainWindow(), true},
      {"plugin:tray|new", mainWindow(), true},
      {"plugin:fs|scope-app-index", mainWindow(), true},
      {"plugin:fs|read_text_file ", mainWindow(), false},
      {"plugin:FS|read_text_file", mainWindow(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(admitted(tables(), c.key, c.caller), c.admitted) << c.key << " from " << c.caller.windowLabel;
}

TEST(Admission, ADenialWinsOverAGrant) {
  // A copy, so that the added denial does not leak into other tests through the shared tables.
  config::PermissionTables t = tables();
  // "ma*" matches the label "main", so denials take window patterns too. Only this key is denied:
  // "exists" on the next lines stays admitted.
  t.denied["plugin:fs|stat"] = {
      config::PermissionGrant{config::ExecutionContext::Local, {"ma*"}, {}, std::nullopt}};
  EXPECT_FALSE(admitted(t, "plugin:fs|stat", mainWindow()));
  EXPECT_TRUE(admitted(t, "plugin:fs|exists", mainWindow()));
}

TEST(CommandRouter, AnswersWithTheExactTexts) {
  const std::vector<std::string> answered = {"plugin:fs|read_text_file", "plugin:window|toggle_maximize",
                                             "plugin:window|maximize"};
  struct Case {
    std::string command;
    Caller caller;
    std::string answer;
  };
  // Admission comes before the handler lookup. "plugin:fs|open" has neither grant nor handler and
  // gets the ACL text; "not found" is reached only by granted plugin commands and by bare names
  // the application does not take.
  const Case cases[] = {
      {"plugin:fs|read_text_file", mainWindow(), "ok:plugin:fs|read_text_file"},
      {"plugin:fs|read_text_file",
       {"other", "other", true},
       "err:Command plugin:fs|read_text_file not allowed by ACL"},
      {"plugin:fs|open", mainWindow(), "err:Command plugin:fs|open not allowed by ACL"},
      // A handler exists, but the table does not grant it.
      {"plugin:window|maximize", mainWindow(), "err:Command plugin:window|maximize not allowed by ACL"},
      {"plugin:window|toggle_maximize", mainWindow(), "ok:plugin:window|toggle_maximize"},
      // In the table, but nothing answers them.
      {"plugin:tray|new", mainWindow(), "err:Command plugin:tray|new not found"},
      {"plugin:fs|scope-app-recursive", mainWindow(), "err:Command plugin:fs|scope-app-recursive not found"},
      // Bare names go to the application without a check, whatever the window.
      {"greet", {"other", "other", false}, "ok:Hello, Ada! You've been greeted from C++!"},
      {"get_system_font", mainWindow(), "err:Command get_system_font not found"},
      {"Greet", mainWindow(), "err:Command Greet not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(routeThrough(c.command, c.caller, answered), c.answer) << c.command;
}

TEST(CommandRouter, CutsHugeCommandNamesInItsAnswers) {
  const std::string ellipsis = "\xE2\x80\xA6";
  // The limit counts the name's bytes without the ellipsis. In the next case "plugin:" uses up 7
  // of them, which leaves kShownCommandBytes - 7 for the x's.
  EXPECT_EQ(routeThrough(std::string(1 << 20, 'x'), mainWindow(), {}),
            "err:Command " + std::string(kShownCommandBytes, 'x') + ellipsis + " not found");
  EXPECT_EQ(
      routeThrough("plugin:" + std::string(1 << 20, 'x'), mainWindow(), {}),
      "err:Command plugin:" + std::string(kShownCommandBytes - 7, 'x') + ellipsis + " not allowed by ACL");
  // Cut before a character that would not fit whole ("é" is two bytes).
  std::string accents;
  while (accents.size() < 300) accents += "\xC3\xA9";
  // The "a" shifts every two-byte character to an odd offset. With "a" and kShownCommandBytes - 2
  // bytes of accents, one byte is left, too little for another "é", so the cut falls one byte
  // short of the limit. This expectation needs an even limit.
  EXPECT_EQ(shownCommandName("a" + accents), "a" + accents.substr(0, kShownCommandBytes - 2) + ellipsis);
  // A name of exactly the limit is shown whole, with no ellipsis.
  EXPECT_EQ(shownCommandName(std::string(kShownCommandBytes, 'y')), std::string(kShownCommandBytes, 'y'));
}

TEST(CommandRouter, WorkerCommandsRunOnTheExecutorAndFailuresBecomeAnswers) {
  CommandRegistry registry;
  // The handler throws instead of answering; the router has to turn the error's text into the
  // answer, even though the throw happens later, inside the queued task.
  registry.add("fs", "stat", RunsOn::Worker, [](Invocation&) { throw CommandError("disk on fire"); });
  std::vector<std::function<void()>> queued;
  // No application handler is needed, as only a plugin command is routed. The executor just stores
  // the task.
  CommandRouter router(tables(), registry, nullptr,
                       [&](std::function<void()> task) { queued.push_back(std::move(task)); });
  std::string result;
  Invocation invocation;
  invocation.command = "plugin:fs|stat";
  invocation.responder = Responder([&](const Answer& a) { result = a.value.get<std::string>(); });
  router.route(std::move(invocation), mainWindow());
  EXPECT_EQ(result, "");  // not answered until the worker runs it
  ASSERT_EQ(queued.size(), 1u);
  // Plays the worker's part on the test's own thread, so the answer is there as soon as the call
  // returns.
  queued[0]();
  EXPECT_EQ(result, "disk on fire");
}

TEST(Responder, DeliversExactlyOneAnswer) {
  int calls = 0;
  Responder responder([&](const Answer&) { ++calls; });
  // Copies share one answered state: resolving the copy marks the original as answered, and the
  // later reject on the original is ignored.
  Responder copy = responder;
  EXPECT_FALSE(responder.answered());
  copy.resolve(1);
  responder.reject("late");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(responder.answered());
}

TEST(Responder, ACommandDroppedUnansweredAnswersThatItWasDropped) {
  std::vector<std::string> answers;
  {
    Responder responder(
        [&](const Answer& a) { answers.push_back((a.ok ? "ok:" : "err:") + a.value.get<std::string>()); });
    // The copy is moved into an inner scope and destroyed there. That must not answer, because
    // `responder` still holds the shared state; the answer comes when the outer block drops the
    // last holder.
    Responder copy = responder;
    { Responder moved = std::move(copy); }
    EXPECT_TRUE(answers.empty()) << "answered while a copy was still held";
  }
  EXPECT_EQ(answers, std::vector<std::string>{"err:command dropped"});
  // Once answered, dropping it adds nothing.
  answers.clear();
  {
    // The temporary dies at the end of this statement, after "done" was delivered, so its
    // destruction must not add a second answer.
    Responder([&](const Answer& a) { answers.push_back(a.value.get<std::string>()); }).resolve("done");
  }
  EXPECT_EQ(answers, std::vector<std::string>{"done"});
  // A worker task that never runs (its queue is torn down) still answers.
  std::string result;
  {
    CommandRegistry registry;
    registry.add("fs", "stat", RunsOn::Worker, [](Invocation& in) { in.responder.resolve(1); });
    // Destroyed at the end of the block with the task still inside, which releases the last
    // Responder. `result` is declared outside the block so that the callback can still write to it
    // then.
    std::vector<std::function<void()>> queued;
    CommandRouter router(tables(), registry, nullptr,
                         [&](std::function<void()> task) { queued.push_back(std::move(task)); });
    Invocation invocation;
    invocation.command = "plugin:fs|stat";
    invocation.responder = Responder([&](const Answer& a) { result = a.value.get<std::string>(); });
    router.route(std::move(invocation), mainWindow());
    EXPECT_EQ(result, "");
  }
  EXPECT_EQ(result, "command dropped");
}

TEST(CommandRegistry, RefusesToRegisterAKeyTwice) {
  CommandRegistry registry;
  registry.add("fs", "stat", RunsOn::Worker, [](Invocation&) {});
  registry.add("fs", "lstat", RunsOn::Worker, [](Invocation&) {});
  try {
    // Uses another RunsOn than the first registration, so that the check after the catch would
    // notice if the refused call had replaced the entry.
    registry.add("fs", "stat", RunsOn::MainThread, [](Invocation&) {});
    ADD_FAILURE() << "a second registration of plugin:fs|stat was taken";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "command plugin:fs|stat registered twice");
  }
  EXPECT_EQ(registry.find("plugin:fs|stat")->runsOn, RunsOn::Worker);
  // Keys come back sorted: "lstat" is first although "stat" was added before it.
  EXPECT_EQ(registry.keys(), (std::vector<std::string>{"plugin:fs|lstat", "plugin:fs|stat"}));
}

TEST(RequestOrigin, ComesFromOriginOrElseTheReferrer) {
  struct Case {
    const char* origin;
    const char* referer;
    std::string expected;
  };
  // The origin is the scheme and host, with the port if there is one; path, query and fragment are
  // cut. The host is kept up to the next slash, so "localhost.evil.example" stays distinct from
  // "localhost". A referrer that does not parse gives an empty string.
  const Case cases[] = {
      {nullptr, "velmo://localhost/index.html", "velmo://localhost"},
      {nullptr, "velmo://localhost/deep/page.html?x#y", "velmo://localhost"},
      {"http://127.0.0.1:8080", "velmo://localhost/index.html", "http://127.0.0.1:8080"},  // Origin wins
      {nullptr, "http://127.0.0.1:8080/embed.html", "http://127.0.0.1:8080"},
      {nullptr, "velmo://localhost.evil.example/index.html", "velmo://localhost.evil.example"},
      {"null", nullptr, "null"},  // sandboxed frames
      {nullptr, nullptr, ""},
      {nullptr, "not a url", ""},
  };
  // A null referrer is printed as "-", since a null char pointer must not be streamed.
  for (const auto& c : cases)
    EXPECT_EQ(requestOrigin(c.origin, c.referer), c.expected) << (c.referer ? c.referer : "-");
}
