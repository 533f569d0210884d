/*
 * Turns the update feed's HTTP answer into a release newer than the running version, nothing, or
 * an UpdateError. Checks run from cheap to specific: status, bracket depth of the raw text, JSON
 * shape, version, then the archive address and signature for this machine. A feed whose version is
 * not newer ends the work before its addresses are looked at. The archive itself is not touched
 * here; its address and signature are only carried on in the result.
 */
#include "plugins/updater/release_feed.h"

#include <sys/utsname.h>

#include "plugins/updater/update_error.h"

namespace velmo::updater {

namespace {

// Depth 32 still passes and 33 is refused; this bounds the tree that is later handed on whole as
// the raw record.
constexpr size_t kMaxFeedDepth = 32;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A missing key and a value of another type, null included, both read as the empty string, so
// callers test only for empty.
std::string stringField(const nlohmann::ordered_json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string platformTarget() {
  struct utsname name {};
  // A failed uname leaves the machine empty and the result "linux-", which then has to match a
  // feed key like any other target.
  std::string machine = uname(&name) == 0 ? name.machine : "";
  std::string arch;
  // The exact names come before the "arm" prefix test, otherwise "arm64" would be reported as
  // "arm". "armv7l" becomes "arm", "i686" becomes "x86", and an unknown machine keeps its own
  // name.
  if (machine == "x86_64" || machine == "amd64")
    arch = "x86_64";
  else if (machine == "aarch64" || machine == "arm64")
    arch = "aarch64";
  else if (machine.rfind("arm", 0) == 0)
    arch = "arm";
  else if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")
    arch = "x86";
  else
    arch = machine;
  return "linux-" + arch;
}

bool isAcceptedAddress(std::string_view url, bool allowLoopbackHttp) {
  std::string u = lower(url.substr(0, 64));
  if (u.rfind("https://", 0) == 0) return url.size() > 8;
  if (!allowLoopbackHttp || u.rfind("http://", 0) != 0) return false;
  std::string_view rest = url.substr(7);
  size_t end = rest.find_first_of("/?#");
  std::string authority = lower(rest.substr(0, end));
  if (authority.find('@') != std::string::npos) return false;
  size_t colon = authority.rfind(':');
  std::string host = colon == std::string::npos ? authority : authority.substr(0, colon);
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

size_t jsonNestingDepth(std::string_view text) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character never ends the string, so a quote after a backslash keeps the scan
      // inside it. In {"a":[1,"]"]} the quoted bracket is skipped and the result is 2.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0)
      --depth;
  }
  return deepest;
}

std::optional<Release> readReleaseFeed(long status, std::string_view body, std::string_view target,
                                       const SemanticVersion& current, bool allowLoopbackHttp) {
  if (status == 204) return std::nullopt;
  if (status != 200) throw UpdateError("update feed answered with status " + std::to_string(status));
  if (jsonNestingDepth(body) > kMaxFeedDepth) throw UpdateError("update feed is not a release record");
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // line turns into an UpdateError.
  auto record = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
  if (record.is_discarded() || !record.is_object()) throw UpdateError("update feed is not a release record");
  auto version = record.contains("version") && record["version"].is_string()
                     ? parseSemanticVersion(record["version"].get<std::string>())
                     : std::nullopt;
  if (!version) throw UpdateError("update feed has no valid version");
  // Equal versions count as no update too, so a feed can neither reinstall the running version nor
  // lead to an older one.
  if (comparePrecedence(*version, current) <= 0) return std::nullopt;

  Release release;
  release.version = *version;
  release.notes = stringField(record, "notes");
  release.date = stringField(record, "pub_date");
  auto platforms = record.find("platforms");
  if (platforms != record.end() && platforms->is_object()) {
    // Once a platform map exists, the top-level address is not a fallback: a target absent from
    // the map is an error.
    auto entry = platforms->find(std::string(target));
    if (entry == platforms->end() || !entry->is_object())
      throw UpdateError("update feed has no release for " + std::string(target));
    release.url = stringField(*entry, "url");
    release.signature = stringField(*entry, "signature");
  } else {
    release.url = stringField(record, "url");
    release.signature = stringField(record, "signature");
  }
  if (release.url.empty() || release.signature.empty())
    throw UpdateError("update feed has no archive address or signature for " + std::string(target));
  if (!isAcceptedAddress(release.url, allowLoopbackHttp))
    throw UpdateError("update archive address must use https");
  // Moved last, because the fields above are read out of this record.
  release.raw = std::move(record);
  return release;
}

}  // namespace velmo::updater
