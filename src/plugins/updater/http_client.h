#pragma once
// The update's network access over libcurl: https only (and redirects only to https), bounded in
// time and size. Blocking: run it on the updater's own thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmo::updater {

struct HttpLimits {
  long connectTimeoutSeconds = 15;
  long totalTimeoutSeconds = 60;  // 0: none (downloads use the low-speed limit instead)
  uint64_t maxBodyBytes = 1u << 20;
  long maxRedirects = 3;
  bool allowLoopbackHttp = false;  // test builds: a feed served on 127.0.0.1 over http
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// GET into memory. Throws UpdateError on a refused address, a network failure or an oversize body.
HttpResponse httpGet(const std::string& url, const HttpLimits& limits);

// GET into the open file `fd`. `progress(chunkBytes, contentLength)` is called per received piece.
// Throws UpdateError on a refused address, a failure, a status other than 200 or more than maxBodyBytes.
void httpDownload(const std::string& url, int fd, const HttpLimits& limits,
                  const std::function<void(uint64_t, std::optional<uint64_t>)>& progress);

}  // namespace velmo::updater
