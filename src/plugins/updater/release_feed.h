#pragma once
// The release record the update feed serves, read and judged against the running version.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "plugins/updater/semantic_version.h"

namespace velmo::updater {

// NOLINTNEXTLINE(bugprone-exception-escape): the JSON member's destructor is not marked noexcept
struct Release {
  SemanticVersion version;
  std::string notes;
  std::string date;
  std::string url;        // the archive's address
  std::string signature;  // the minisign signature file's text, in base64
  nlohmann::ordered_json raw;
};

// This machine's key in the feed's platform map ("linux-x86_64", "linux-aarch64", ...).
std::string platformTarget();

// Nullopt when there is no update (status 204, or a version not newer than `current`); throws
// UpdateError for any other status, a body that is not a release record, no archive for `target`, or
// an archive address that is not https (`allowLoopbackHttp`: http on 127.0.0.1 / localhost too).
std::optional<Release> readReleaseFeed(long status, std::string_view body, std::string_view target,
                                       const SemanticVersion& current, bool allowLoopbackHttp = false);

// Whether `url` is https, or (when allowed) http on the loopback interface.
bool isAcceptedAddress(std::string_view url, bool allowLoopbackHttp);

// Nesting depth of JSON text (brackets outside strings), so hostile text is refused before parsing.
size_t jsonNestingDepth(std::string_view text);

}  // namespace velmo::updater
