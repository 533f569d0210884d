/*
 * Checks which paths and addresses the permission scopes let through, from the bare glob matcher
 * up to whole scopes. The glob tests call globMatch directly; the FsScope tests add folder
 * variables, normalising, denials and path limits on top of it. Some scopes are built by hand to
 * isolate one rule, others come from buildPermissionTables so that the program's real permissions
 * are tested. The opener test passes its scope straight to urlAllowed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/permissions/permission_tables.h"
#include "shell/acl/glob.h"
#include "shell/acl/scope.h"

using namespace velmo;
using namespace velmo::shell;

TEST(Glob, MatchesPathPatterns) {
  struct Case {
    const char* pattern;
    const char* path;
    bool literalDot;
    bool matches;
  };
  const Case cases[] = {
      {"**/*", "/home/ada/Documents/Velmo/a.velmo", false, true},
      {"**/*", "/home/ada/Documents/Velmo/.velmo/recents.json", false, true},
      {"**/*", "/home/ada/Documents/Velmo/.velmo/recents.json", true,
       false},  // hidden folder needs a literal dot
      {"**/*", "/", false, true},
      {"/data/*", "/data/a.json", false, true},
      {"/data/*", "/data/sub/a.json", false, false},  // "*" stays inside one name
      {"/data/*", "/data", false, false},
      {"/data/*", "/data/.hidden", false, true},
      {"/data/*", "/data/.hidden", true, false},
      {"/data/**", "/data/a/b/c", false, true},
      {"/data/**/x", "/data/x", false, true},  // "**" spans zero folders too
      {"/data/**/x", "/data/a/b/x", false, true},
      {"/data/**/x", "/data/a/b/y", false, false},
      {"/da?a/*", "/data/f", false, true},
      {"/da?a/*", "/da/a/f", false, false},  // "?" never matches a separator
      {"/a\\*b", "/a*b", false, true},       // escaped star is literal
      {"/a\\*b", "/axxb", false, false},
      {"main", "main", false, true},
      {"main", "mainx", false, false},
      {"*", "settings", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(globMatch(c.pattern, c.path, {c.literalDot}), c.matches)
        << c.pattern << " ~ " << c.path << " dot=" << c.literalDot;
}

TEST(Glob, StaysFastOnPathologicalPatterns) {
  std::string path = "/" + std::string(200, 'a') + "/b";
  // The last name is "b", so the final "c" can't match. A matcher that retried every way of
  // spreading the stars over 200 letters would seem to hang here.
  EXPECT_FALSE(globMatch("**/*a*a*a*a*a*a*a*a*a*a*/**/c", path));
}

TEST(Glob, MatchesVeryLongTextsWithMemoryOfThePatternOnly) {
  // Once a table of pattern × text: a path of some megabytes cost seconds and gigabytes.
  std::string deep;
  while (deep.size() < (8u << 20)) deep += "/abcdefgh";
  EXPECT_TRUE(globMatch("**/*", deep + "/file"));
  // Both refusals in this test are decided by the last name, so the matcher has to get through all
  // 8 MiB before it can answer.
  EXPECT_FALSE(globMatch("**/*", deep + "/.hidden", {true}));
  EXPECT_TRUE(globMatch("/abcdefgh/**/file", deep + "/file"));
  EXPECT_FALSE(globMatch("/abcdefgh/**/other", deep + "/file"));
}

TEST(FsScope, RefusesPathsTheSystemCannotName) {
  FsScope scope(config::buildPermissionTables().globalScopes.at("fs"), "app.velmo", false);
  EXPECT_TRUE(scope.allows("/home/ada/" + std::string(255, 'n')));
  EXPECT_FALSE(scope.allows("/home/ada/" + std::string(256, 'n')));
  EXPECT_FALSE(scope.allows("/home/ada/" + std::string(8u << 20, 'n')));
  // The text ends in ".json", but a system call reading it as a C string would stop at the NUL and
  // see "/etc/passwd".
  EXPECT_FALSE(scope.allows(std::string("/etc/passwd\0.json", 17)));
}

TEST(FsScope, AppliesFolderVariablesAndNormalises) {
  // The final 1 overwrites a value already in the environment, so the expected paths don't depend
  // on the account running the test.
  setenv("XDG_DATA_HOME", "/tmp/scope-test/data", 1);
  setenv("XDG_CONFIG_HOME", "/tmp/scope-test/conf[1]", 1);
  config::PluginScope onlyAppFolders;
  onlyAppFolders.allow = {{{"path", "$APPDATA"}}, {{"path", "$APPDATA/*"}}, {{"path", "$APPCONFIG/*"}}};
  FsScope scope(onlyAppFolders, "app.velmo", false);
  EXPECT_TRUE(scope.allows("/tmp/scope-test/data/app.velmo"));
  EXPECT_TRUE(scope.allows("/tmp/scope-test/data/app.velmo/settings.json"));
  EXPECT_TRUE(
      scope.allows("/tmp/scope-test/conf[1]/app.velmo/x"));  // glob characters in the folder stay literal
  // Read as a glob, "[1]" would be a set holding the character 1 and would admit this folder.
  EXPECT_FALSE(scope.allows("/tmp/scope-test/conf1/app.velmo/x"));
  // Normalised, this is /tmp/scope-test/data/other/settings.json, which lies outside the app's
  // folder.
  EXPECT_FALSE(scope.allows("/tmp/scope-test/data/app.velmo/../other/settings.json"));
  EXPECT_FALSE(scope.allows("/tmp/scope-test/data/other.json"));
  EXPECT_FALSE(scope.allows("relative/settings.json"));

  config::PluginScope denied = onlyAppFolders;
  denied.deny = {{{"path", "$APPDATA/secret*"}}};
  FsScope withDenial(denied, "app.velmo", false);
  EXPECT_FALSE(withDenial.allows("/tmp/scope-test/data/app.velmo/secret.json"));
  EXPECT_TRUE(withDenial.allows("/tmp/scope-test/data/app.velmo/open.json"));
}

TEST(FsScope, TheProgramsScopeAdmitsHiddenWorkspaceFolders) {
  FsScope scope(config::buildPermissionTables().globalScopes.at("fs"), "app.velmo", false);
  EXPECT_TRUE(scope.allows("/home/ada/Documents/Velmo/.velmo/favorites.json"));
  EXPECT_TRUE(scope.allows("/home/ada/Documents/Velmo/.trash/old.velmo"));
}

TEST(OpenerScope, OpensOnlyWebMailAndPhoneAddresses) {
  const auto scope = config::buildPermissionTables().globalScopes.at("opener");
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme is compared with its case, so "HTTPS:" is refused although "https:" passes.
  const Case cases[] = {
      {"https://example.com/a/b?c=d", true},   {"http://example.com", true},
      {"mailto:ada@example.com", true},        {"tel:+441234", true},
      {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
      {"HTTPS://example.com", false},          {"ftp://example.com", false},
      {"velmo://localhost/index.html", false},
  };
  for (const auto& c : cases) EXPECT_EQ(urlAllowed(scope, c.url), c.allowed) << c.url;
}
