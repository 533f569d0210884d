/*
 * Parses minisign public keys and signatures and checks a file against them. The parsers accept
 * plain text or the same text wrapped in base64, and check its layout and field lengths. A
 * verifier then takes one of two paths: a pre-hashed signature is fed by update and finished by
 * verify, while the other kind needs the complete file, which verifyMinisignFile maps and hands to
 * verifyWhole. Both paths end by checking the trusted comment, and a mismatch throws
 * MinisignError, so a normal return means success.
 */
#include "plugins/updater/minisign.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo::updater {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The views point into `text`, which must outlive them. Blank lines at the end are dropped, so
// "a\r\nb\n\n" gives "a" and "b"; blank lines in between count.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

constexpr std::string_view kUntrusted = "untrusted comment:";
// The closing space belongs to the prefix: the comment's signature covers only the text after it.
constexpr std::string_view kTrusted = "trusted comment: ";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Text given in base64 is decoded first when it does not already read as a minisign file.
std::string fileText(std::string_view text) {
  text = trim(text);
  if (startsWith(text, kUntrusted)) return std::string(text);
  std::vector<uint8_t> decoded;
  try {
    decoded = decodeBase64(text);
  } catch (const MinisignError&) {
    return std::string(text);
  }
  std::string s(decoded.begin(), decoded.end());
  // A bare key line is valid base64 too, but decodes to binary, so the original text is kept for
  // the parser.
  return startsWith(trim(s), kUntrusted) ? std::string(trim(s)) : std::string(text);
}

}  // namespace

