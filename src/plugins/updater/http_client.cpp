/*
 * Runs a blocking libcurl GET into a string or an open file. perform checks the address, sets the
 * limits and runs the transfer, while onData stores each piece and enforces the size. Both share a
 * Transfer, whose flags carry the callback's reason for stopping back to perform, which turns it
 * into an UpdateError.
 */
#include "plugins/updater/http_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "plugins/updater/release_feed.h"
#include "plugins/updater/update_error.h"

namespace velmo::updater {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the caller's stack for one request; its pointers stay valid because perform blocks
// until the transfer ends. With `body` null, data goes to `fd`.
struct Transfer {
  const HttpLimits* limits = nullptr;
  uint64_t received = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  std::string* body = nullptr;  // into memory, or
  int fd = -1;                  // into a file
  const std::function<void(uint64_t, std::optional<uint64_t>)>* progress = nullptr;
  CURL* curl = nullptr;
};

// libcurl passes an item size of 1, so `size` alone is the byte count. Returning less than that
// aborts the transfer.
size_t onData(char* data, size_t, size_t size, void* user) {
  auto* t = static_cast<Transfer*>(user);
  // Tested before storing, so the limit is not passed: with 1000 of 1024 bytes received, a
  // 100-byte piece is dropped whole.
  if (t->received + size > t->limits->maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->received += size;
  if (t->body) {
    t->body->append(data, size);
  } else {
    size_t written = 0;
    while (written < size) {
      ssize_t n = ::write(t->fd, data + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        t->writeFailed = true;
        return 0;
      }
      written += static_cast<size_t>(n);
    }
  }
  if (t->progress && *t->progress) {
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    (*t->progress)(size, length >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(length)) : std::nullopt);
  }
  return size;
}

long perform(const std::string& url, const HttpLimits& limits, Transfer& t) {
  if (!isAcceptedAddress(url, limits.allowLoopbackHttp))
    throw UpdateError("update address must use https: " + url.substr(0, 200));
  initCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw UpdateError("network client unavailable");
  t.limits = &limits;
  t.curl = curl.get();
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, limits.allowLoopbackHttp ? "http,https" : "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
  // A stalled download ends instead of hanging: under 1 KB/s for 30 s.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1024L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
  // Keeps libcurl from using signals for timeouts, which is unsuited to a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Velmo-Updater");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Stops early on an announced size; onData still covers answers that announce none.
  if (limits.maxBodyBytes > 0)
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  CURLcode code = curl_easy_perform(c);
  // Read before the general code, since a stopped callback otherwise shows up only as a write
  // error.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    throw UpdateError("update download is larger than allowed");
  if (t.writeFailed) throw UpdateError("cannot write the update download");
  if (code != CURLE_OK) throw UpdateError(std::string("update request failed: ") + curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

HttpResponse httpGet(const std::string& url, const HttpLimits& limits) {
  HttpResponse response;
  Transfer t;
  t.body = &response.body;
  response.status = perform(url, limits, t);
  return response;
}

void httpDownload(const std::string& url, int fd, const HttpLimits& limits,
                  const std::function<void(uint64_t, std::optional<uint64_t>)>& progress) {
  Transfer t;
  t.fd = fd;
  t.progress = &progress;
  long status = perform(url, limits, t);
  // Judged after the body has arrived, so `fd` may already hold an error page; on a throw its
  // content must not be used.
  if (status != 200) throw UpdateError("update download answered with status " + std::to_string(status));
}

}  // namespace velmo::updater
