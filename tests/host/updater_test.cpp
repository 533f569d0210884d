// Self-update pieces without a window: versions, the release feed, minisign checks and the archive
// installer. Keys and signatures are made here with libsodium, and with the minisign command.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugins/updater/archive_install.h"
#include "plugins/updater/minisign.h"
#include "plugins/updater/release_feed.h"
#include "plugins/updater/semantic_version.h"
#include "plugins/updater/update_error.h"

namespace fs = std::filesystem;
using namespace velmo::updater;

namespace {

// The encoded length includes a terminating NUL, which sodium writes too. Three bytes need 4
// characters plus the NUL, 5 in all, and the resize cuts the string back to 4.
std::string base64(const std::vector<uint8_t>& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

// A file that can't be opened reads as an empty string, so a missing program shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the file held. The stream closes on return, so the bytes are written out
// before the next reader or command opens the file.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A fresh folder for one test or one table case. mkdtemp replaces the X's in place, hence the
// writable string, and the destructor also runs when an ASSERT leaves the test early.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velmo-updater-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// A signer made here: a key pair and minisign files in both algorithms.
struct Signer {
  std::vector<uint8_t> pk = std::vector<uint8_t>(crypto_sign_PUBLICKEYBYTES);
  std::vector<uint8_t> sk = std::vector<uint8_t>(crypto_sign_SECRETKEYBYTES);
  // Tests overwrite this id to get a signer whose id differs from the one in the public key file.
  std::vector<uint8_t> keyId = {1, 2, 3, 4, 5, 6, 7, 8};

  Signer() {
    // sodium_init returns 0 the first time and 1 when the library is already set up, which happens
    // with every further Signer. Only a negative result is a failure.
    EXPECT_EQ(sodium_init() >= 0, true);
    crypto_sign_keypair(pk.data(), sk.data());
  }
  // The encoded line holds 2 algorithm bytes, 8 id bytes and the 32-byte key: 42 bytes, or 56
  // base64 characters. The comment line is fixed text and doesn't follow keyId.
  std::string publicKeyFile() const {
    std::vector<uint8_t> line = {'E', 'd'};
    line.insert(line.end(), keyId.begin(), keyId.end());
    line.insert(line.end(), pk.begin(), pk.end());
    return "untrusted comment: minisign public key 0102030405060708\n" + base64(line) + "\n";
  }
  // Builds the four lines of a minisign signature file. The second line encodes 2 algorithm bytes,
  // the 8-byte id and the 64-byte signature, 74 bytes in all; the fourth holds a second signature
  // that protects the trusted comment.
  std::string sign(const std::string& message, bool prehashed, const std::string& comment) const {
    std::vector<uint8_t> signedBytes(message.begin(), message.end());
    // In this mode the signature covers the 64-byte unkeyed BLAKE2b digest, not the message, so a
    // verifier can hash a large file piece by piece.
    if (prehashed) {
      std::vector<uint8_t> digest(crypto_generichash_BYTES_MAX);
      crypto_generichash(digest.data(), digest.size(), signedBytes.data(), signedBytes.size(), nullptr, 0);
      signedBytes = digest;
    }
    std::vector<uint8_t> sig(crypto_sign_BYTES);
    crypto_sign_detached(sig.data(), nullptr, signedBytes.data(), signedBytes.size(), sk.data());
    // The second letter tells the verifier which form was signed: "D" for the digest, "d" for the
    // message itself.
    std::vector<uint8_t> line = {'E', static_cast<uint8_t>(prehashed ? 'D' : 'd')};
    line.insert(line.end(), keyId.begin(), keyId.end());
    line.insert(line.end(), sig.begin(), sig.end());
    // The second signature covers the first signature followed by the comment text, without its
    // "trusted comment: " label. A comment therefore can't be changed or moved to another
    // signature unnoticed.
    std::vector<uint8_t> global(sig);
    global.insert(global.end(), comment.begin(), comment.end());
    std::vector<uint8_t> globalSig(crypto_sign_BYTES);
    crypto_sign_detached(globalSig.data(), nullptr, global.data(), global.size(), sk.data());
    return "untrusted comment: signature from minisign secret key\n" + base64(line) +
           "\ntrusted comment: " + comment + "\n" + base64(globalSig) + "\n";
  }
};

// Parsing and checking share this one path, so a malformed file and a wrong signature both reach
// the caller as an exception.
void verifyText(const std::string& key, const std::string& signature, const std::string& message) {
  MinisignVerifier v(parseMinisignPublicKey(key), parseMinisignSignature(signature));
  v.update(reinterpret_cast<const uint8_t*>(message.data()), message.size());
  v.verify();
}

}  // namespace

// Numeric parts compare as numbers, so beta.2 comes before beta.11 and 0.2.0 before 0.10.0. A
// pre-release ranks below its release, and build data after "+" doesn't count.
TEST(SemanticVersion, PrecedenceTable) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"0.1.1", "0.1.1", 0},
      {"v0.1.2", "0.1.1", 1},
      {"0.2.0", "0.10.0", -1},
      {"1.0.0-alpha", "1.0.0", -1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-rc.1", "1.0.0-beta.11", 1},
      {"1.0.0+build.9", "1.0.0", 0},
      {"1.0.0-1", "1.0.0-alpha", -1},
  };
  for (const auto& c : cases) {
    auto a = parseSemanticVersion(c.a), b = parseSemanticVersion(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    int r = comparePrecedence(*a, *b);
    // Reduces the result to -1, 0 or 1, so the test relies on its sign and not on its size. The
    // next check swaps the operands and expects the opposite sign.
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(-((r > 0) - (r < 0)), (comparePrecedence(*b, *a) > 0) - (comparePrecedence(*b, *a) < 0));
  }
  // Besides missing and surplus parts, this covers leading zeros, empty identifiers, a doubled "v"
  // and a number too large for 64 bits.
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.x", "1.2.3+",
                          "vv1.2.3", "1.2.3-a..b", "99999999999999999999.0.0"})
    EXPECT_FALSE(parseSemanticVersion(bad)) << bad;
}

