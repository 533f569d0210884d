/*
 * Runs the file commands against a real temporary folder and checks both their answers and what is
 * left on disk. Each fixture test gets a fresh folder and a command object built with the
 * program's own "fs" scope. JSON arguments go through a helper that turns a refusal into text,
 * while writes carry their bytes in the body and their path and options in headers. The last test
 * calls the atomic writer directly and lowers the process's file-size limit to make a write fail
 * partway.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "config/permissions/permission_tables.h"
#include "plugins/fs/atomic_write.h"
#include "plugins/fs/fs_commands.h"

using namespace velmo;
using namespace velmo::shell;
namespace stdfs = std::filesystem;

namespace {

// A file that cannot be opened also reads as "", so comparing with non-empty contents is what
// proves that a file exists.
std::string readAll(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on file before
// the next step runs. Parent folders are not created; a test has to make them first.
void writeAll(const stdfs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class FsCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, not a pointer to a literal: `mkdtemp` replaces the X's in place with a
    // unique suffix.
    char pattern[] = "/tmp/velmo-fs-test-XXXXXX";
    root_ = mkdtemp(pattern);
    // The data folder is moved inside the test folder before the commands are built, so paths
    // relative to base directory 14 resolve there and not in the user's own data.
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    commands_ = std::make_unique<plugins::fs::FsCommands>(
        FsScope(config::buildPermissionTables().globalScopes.at("fs"), "app.velmo", false), "app.velmo");
  }
  // Also removes whatever a failed test left behind, so reruns start from nothing.
  void TearDown() override { stdfs::remove_all(root_); }

  // Runs a JSON-answering command; returns the result or "error: <text>".
  Json run(Json (plugins::fs::FsCommands::*command)(Invocation&) const, Json args) {
    // Takes a pointer to a member function so that one helper serves each command that answers
    // JSON. A refusal comes back as a JSON string, so it compares unequal to the null or true of a
    // success.
    Invocation in;
    in.args = std::move(args);
    try {
      // `.get()` is needed because std::unique_ptr has no `->*` operator.
      return (commands_.get()->*command)(in);
    } catch (const CommandError& e) {
      return std::string("error: ") + e.what();
    }
  }
  // Builds an absolute path below the test folder. The argument must be relative: joining an
  // absolute one would discard `root_`.
  std::string p(const std::string& relative) const { return (root_ / relative).string(); }

  stdfs::path root_;
  std::unique_ptr<plugins::fs::FsCommands> commands_;
};

using plugins::fs::FsCommands;

}  // namespace

// A missing name and a path that runs through a plain file both answer false. Only a path the
// command will not accept, here a relative one without a base directory, is an error.
TEST_F(FsCommandsTest, ExistsNeverFailsForAMissingPath) {
  writeAll(p("a.velmo"), "{}");
  EXPECT_EQ(run(&FsCommands::exists, {{"path", p("a.velmo")}}), true);
  EXPECT_EQ(run(&FsCommands::exists, {{"path", p("missing.velmo")}}), false);
  EXPECT_EQ(run(&FsCommands::exists, {{"path", p("a.velmo/below")}}), false);
  EXPECT_EQ(run(&FsCommands::exists, {{"path", "relative.velmo"}}),
            "error: path must be absolute: relative.velmo");
}

// With `recursive`, mkdir creates missing parents and accepts a folder that is already there;
// without it, both situations are errors. A plain file in the way is an error even with
// `recursive`.
TEST_F(FsCommandsTest, MkdirReadDirAndHiddenEntries) {
  EXPECT_EQ(run(&FsCommands::mkdir, {{"path", p("ws/.velmo/deep")}, {"options", {{"recursive", true}}}}),
            nullptr);
  EXPECT_EQ(run(&FsCommands::mkdir, {{"path", p("ws/.velmo")}, {"options", {{"recursive", true}}}}),
            nullptr);  // already there
  Json plain = run(&FsCommands::mkdir, {{"path", p("ws/.velmo")}});
  EXPECT_TRUE(plain.get<std::string>().find("File exists (os error 17)") != std::string::npos) << plain;
  Json noParent = run(&FsCommands::mkdir, {{"path", p("none/x")}});
  EXPECT_TRUE(noParent.get<std::string>().find("(os error 2)") != std::string::npos) << noParent;
  writeAll(p("ws/a.velmo"), "{}");
  writeAll(p("ws/file"), "");
  EXPECT_EQ(run(&FsCommands::mkdir, {{"path", p("ws/file")}, {"options", {{"recursive", true}}}})
                .get<std::string>()
                .substr(0, 6),
            "error:");
  symlink(p("ws/a.velmo").c_str(), p("ws/link").c_str());

  // The listing covers hidden names and goes one level deep: ".velmo" appears, while "deep" inside
  // it does not.
  Json entries = run(&FsCommands::readDir, {{"path", p("ws")}});
  ASSERT_TRUE(entries.is_array()) << entries;
  std::vector<std::string> lines;
  for (const auto& e : entries)
    lines.push_back(e["name"].get<std::string>() + (e["isDirectory"].get<bool>() ? " dir" : "") +
                    (e["isFile"].get<bool>() ? " file" : "") + (e["isSymlink"].get<bool>() ? " link" : ""));
  // The order in which a folder yields its entries is unspecified, so the lines are sorted before
  // comparing.
  std::sort(lines.begin(), lines.end());
  // The link is reported as a link and not as a file, although it points to one: entry types
  // describe the name itself.
  EXPECT_EQ(lines, (std::vector<std::string>{".velmo dir", "a.velmo file", "file file", "link link"}));
  // Exactly the name and the three type flags; stat data comes only on request.
  EXPECT_EQ(entries[0].size(), 4u);
}

// An entry whose stat is not available stays in the listing with a null stat, so one bad name
// cannot make the whole folder unreadable.
TEST_F(FsCommandsTest, ReadDirWithStatCarriesEachEntrysStatOrNull) {
  stdfs::create_directories(p("ws/folder"));
  writeAll(p("ws/doc.velmo"), "12345");
  symlink(p("ws/doc.velmo").c_str(), p("ws/link.velmo").c_str());
  // The target does not exist, so following this link fails and its stat is null.
  symlink(p("ws/nowhere").c_str(), p("ws/dangling.velmo").c_str());
  writeAll(p("ws/bad\xff.velmo"), "x");
  Json entries = run(&FsCommands::readDir, {{"path", p("ws")}, {"options", {{"stat", true}}}});
  ASSERT_TRUE(entries.is_array()) << entries;
  std::map<std::string, std::string> seen;
  for (const auto& e : entries) {
    const Json& s = e["stat"];
    // Condenses each stat to one word or a size, so the whole listing can be compared as a single
    // map whatever the order of the entries.
    std::string what = s.is_null()                    ? "null"
                       : s["isDirectory"].get<bool>() ? "dir"
                                                      : "file " + std::to_string(s["size"].get<int>());
    seen[e["name"].get<std::string>()] = what;
  }
  // The stat follows links: "link.velmo" shows the five bytes of its target, whereas the entry's
  // own type flags call it a link. The name with the byte \xff, which is not valid UTF-8, has a
  // null stat even though the file exists.
  EXPECT_EQ(seen, (std::map<std::string, std::string>{{"bad\xff.velmo", "null"},
                                                      {"dangling.velmo", "null"},
                                                      {"doc.velmo", "file 5"},
                                                      {"folder", "dir"},
                                                      {"link.velmo", "file 5"}}));
  // Each listed stat carries the listing fields of the full stat, with the same values, and no more.
  Json full = run(&FsCommands::stat, {{"path", p("ws/doc.velmo")}});
  for (const auto& e : entries) {
    if (e["name"] != "doc.velmo") continue;
    std::vector<std::string> keys;
    for (const auto& [key, value] : e["stat"].items()) {
      keys.push_back(key);
      EXPECT_EQ(value, full[key]) << key;
    }
    // Comparing vectors fixes the order of the keys too, not just which ones are present.
    EXPECT_EQ(keys, (std::vector<std::string>{"isFile", "isDirectory", "isSymlink", "size", "mtime", "atime",
                                              "birthtime", "readonly", "mode"}));
  }
  // Without the option the records stay as they were.
  Json plain = run(&FsCommands::readDir, {{"path", p("ws")}});
  for (const auto& e : plain) EXPECT_FALSE(e.contains("stat")) << e;
}

// Mode 0444 has no write bit for anyone, which is what `readonly` reports.
TEST_F(FsCommandsTest, StatFields) {
  writeAll(p("a.velmo"), "12345");
  chmod(p("a.velmo").c_str(), 0444);
  auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  Json s = run(&FsCommands::stat, {{"path", p("a.velmo")}});
  ASSERT_TRUE(s.is_object()) << s;
  EXPECT_EQ(s["isFile"], true);
  EXPECT_EQ(s["isDirectory"], false);
  EXPECT_EQ(s["size"], 5);
  EXPECT_EQ(s["readonly"], true);
  // `mode` is the full value from the system, 0100444 in octal for this file: the low twelve bits
  // are the permissions and the rest gives the type, so each part is masked out separately.
  EXPECT_EQ(s["mode"].get<unsigned>() & 07777, 0444u);
  EXPECT_EQ(s["mode"].get<unsigned>() & S_IFMT, unsigned(S_IFREG));
  // Milliseconds since the epoch, within a minute of now.
  EXPECT_NEAR(double(s["mtime"].get<int64_t>()), double(before), 60000.0);
  EXPECT_TRUE(s["atime"].is_number());
  // Not every file system records a creation time; null is the answer then.
  EXPECT_TRUE(s["birthtime"].is_number() || s["birthtime"].is_null());
  // `mkdtemp` creates its folder with mode 0700, so the owner's write bit makes `readonly` false.
  Json dir = run(&FsCommands::stat, {{"path", root_.string()}});
  EXPECT_EQ(dir["isDirectory"], true);
  EXPECT_EQ(dir["readonly"], false);
  Json missing = run(&FsCommands::stat, {{"path", p("nope")}});
  EXPECT_TRUE(missing.get<std::string>().find("No such file or directory (os error 2)") != std::string::npos);
}

// Covers the plain forms without options: a move into another folder, then removal of a full
// folder, an empty one and a file.
TEST_F(FsCommandsTest, RenameAndRemove) {
  stdfs::create_directories(p("ws/sub"));
  writeAll(p("ws/sub/a.velmo"), "x");
  EXPECT_EQ(run(&FsCommands::rename, {{"oldPath", p("ws/sub/a.velmo")}, {"newPath", p("ws/b.velmo")}}),
            nullptr);
  EXPECT_EQ(readAll(p("ws/b.velmo")), "x");
  // A folder with entries is not removed without `recursive`.
  writeAll(p("ws/sub/c"), "");
  // Position 0 means that the message starts with this text. The check after it makes sure that
  // nothing inside the folder was deleted before the refusal.
  EXPECT_EQ(
      run(&FsCommands::remove, {{"path", p("ws/sub")}}).get<std::string>().find("error: failed to remove"),
      0u);
  EXPECT_TRUE(stdfs::exists(p("ws/sub/c")));
  stdfs::remove(p("ws/sub/c"));
  EXPECT_EQ(run(&FsCommands::remove, {{"path", p("ws/sub")}}), nullptr);
  EXPECT_EQ(run(&FsCommands::remove, {{"path", p("ws/b.velmo")}}), nullptr);
  EXPECT_FALSE(stdfs::exists(p("ws/sub")) || stdfs::exists(p("ws/b.velmo")));
}

// With `noReplace`, whatever already holds the target name blocks the move, and both source and
// target must be unchanged afterwards.
TEST_F(FsCommandsTest, RenameWithNoReplaceNeverReplacesATarget) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    bool moved;
  };
  // A plain rename would replace a file with a file and an empty folder with a folder. The
  // dangling link is the subtle row: an existence test that follows links reports nothing there,
  // yet the name is taken.
  const Case cases[] = {
      {"file onto a file", "ws/a.velmo", "ws/b.velmo", false},
      {"file onto an empty folder", "ws/a.velmo", "ws/empty", false},
      {"folder onto an empty folder", "ws/full", "ws/empty", false},
      {"file onto a dangling link", "ws/a.velmo", "ws/dangling", false},
      {"file to a free name", "ws/a.velmo", "ws/c.velmo", true},
      {"folder to a free name", "ws/full", "ws/moved", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The tree is rebuilt for every row, since the rows that succeed move things away.
    stdfs::remove_all(p("ws"));
    stdfs::create_directories(p("ws/empty"));
    stdfs::create_directories(p("ws/full"));
    writeAll(p("ws/full/inside.velmo"), "inside");
    writeAll(p("ws/a.velmo"), "A");
    writeAll(p("ws/b.velmo"), "B");
    symlink(p("ws/nowhere").c_str(), p("ws/dangling").c_str());
    Json result = run(&FsCommands::rename,
                      {{"oldPath", p(c.from)}, {"newPath", p(c.to)}, {"options", {{"noReplace", true}}}});
    if (c.moved) {
      EXPECT_EQ(result, nullptr);
      EXPECT_FALSE(stdfs::exists(p(c.from)));
    } else {
      // The message names the source path, although it is the target that is taken.
      EXPECT_EQ(result, "error: failed to rename '" + p(c.from) + "': File exists (os error 17)");
      EXPECT_TRUE(stdfs::exists(p(c.from)));
    }
    EXPECT_EQ(readAll(p("ws/b.velmo")), "B");
    // `is_symlink` looks at the link itself; `exists` would follow it and answer false.
    EXPECT_TRUE(stdfs::is_symlink(p("ws/dangling")));
    EXPECT_TRUE(stdfs::is_directory(p("ws/empty")));
  }
  // Without the option a rename replaces, as the system call does.
  writeAll(p("ws/x.velmo"), "X");
  // Uses the tree left by the last row, where "b.velmo" still holds "B".
  EXPECT_EQ(run(&FsCommands::rename, {{"oldPath", p("ws/x.velmo")}, {"newPath", p("ws/b.velmo")}}), nullptr);
  EXPECT_EQ(readAll(p("ws/b.velmo")), "X");
}

// Tests the refusal at both levels: through the command, then in the atomic writer on its own.
TEST_F(FsCommandsTest, CreateNewWritesOnlyWhereNothingIs) {
  stdfs::create_directories(p("ws"));
  // Returns "ok" or the bare message. The bytes travel in the body and the options as JSON text in
  // a header, the form `writeFile` reads.
  auto write = [&](const std::string& name, const std::string& text) {
    Invocation in;
    in.body = std::make_shared<const Bytes>(text.begin(), text.end());
    in.headers = {{"path", p("ws/" + name)}, {"options", R"({"createNew":true})"}};
    try {
      commands_->writeFile(in);
      return std::string("ok");
    } catch (const CommandError& e) {
      return std::string(e.what());
    }
  };
  EXPECT_EQ(write("new.velmo", "first"), "ok");
  EXPECT_EQ(readAll(p("ws/new.velmo")), "first");
  EXPECT_NE(write("new.velmo", "second").find("File exists (os error 17)"), std::string::npos);
  EXPECT_EQ(readAll(p("ws/new.velmo")), "first");

  // The check at the start can pass while the name is then taken: the write's last step still
  // refuses to replace, and leaves no temporary file behind.
  std::string late = "late";
  writeAll(p("ws/raced.velmo"), "theirs");
  // Calling the writer directly skips the command's earlier check, as if the name had been taken
  // in between. The final `true` asks it not to replace.
  EXPECT_THROW(plugins::fs::writeFileAtomically(
                   p("ws/raced.velmo"), reinterpret_cast<const uint8_t*>(late.data()), late.size(), true),
               CommandError);
  EXPECT_EQ(readAll(p("ws/raced.velmo")), "theirs");
  // The two entries are "new.velmo" and "raced.velmo"; a third would be a leftover temporary file.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(p("ws")), stdfs::directory_iterator()), 2)
      << "temporary file left behind";
}

TEST_F(FsCommandsTest, BodyWritesAndByteReadsUnderTheDataFolder) {
  stdfs::create_directories(root_ / "data" / "app.velmo");
  // The length is given because the text holds a NUL, where the constructor without a length would
  // stop: three letters, two bytes for the accented one, the NUL and \xff make 7. Such bytes show
  // that contents pass through unaltered.
  std::string content("caf\xc3\xa9\0\xff", 7);
  Invocation write;
  write.body = std::make_shared<const Bytes>(content.begin(), content.end());
  // The header path is percent-encoded, so "%20" becomes a space in the file name. The path in
  // JSON arguments, used for the read below, is taken as it stands.
  write.headers = {{"path", "my%20settings.json"}, {"options", R"({"baseDir":14})"}};
  EXPECT_EQ(commands_->writeFile(write), nullptr);
  EXPECT_EQ(readAll(root_ / "data" / "app.velmo" / "my settings.json"), content);

  Invocation read;
  read.args = {{"path", "my settings.json"}, {"options", {{"baseDir", 14}}}};
  Bytes bytes = commands_->readFile(read);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content);

  // Parent folders are not created.
  Invocation orphan;
  // The header decodes to "/nowhere/x.json". It has no options, which is allowed, so the refusal
  // concerns the path.
  orphan.body = std::make_shared<const Bytes>(Bytes{'x'});
  orphan.headers = {{"path", "%2Fnowhere%2Fx.json"}};
  EXPECT_THROW(commands_->writeFile(orphan), CommandError);

  // 99 is no known base directory, and it must be refused rather than fall back to some default
  // folder.
  Invocation unknownBase;
  unknownBase.args = {{"path", "x"}, {"options", {{"baseDir", 99}}}};
  EXPECT_THROW(commands_->readFile(unknownBase), CommandError);
}

// The path that is checked and the path that is opened must be the same, and so must the folder
// code sent and the one used. Each row holds a value that shortening or narrowing would turn into
// something else.
TEST_F(FsCommandsTest, RefusesPathsAndFolderCodesThatWouldBeCutShort) {
  writeAll(p("secret"), "s");
  struct Case {
    Json args;
    std::string error;
  };
  // The slash and 8 · 2^20 letters make 8388609 bytes. Cut to 32 bits, both 2^32 + 14 and
  // -4294967282 (that is, -2^32 + 14) would become 14, the valid data folder, and 14.5 would round
  // down to it. The errors quote the value as sent.
  const Case cases[] = {
      // The open would stop at the NUL and read "secret", while the scope saw the whole text.
      {{{"path", p("secret") + std::string("\0.json", 6)}}, "error: path contains a NUL byte"},
      {{{"path", p(std::string(256, 'n'))}}, "error: file name too long: 256 bytes (the limit is 255)"},
      {{{"path", "/" + std::string(8u << 20, 'n')}},
       "error: path too long: 8388609 bytes (the limit is 4095)"},
      // Folder codes are taken by their real value, never cut to a nearby one.
      {{{"path", "x"}, {"options", {{"baseDir", 1ull << 40}}}},
       "error: unknown base directory 1099511627776"},
      {{{"path", "x"}, {"options", {{"baseDir", (1ull << 32) + 14}}}},
       "error: unknown base directory 4294967310"},
      {{{"path", "x"}, {"options", {{"baseDir", -4294967282ll}}}},
       "error: unknown base directory -4294967282"},
      {{{"path", "x"}, {"options", {{"baseDir", 14.5}}}}, "error: unknown base directory 14.5"},
      {{{"path", "x"}, {"options", {{"baseDir", "14"}}}}, "error: unknown base directory \"14\""},
  };
  // The dump is cut to 80 characters so that a failure does not print the eight-megabyte path.
  for (const auto& c : cases)
    EXPECT_EQ(run(&FsCommands::exists, c.args), c.error) << c.args.dump().substr(0, 80);
  // The counterpart: "secret" itself is accepted, so the first refusal above is due to the NUL
  // alone.
  EXPECT_EQ(run(&FsCommands::exists, {{"path", p("secret")}}), true);

  // "%00" turns into a NUL only after decoding, so the check must look at the decoded path.
  Invocation nulInHeader;
  nulInHeader.body = std::make_shared<const Bytes>(Bytes{'x'});
  nulInHeader.headers = {{"path", "%2Ftmp%2Fa%00b"}};
  EXPECT_THROW(commands_->writeFile(nulInHeader), CommandError);
  Invocation deepOptions;
  deepOptions.body = std::make_shared<const Bytes>(Bytes{'x'});
  // 100000 opening brackets would make a recursive parser go as many calls deep and could exhaust
  // the stack. The limit of 512 levels has to stop it early with an ordinary error.
  deepOptions.headers = {{"path", "x"}, {"options", std::string(100000, '[')}};
  try {
    commands_->writeFile(deepOptions);
    ADD_FAILURE() << "deeply nested options were taken";
  } catch (const CommandError& e) {
    EXPECT_STREQ(e.what(), "invalid options header: nested deeper than 512 levels");
  }
}

// A write either takes full effect or leaves the old file as it was, with no temporary file
// remaining. Exceeding the file-size limit normally kills the process with SIGXFSZ; with that
// signal ignored, the write call returns an error that the writer can report.
TEST(AtomicWrite, AFailedWriteLeavesTheOldFileIntact) {
  char pattern[] = "/tmp/velmo-atomic-XXXXXX";
  stdfs::path dir = mkdtemp(pattern);
  stdfs::path file = dir / "doc.velmo";
  writeAll(file, "old contents");
  // An uncommon mode, so that the later check can tell preserved bits from those a new file would
  // usually get.
  chmod(file.c_str(), 0640);

  // A file-size limit makes the write fail halfway, as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  // Only the soft limit is lowered; the hard one stays, so the process can raise it again without
  // privileges. The 100000 bytes written below exceed 4096 many times over.
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string big(100000, 'n');
  bool failed = false;
  try {
    plugins::fs::writeFileAtomically(file.string(), reinterpret_cast<const uint8_t*>(big.data()), big.size());
  } catch (const CommandError& e) {
    failed = true;
    EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
  }
  // The limit holds for the whole process, so it is restored before anything else is written,
  // including the successful writes below.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(failed);
  EXPECT_EQ(readAll(file), "old contents");
  // One entry, the document itself, so the failed attempt cleaned up after itself.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(dir), stdfs::directory_iterator()), 1)
      << "temporary file left behind";

  // A successful write replaces the contents and keeps the permission bits.
  std::string next = "new contents";
  plugins::fs::writeFileAtomically(file.string(), reinterpret_cast<const uint8_t*>(next.data()), next.size());
  EXPECT_EQ(readAll(file), next);
  // The 0640 set at the start must survive the replacement; the mask leaves only the permission
  // bits to compare.
  EXPECT_EQ(stdfs::status(file).permissions() & stdfs::perms::mask, stdfs::perms(0640));

  // Through a symbolic link the target changes and the link stays a link.
  stdfs::path link = dir / "link.velmo";
  stdfs::create_symlink(file, link);
  std::string viaLink = "via link";
  plugins::fs::writeFileAtomically(link.string(), reinterpret_cast<const uint8_t*>(viaLink.data()),
                                   viaLink.size());
  // Replacing the name that was passed in would have turned the link into a plain file and left
  // the target with its old contents.
  EXPECT_TRUE(stdfs::is_symlink(link));
  EXPECT_EQ(readAll(file), viaLink);
  stdfs::remove_all(dir);
}
