#include <gtest/gtest.h>

#include "shell/invocation.h"
#include "shell/paths/path_ops.h"

using namespace velmo::shell;

TEST(PathOps, Join) {
  EXPECT_EQ(paths::join({"/home/ada/Documents", "Velmo"}), "/home/ada/Documents/Velmo");
  EXPECT_EQ(paths::join({"/home/ada/", "Velmo", "a.velmo"}), "/home/ada/Velmo/a.velmo");
  EXPECT_EQ(paths::join({"/home/ada", "/etc", "x"}), "/etc/x");  // an absolute part starts over
  EXPECT_EQ(paths::join({"a", "", "b"}), "a/b");
  EXPECT_EQ(paths::join({}), "");
}

TEST(PathOps, SplittingNames) {
  struct Case {
    const char* path;
    const char* dirname;
    const char* basename;
    const char* extname;  // nullptr: no extension
  };
  const Case cases[] = {
      {"/home/ada/a.velmo", "/home/ada", "a.velmo", "velmo"},
      {"/home/ada/archive.tar.gz", "/home/ada", "archive.tar.gz", "gz"},
      {"/home/ada/Velmo/", "/home/ada", "Velmo", nullptr},
      {"/home/ada/.bashrc", "/home/ada", ".bashrc", nullptr},
      {"/home/ada/a.", "/home/ada", "a.", ""},
      {"/home/ada/.config.json", "/home/ada", ".config.json", "json"},
      {"a.txt", "", "a.txt", "txt"},
      {"/a", "/", "a", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paths::dirname(c.path), c.dirname) << c.path;
    EXPECT_EQ(paths::basename(c.path), c.basename) << c.path;
    if (c.extname) {
      EXPECT_EQ(paths::extname(c.path), c.extname) << c.path;
    } else {
      try {
        paths::extname(c.path);
        ADD_FAILURE() << "extension of " << c.path;
      } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "path does not have an extension");
      }
    }
  }
  EXPECT_THROW(paths::dirname("/"), CommandError);
  EXPECT_THROW(paths::basename("/"), CommandError);
  EXPECT_THROW(paths::basename("/a/.."), CommandError);
}

TEST(PathOps, Normalize) {
  EXPECT_EQ(paths::normalize("/a/./b//c/../d"), "/a/b/d");
  EXPECT_EQ(paths::normalize("/../../x"), "/x");
  EXPECT_EQ(paths::normalize("a/../../x"), "../x");
  EXPECT_EQ(paths::normalize("."), ".");
}