TEST(ReleaseFeed, ShapesTable) {
  auto current = *parseSemanticVersion("0.1.1");
  const std::string target = "linux-x86_64";
  // Answers that mean "no update".
  EXPECT_FALSE(readReleaseFeed(204, "", target, current));
  // A well-formed record is still no update when its version equals the current one, or is older
  // as in the next check.
  EXPECT_FALSE(
      readReleaseFeed(200, R"({"version":"0.1.1","url":"https://u/a","signature":"s"})", target, current));
  EXPECT_FALSE(
      readReleaseFeed(200, R"({"version":"v0.1.0","url":"https://u/a","signature":"s"})", target, current));

  // The entry is picked by target name, so the mac address listed first must not be returned. The
  // leading "v" is gone from the version text.
  auto platform = readReleaseFeed(200, R"({"version":"v0.2.0","notes":"n","pub_date":"2026-12-01T00:00:00Z",
      "platforms":{"darwin-aarch64":{"url":"https://x/mac","signature":"m"},
                   "linux-x86_64":{"url":"https://x/linux.tar.gz","signature":"sig"}}})",
                                  target, current);
  ASSERT_TRUE(platform);
  EXPECT_EQ(platform->version.text(), "0.2.0");
  EXPECT_EQ(platform->url, "https://x/linux.tar.gz");
  EXPECT_EQ(platform->signature, "sig");
  EXPECT_EQ(platform->notes, "n");
  EXPECT_EQ(platform->date, "2026-12-01T00:00:00Z");

  // Without a "platforms" object, the address and signature are taken from the top level of the
  // record.
  auto topLevel = readReleaseFeed(200, R"({"version":"1.0.0","url":"https://x/a.tar.gz","signature":"s"})",
                                  target, current);
  ASSERT_TRUE(topLevel);
  EXPECT_EQ(topLevel->url, "https://x/a.tar.gz");

  // The messages are part of what is tested, so each body is built to reach one particular
  // refusal. The last one nests 100000 arrays and must end in an ordinary error instead of
  // exhausting the stack.
  struct Refused {
    long status;
    std::string body;
    std::string message;
  } refused[] = {
      {404, "", "update feed answered with status 404"},
      {200, "<html>", "update feed is not a release record"},
      {200, "[1]", "update feed is not a release record"},
      {200, R"({"version":"soon"})", "update feed has no valid version"},
      {200, R"({"version":"1.0.0","platforms":{"windows-x86_64":{"url":"https://x","signature":"s"}}})",
       "update feed has no release for linux-x86_64"},
      {200, R"({"version":"1.0.0","url":"http://x/a.tar.gz","signature":"s"})",
       "update archive address must use https"},
      {200, R"({"version":"1.0.0","url":"https://x/a.tar.gz"})",
       "update feed has no archive address or signature for linux-x86_64"},
      {200, std::string(100000, '[') + std::string(100000, ']'), "update feed is not a release record"},
  };
  for (const auto& r : refused) {
    // The exception is caught by hand because EXPECT_THROW checks the type but not the message. A
    // body that is accepted is reported without ending the loop.
    try {
      readReleaseFeed(r.status, r.body, target, current);
      ADD_FAILURE() << "accepted: " << r.body.substr(0, 80);
    } catch (const UpdateError& e) {
      EXPECT_EQ(e.what(), r.message);
    }
  }
}

TEST(ReleaseFeed, AddressesAndTarget) {
  EXPECT_TRUE(isAcceptedAddress("https://updates.example/releases/latest.json", false));
  EXPECT_FALSE(isAcceptedAddress("http://127.0.0.1:8080/latest.json", false));
  // The flag lets plain http through for this machine's own addresses; the same address is refused
  // above without it.
  EXPECT_TRUE(isAcceptedAddress("http://127.0.0.1:8080/latest.json", true));
  EXPECT_TRUE(isAcceptedAddress("http://localhost/x", true));
  for (const char* refused :
       {"http://example.com/x", "http://127.0.0.1.example.com/x", "http://user@127.0.0.1@evil/x",
        "file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)"})
    EXPECT_FALSE(isAcceptedAddress(refused, true)) << refused;
  // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
  // processor name open.
  EXPECT_EQ(platformTarget().rfind("linux-", 0), 0u);
}

TEST(Minisign, SignedHereBothAlgorithms) {
  Signer signer;
  const std::string message = "the program's bytes\n";
  for (bool prehashed : {false, true}) {
    std::string signature = signer.sign(message, prehashed, "timestamp:1 file:velmo version:0.2.0");
    EXPECT_NO_THROW(verifyText(signer.publicKeyFile(), signature, message));
    // The configuration and the feed carry both files in base64.
    auto b64 = [](const std::string& s) { return base64(std::vector<uint8_t>(s.begin(), s.end())); };
    // The parsers take both forms, so the same files must verify as plain text and wrapped in one
    // more layer of base64.
    EXPECT_NO_THROW(verifyText(b64(signer.publicKeyFile()), b64(signature), message));
    EXPECT_EQ(trustedCommentField(parseMinisignSignature(signature).trustedComment, "version"), "0.2.0");
  }
}

TEST(Minisign, RefusalsTable) {
  Signer signer, other;
  other.keyId = {9, 9, 9, 9, 9, 9, 9, 9};
  const std::string message = "payload";
  const std::string good = signer.sign(message, true, "version:1.0.0");

  std::string flippedMessage = message;
  // Flips the lowest bit, turning "p" into "q"; the length stays the same.
  flippedMessage[0] ^= 1;
  std::string otherKeyId = other.sign(message, true, "version:1.0.0");
  // Same key pair, other key id: refused on the id before any signature math.
  Signer sameKeyOtherId = signer;
  sameKeyOtherId.keyId = {8, 7, 6, 5, 4, 3, 2, 1};
  std::string tamperedComment = good;
  // The new text is also 13 characters long and both signatures stay as they were. The message
  // still matches its signature, so the refusal has to come from the signature over the comment.
  tamperedComment.replace(tamperedComment.find("version:1.0.0"), 13, "version:9.9.9");
  std::string truncated =
      good.substr(0, good.find('\n') + 20) + "\n" + good.substr(good.find("trusted comment"));

  struct Case {
    const char* name;
    std::string signature;
    std::string message;
  } cases[] = {
      {"flipped byte", good, flippedMessage},
      {"other signer", otherKeyId, message},
      {"other key id", sameKeyOtherId.sign(message, true, "version:1.0.0"), message},
      {"trusted comment changed", tamperedComment, message},
      {"truncated base64", truncated, message},
      {"not a signature", "hello", message},
  };
  for (const auto& c : cases)
    EXPECT_THROW(verifyText(signer.publicKeyFile(), c.signature, c.message), MinisignError) << c.name;
  // Four base64 characters decode to 3 bytes, far short of the 42 that a public key line holds.
  EXPECT_THROW(parseMinisignPublicKey("untrusted comment: x\nAAAA\n"), MinisignError);
}

TEST(Minisign, SignedByTheMinisignCommand) {
  // The round trip needs the real command, so it is skipped where the shell can't find it.
  if (std::system("command -v minisign >/dev/null 2>&1") != 0) GTEST_SKIP() << "minisign is not installed";
  TempDir dir;
  auto key = dir.path / "key.pub", secret = dir.path / "key.sec", file = dir.path / "archive.tar.gz";
  writeFile(file, std::string(300000, 'x') + "end");
  std::string q = "'";
  // -W creates the key without a password, so the command doesn't stop to ask for one. The quotes
  // keep a temporary folder with spaces in its name as one argument.
  std::string generate =
      "minisign -G -W -f -p " + q + key.string() + q + " -s " + q + secret.string() + q + " >/dev/null";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  for (const char* flags : {"", "-l"}) {  // pre-hashed (the default) and legacy
    // Each round signs the file as it is now, including the "!" added by the round before, and
    // replaces the earlier .minisig file.
    std::string sign = "minisign -S " + std::string(flags) + " -s " + q + secret.string() + q + " -m " + q +
                       file.string() + q + " -t 'version:0.3.0' >/dev/null";
    ASSERT_EQ(std::system(sign.c_str()), 0);
    auto publicKey = parseMinisignPublicKey(readFile(key));
    auto signature = parseMinisignSignature(readFile(file.string() + ".minisig"));
    EXPECT_EQ(signature.prehashed, std::string(flags).empty());
    EXPECT_NO_THROW(verifyMinisignFile(publicKey, signature, file.string())) << flags;
    EXPECT_EQ(trustedCommentField(signature.trustedComment, "version"), "0.3.0");
    // A single added byte must make the signature that was just accepted fail.
    writeFile(file, readFile(file) + "!");
    EXPECT_THROW(verifyMinisignFile(publicKey, signature, file.string()), MinisignError) << flags;
  }
}

namespace {

// One archive member to be written. A type that isn't a regular file, or a hard-link target, makes
// the writer leave out the data.
struct Entry {
  std::string name;
  unsigned type = AE_IFREG;
  std::string data;
  // Most cases name neither; the default initializers let them leave both out.
  std::string link{};      // symlink target
  std::string hardlink{};  // hard-link target
};

// Writes a gzip-compressed tar file without checking the names, so refused ones such as "../velmo"
// can be produced. The ASSERT needs a void function and leaves only this helper, not the calling
// test.
void writeArchive(const fs::path& path, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  for (const auto& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, 0644);
    if (!e.link.empty()) archive_entry_set_symlink(entry, e.link.c_str());
    if (!e.hardlink.empty()) archive_entry_set_hardlink(entry, e.hardlink.c_str());
    // A tar header comes before its data and states the size, so the size must be set before the
    // header is written. A hard link keeps the regular file type but has no data of its own, hence
    // the second condition.
    archive_entry_set_size(
        entry, e.type == AE_IFREG && e.hardlink.empty() ? static_cast<la_int64_t>(e.data.size()) : 0);
    archive_write_header(a, entry);
    if (e.type == AE_IFREG && e.hardlink.empty()) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// Counts regular files directly inside the folder. The installer tests expect 2, the program and
// the archive, so a temporary file left behind would make it 3.
size_t filesIn(const fs::path& dir) {
  size_t n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

}  // namespace

TEST(ArchiveInstall, ReplacesTheProgramWithTheOneRegularFile) {
  TempDir dir;
  auto target = dir.path / "velmo", archivePath = dir.path / "update.tar.gz";
  writeFile(target, "old program");
  fs::permissions(target, fs::perms(0700));
  writeArchive(archivePath, {{"velmo", AE_IFREG, "new program"}});
  installFromArchive(archivePath.string(), target.string());
  EXPECT_EQ(readFile(target), "new program");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The old program had 0700 and the archive entry 0644, so 0755 comes from the installer and not
  // from either of them.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_EQ(filesIn(dir.path), 2u) << "no temporary file is left";
}

// Each case must throw, keep the old program's bytes and leave no extra file. With two entries the
// first is acceptable by itself, so the program can't be replaced before the rest of the archive
// has been read.
TEST(ArchiveInstall, RefusedArchivesLeaveTheProgramUntouched) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    // One MiB unless a case sets its own limit. The oversize case offers 2048 bytes against 1024,
    // so it needs no large file.
    uint64_t limit = 1 << 20;
  } cases[] = {
      {"parent folder", {{"../velmo", AE_IFREG, "evil"}}},
      {"inner parent folder", {{"bin/../../velmo", AE_IFREG, "evil"}}},
      {"absolute name", {{"/tmp/velmo", AE_IFREG, "evil"}}},
      {"symbolic link", {{"velmo", AE_IFLNK, "", "/etc/passwd"}}},
      {"hard link", {{"velmo", AE_IFREG, "", "", "/etc/passwd"}}},
      {"device", {{"velmo", AE_IFCHR, ""}}},
      {"folder", {{"velmo", AE_IFDIR, ""}}},
      {"two entries", {{"velmo", AE_IFREG, "new"}, {"extra", AE_IFREG, "more"}}},
      {"oversize", {{"velmo", AE_IFREG, std::string(2048, 'x')}}, 1024},
      {"empty archive", {}},
      {"empty program", {{"velmo", AE_IFREG, ""}}},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so leftovers of one can't change the file count of the next.
    TempDir dir;
    auto target = dir.path / "velmo", archivePath = dir.path / "update.tar.gz";
    writeFile(target, "old program");
    writeArchive(archivePath, c.entries);
    EXPECT_THROW(installFromArchive(archivePath.string(), target.string(), {c.limit}), UpdateError) << c.name;
    EXPECT_EQ(readFile(target), "old program") << c.name;
    EXPECT_EQ(filesIn(dir.path), 2u) << c.name << ": temporary files removed";
  }
  // writeArchive can't produce a file that isn't an archive, so this case is written by hand
  // outside the table.
  TempDir dir;
  auto target = dir.path / "velmo", garbage = dir.path / "garbage.tar.gz";
  writeFile(target, "old program");
  writeFile(garbage, "not an archive at all");
  EXPECT_THROW(installFromArchive(garbage.string(), target.string()), UpdateError);
  EXPECT_EQ(readFile(target), "old program");
}

// A "." part is harmless inside a name, but "." alone names no file. A ".." is refused even in
// "a/..", which would not leave the starting folder, and a trailing slash is refused as well.
TEST(ArchiveInstall, PlainRelativeNames) {
  for (const char* ok : {"velmo", "bin/velmo", "./velmo", "a/./b"})
    EXPECT_TRUE(isPlainRelativeName(ok)) << ok;
  for (const char* bad : {"", "/velmo", "..", "../velmo", "a/../../b", "a/..", "velmo/", "."})
    EXPECT_FALSE(isPlainRelativeName(bad)) << bad;
}