std::vector<uint8_t> decodeBase64(std::string_view text) {
  text = trim(text);
  if (text.size() > (1u << 20)) throw MinisignError("base64 text too long");
  // Room for each full group of four plus a partial one: 56 characters give 45 bytes, enough for a
  // 42-byte key.
  std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
  size_t length = 0;
  const char* end = nullptr;
  std::string padded(text);
  while (padded.size() % 4 != 0) padded += '=';
  // With `end` given, libsodium stops at a foreign character without failing, so the position must
  // be compared as well.
  if (sodium_base642bin(out.data(), out.size(), padded.data(), padded.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != padded.data() + padded.size())
    throw MinisignError("invalid base64");
  out.resize(length);
  return out;
}

MinisignPublicKey parseMinisignPublicKey(std::string_view text) {
  std::string file = fileText(text);
  auto all = lines(file);
  std::string_view keyLine;
  if (all.size() == 2 && startsWith(all[0], kUntrusted))
    keyLine = all[1];
  else if (all.size() == 1)
    keyLine = all[0];
  else
    throw MinisignError("public key: expected a comment line and a key line");
  auto bytes = decodeBase64(keyLine);
  // Two algorithm bytes, an eight-byte key id and a 32-byte key: 2 + 8 + 32 = 42.
  if (bytes.size() != 42) throw MinisignError("public key: wrong length");
  if (bytes[0] != 'E' || bytes[1] != 'd') throw MinisignError("public key: unsupported algorithm");
  MinisignPublicKey key;
  std::copy_n(bytes.begin() + 2, 8, key.keyId.begin());
  std::copy_n(bytes.begin() + 10, 32, key.key.begin());
  return key;
}

MinisignSignature parseMinisignSignature(std::string_view text) {
  std::string file = fileText(text);
  auto all = lines(file);
  if (all.size() != 4 || !startsWith(all[0], kUntrusted) || !startsWith(all[2], kTrusted))
    throw MinisignError(
        "signature: expected four lines (comment, signature, trusted comment, its signature)");
  auto sig = decodeBase64(all[1]);
  // The same header with a 64-byte signature: 2 + 8 + 64 = 74.
  if (sig.size() != 74) throw MinisignError("signature: wrong length");
  MinisignSignature s;
  // "Ed" signs the file's own bytes, "ED" its BLAKE2b hash; the flag picks the path in the
  // verifier.
  if (sig[0] == 'E' && sig[1] == 'd')
    s.prehashed = false;
  else if (sig[0] == 'E' && sig[1] == 'D')
    s.prehashed = true;
  else
    throw MinisignError("signature: unsupported algorithm");
  std::copy_n(sig.begin() + 2, 8, s.keyId.begin());
  std::copy_n(sig.begin() + 10, 64, s.signature.begin());
  s.trustedComment = std::string(all[2].substr(kTrusted.size()));
  auto global = decodeBase64(all[3]);
  if (global.size() != 64) throw MinisignError("signature: wrong trusted-comment signature length");
  std::copy_n(global.begin(), 64, s.globalSignature.begin());
  return s;
}

MinisignVerifier::MinisignVerifier(MinisignPublicKey key, MinisignSignature signature)
    : key_(key), signature_(std::move(signature)) {
  if (sodium_init() < 0) throw MinisignError("crypto library unavailable");
  // The digest length given here must match the one passed to the final call.
  crypto_generichash_init(&hash_, nullptr, 0, crypto_generichash_BYTES_MAX);
}

// Data may come in pieces of any size, in file order. Without pre-hashing the whole input collects
// in memory, because the signature check needs it in one block.
void MinisignVerifier::update(const uint8_t* data, size_t size) {
  if (signature_.prehashed)
    crypto_generichash_update(&hash_, data, size);
  else
    whole_.insert(whole_.end(), data, data + size);
}

void MinisignVerifier::verify() {
  if (signature_.prehashed) {
    if (key_.keyId != signature_.keyId) throw MinisignError("signature was made with another key");
    uint8_t digest[crypto_generichash_BYTES_MAX];
    // Finishes the hash state, so verify is good for one call, after the last update.
    crypto_generichash_final(&hash_, digest, sizeof digest);
    if (crypto_sign_verify_detached(signature_.signature.data(), digest, sizeof digest, key_.key.data()) != 0)
      throw MinisignError("signature does not match the file");
    verifyTrustedComment();
  } else {
    verifyWhole(whole_.data(), whole_.size());
  }
}

void MinisignVerifier::verifyWhole(const uint8_t* data, size_t size) {
  // A matching id proves nothing alone; it gives a clearer error for a wrong key before the
  // signature decides.
  if (key_.keyId != signature_.keyId) throw MinisignError("signature was made with another key");
  if (signature_.prehashed) throw MinisignError("pre-hashed signature checked as a whole file");
  if (crypto_sign_verify_detached(signature_.signature.data(), data, size, key_.key.data()) != 0)
    throw MinisignError("signature does not match the file");
  verifyTrustedComment();
}

// The signed message is the 64 signature bytes followed by the comment, so a comment cannot be
// moved to another signature: 20 characters make an 84-byte message.
void MinisignVerifier::verifyTrustedComment() const {
  std::vector<uint8_t> global(signature_.signature.begin(), signature_.signature.end());
  global.insert(global.end(), signature_.trustedComment.begin(), signature_.trustedComment.end());
  if (crypto_sign_verify_detached(signature_.globalSignature.data(), global.data(), global.size(),
                                  key_.key.data()) != 0)
    throw MinisignError("trusted comment signature does not match");
}

void verifyMinisignFile(const MinisignPublicKey& key, const MinisignSignature& signature,
                        const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw MinisignError("cannot read the signed file: " + std::string(std::strerror(errno)));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  MinisignVerifier verifier(key, signature);
  if (signature.prehashed) {
    std::vector<uint8_t> buffer(1 << 16);
    while (true) {
      ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw MinisignError("cannot read the signed file: " + std::string(std::strerror(errno)));
      if (n == 0) break;
      verifier.update(buffer.data(), static_cast<size_t>(n));
    }
    verifier.verify();
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw MinisignError("cannot read the signed file");
  size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file is checked without a mapping.
  if (size == 0) {
    verifier.verifyWhole(nullptr, 0);
    return;
  }
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) throw MinisignError("cannot map the signed file");
  struct Unmapper {
    void* p;
    size_t n;
    ~Unmapper() { ::munmap(p, n); }
  } unmapper{map, size};
  verifier.verifyWhole(static_cast<const uint8_t*>(map), size);
}

// Finds the first word of the form name:value: with "timestamp:17 file:velmo" and "file" it gives
// "velmo". A missing field and an empty value both give "".
std::string trustedCommentField(std::string_view comment, std::string_view name) {
  size_t pos = 0;
  while (pos < comment.size()) {
    while (pos < comment.size() && (comment[pos] == ' ' || comment[pos] == '\t')) ++pos;
    size_t end = pos;
    while (end < comment.size() && comment[end] != ' ' && comment[end] != '\t') ++end;
    std::string_view word = comment.substr(pos, end - pos);
    // The colon must follow the name directly, so "files:x" does not match "file"; the size test
    // keeps the index in range.
    if (word.size() > name.size() && startsWith(word, name) && word[name.size()] == ':')
      return std::string(word.substr(name.size() + 1));
    pos = end;
  }
  return "";
}

}  // namespace velmo::updater
