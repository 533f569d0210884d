/*
 * Exercises path joining, splitting, normalising and length checks with fixed inputs, without
 * touching the file system. Tables pair each path with its expected pieces or refusal reason, and
 * the failing path is printed so that one loop can serve many cases. Refusals arrive as
 * CommandError, except that unusablePathReason returns the reason as an optional text.
 */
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
    // A null extname means the call must throw, while "" is a real answer: "a." has an empty
    // extension, ".bashrc" has none.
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
  // The first ".." cancels "a"; the second has nothing left to cancel and stays, because a
  // relative path may climb. At the root it is dropped instead.
  EXPECT_EQ(paths::normalize("a/../../x"), "../x");
  EXPECT_EQ(paths::normalize("."), ".");
}

TEST(PathOps, TellsWhyAPathCannotNameAFile) {
  std::string longest = "/" + std::string(254, 'a') + "/" + std::string(255, 'b');
  while (longest.size() + 256 < 4095) longest += "/" + std::string(255, 'c');
  // The loop stops at 511 + 13 × 256 = 3839 bytes, so this adds a slash and 255 letters, reaching
  // both limits at once.
  longest += "/" + std::string(4095 - longest.size() - 1, 'd');
  ASSERT_EQ(longest.size(), 4095u);
  struct Case {
    std::string path;
    std::optional<std::string> reason;
  };
  // One more byte breaks both limits, and the total length is the one reported. Texts with a NUL
  // need an explicit length, or the string would end there.
  const Case cases[] = {
      {"/home/ada/a.velmo", std::nullopt},
      {"", std::nullopt},
      {longest, std::nullopt},
      {longest + "e", "path too long: 4096 bytes (the limit is 4095)"},
      {"/" + std::string(255, 'n'), std::nullopt},
      {"/home/" + std::string(256, 'n') + "/x", "file name too long: 256 bytes (the limit is 255)"},
      {std::string("/etc/passwd\0.json", 17), "path contains a NUL byte"},
      {std::string("\0", 1), "path contains a NUL byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::unusablePathReason(c.path), c.reason) << c.path.substr(0, 40);
  EXPECT_THROW(paths::requireUsablePath(std::string("a\0b", 3)), CommandError);
  EXPECT_NO_THROW(paths::requireUsablePath("/a/b"));
}
