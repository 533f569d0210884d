#pragma once
// Minisign signatures: the public key of the release signer and the check of a signed file.
// Both algorithms are accepted: the legacy one signs the file itself ("Ed"), the pre-hashed one its
// BLAKE2b-512 digest ("ED"). The trusted comment carries its own signature and is checked too.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sodium.h>

namespace velmo::updater {

struct MinisignError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct MinisignPublicKey {
  std::array<uint8_t, 8> keyId{};
  std::array<uint8_t, 32> key{};
};

struct MinisignSignature {
  bool prehashed = false;
  std::array<uint8_t, 8> keyId{};
  std::array<uint8_t, 64> signature{};
  std::string trustedComment;  // the text after "trusted comment: "
  std::array<uint8_t, 64> globalSignature{};
};

// Reads a public key given as the key file's text, as that text in base64 (how the configuration
// holds it), or as the bare key line. Throws MinisignError.
MinisignPublicKey parseMinisignPublicKey(std::string_view text);
// Reads a signature file's text, or that text in base64 (how the update feed carries it).
MinisignSignature parseMinisignSignature(std::string_view text);

// Feeds the signed file in pieces, so a large archive is checked without holding it in memory.
// Legacy signatures need the whole file: its pieces are kept until `verify`.
class MinisignVerifier {
 public:
  MinisignVerifier(MinisignPublicKey key, MinisignSignature signature);
  void update(const uint8_t* data, size_t size);
  // Throws MinisignError naming what failed (key id, signature, trusted comment).
  void verify();
  // For a legacy signature: checks `data` as the whole file instead of the pieces given so far.
  void verifyWhole(const uint8_t* data, size_t size);
  const MinisignSignature& signature() const { return signature_; }

 private:
  void verifyTrustedComment() const;
  MinisignPublicKey key_;
  MinisignSignature signature_;
  crypto_generichash_state hash_{};
  std::vector<uint8_t> whole_;
};

// Checks a file on disk: pre-hashed signatures read it in pieces, legacy ones map it (so neither holds
// a copy of a large archive in memory). Throws MinisignError.
void verifyMinisignFile(const MinisignPublicKey& key, const MinisignSignature& signature,
                        const std::string& path);

// The value of `name:` in a trusted comment ("timestamp:1700000000 file:x version:1.2.3"), or "".
std::string trustedCommentField(std::string_view comment, std::string_view name);

// Base64 (standard alphabet, padding optional); throws MinisignError on anything else.
std::vector<uint8_t> decodeBase64(std::string_view text);

}  // namespace velmo::updater
