#pragma once
// Puts the program from a downloaded update archive (a gzip-compressed tar holding exactly one regular
// file) in place of the installed one. Any failure leaves the installed file as it was.
#include <cstdint>
#include <string>

namespace velmo::updater {

struct ArchiveLimits {
  uint64_t maxEntryBytes = 512ull << 20;
};

// Throws UpdateError: an entry that is not one plain relative regular file (absolute names, "..",
// links, devices, further entries), an oversize entry, a damaged archive, or a failed write. On success
// `target` is replaced atomically by the entry's bytes with mode 0755 and its folder is flushed.
void installFromArchive(const std::string& archivePath, const std::string& target,
                        const ArchiveLimits& limits = {});

// Whether a tar entry name is a plain relative path ("velmo", "bin/velmo"; not "/x", "../x", "a/../b").
bool isPlainRelativeName(const std::string& name);

}  // namespace velmo::updater
