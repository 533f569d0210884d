/*
 * Registers the updater's commands and runs each one on a detached thread that answers through the
 * invocation's responder. A check stores the release it found as a resource and gives the page its
 * id; the download and install commands take that id back. A download reaches the installer only
 * after its signature and its signed version have been checked. The shared state holds the
 * settings and a busy flag that lets one download or install run at a time. The temporary archive
 * is owned by a shared pointer, and its file disappears with the last owner.
 */
#include "plugins/updater/updater_plugin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "config/app_config.h"
#include "plugins/updater/archive_install.h"
#include "plugins/updater/http_client.h"
#include "plugins/updater/release_feed.h"
#include "plugins/updater/update_error.h"
#include "shell/command_line.h"
#include "shell/events/channel.h"
#include "shell/shell.h"

namespace velmo::plugins {

using shell::Invocation;
using shell::Json;
using updater::UpdateError;

namespace {

constexpr uint64_t kMaxArchiveBytes = 512ull << 20;

// readlink adds no terminator, so the string is built from the returned length. On failure the
// result is empty, which downloadVerified refuses as an install target.
std::string ownExecutable() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// "/opt/app/velmo" gives "/opt/app"; "/velmo" and a path without a slash give "/".
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// A downloaded archive in the install folder; removed when the update is dropped or installed.
struct DownloadedArchive {
  // Empty until the file exists, so the destructor does not unlink a name that was never created.
  // Share it by pointer: a copy of the struct would unlink the same file when it goes.
  std::string path;
  ~DownloadedArchive() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// NOLINTNEXTLINE(bugprone-exception-escape): as Release
struct PendingUpdate : shell::Resource {
  // Filled before the resource gets its id and only read afterwards, so it needs no lock. The
  // mutex guards `archive`, which commands on different threads set and take.
  updater::Release release;
  std::mutex lock;
  std::shared_ptr<DownloadedArchive> archive;  // set once downloaded and verified
};

}  // namespace

// Everything but `busy` is written in initialize before the commands are registered, and is only
// read by their threads after that. Those threads share ownership of this struct but not of the
// shell, which must outlive them.
struct UpdaterPlugin::State {
  UpdaterSettings settings;
  std::string currentVersion;
  shell::Shell* shell = nullptr;
  std::atomic<bool> busy{false};
};

UpdaterSettings updaterSettings(const Json& config) {
  UpdaterSettings s;
  s.installTarget = ownExecutable();
  if (config.is_object() && config.contains("pubkey") && config["pubkey"].is_string())
    s.publicKey = config["pubkey"].get<std::string>();
#if defined(VELMO_TEST_AUTOMATION) || !defined(NDEBUG)
  for (const auto& arg : shell::ownCommandLine()) {
    // 14 and 16 are the lengths of the two prefixes and must change with them. If an option is
    // repeated, the last one wins.
    if (arg.rfind("--update-feed=", 0) == 0) s.endpoint = arg.substr(14);
    if (arg.rfind("--update-pubkey=", 0) == 0) s.publicKey = arg.substr(16);
  }
  // Only a feed on this machine: test builds never reach a real update host.
  if (!updater::isAcceptedAddress(s.endpoint, true) || updater::isAcceptedAddress(s.endpoint, false))
    s.endpoint.clear();
  s.allowLoopbackHttp = true;
#else
  // Only the first endpoint is used. If it is missing or not a string, the endpoint stays empty
  // and "check" answers null.
  if (config.is_object() && config.contains("endpoints") && config["endpoints"].is_array() &&
      !config["endpoints"].empty() && config["endpoints"][0].is_string())
    s.endpoint = config["endpoints"][0].get<std::string>();
#endif
  return s;
}

namespace {

Json availableUpdate(uint32_t rid, const std::string& currentVersion, const updater::Release& r) {
  Json answer = Json::object();
  answer["rid"] = rid;
  answer["currentVersion"] = currentVersion;
  answer["version"] = r.version.text();
  // Missing date and notes reach the page as null rather than as empty strings.
  answer["date"] = r.date.empty() ? Json(nullptr) : Json(r.date);
  answer["body"] = r.notes.empty() ? Json(nullptr) : Json(r.notes);
  answer["rawJson"] = r.raw;
  return answer;
}

// Downloads the archive beside the installed program and verifies its signature before anything else
// reads it. The signer puts the release's version in the trusted comment, so an older archive cannot
// be replayed under a newer version.
std::shared_ptr<DownloadedArchive> downloadVerified(const UpdaterSettings& settings,
                                                    const updater::Release& release,
                                                    const std::optional<shell::ChannelSender>& channel) {
  std::string folder = folderOf(settings.installTarget);
  // Tested before any network work, so an install that could not be written fails without a
  // download.
  if (settings.installTarget.empty() || ::access(folder.c_str(), W_OK) != 0)
    throw UpdateError("cannot install updates: the program's folder " + folder + " is not writable");
  // Key and signature are parsed up front for the same reason: a malformed one costs no transfer.
  auto key = updater::parseMinisignPublicKey(settings.publicKey);
  auto signature = updater::parseMinisignSignature(release.signature);

  auto archive = std::make_shared<DownloadedArchive>();
  std::string pattern = folder + "/.velmo-download-XXXXXX";
  // mkostemp overwrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw UpdateError("cannot install updates: " + std::string(std::strerror(errno)));
  // From here on the archive object owns the file, so each throw below also removes it. `closer`
  // is declared later and therefore destroyed first: the descriptor is closed before the file is
  // unlinked.
  archive->path = name.data();
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  updater::HttpLimits limits;
  limits.totalTimeoutSeconds = 0;
  limits.maxBodyBytes = kMaxArchiveBytes;
  limits.allowLoopbackHttp = settings.allowLoopbackHttp;
  bool started = false;
  updater::httpDownload(release.url, fd, limits, [&](uint64_t chunk, std::optional<uint64_t> total) {
    if (!channel) return;
    // "Started" goes out with the first reported chunk, where the total size, if known, is at
    // hand. A download that reports no chunk sends neither "Started" nor "Progress".
    if (!started) {
      started = true;
      channel->send(
          {{"event", "Started"}, {"data", {{"contentLength", total ? Json(*total) : Json(nullptr)}}}});
    }
    channel->send({{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
  });
  // fsync brings out write errors the kernel has delayed, before the file is read again by its
  // path.
  if (::fsync(fd) != 0) throw UpdateError("cannot write the update download");
  updater::verifyMinisignFile(key, signature, archive->path);
  // Read only after the signature check has passed. A comment without a version gives "", which
  // does not parse and is refused. Comparing by precedence lets "1.2.3+7" match release 1.2.3,
  // while "1.2.2" fails.
  std::string signedVersion = updater::trustedCommentField(signature.trustedComment, "version");
  auto parsed = updater::parseSemanticVersion(signedVersion);
  if (!parsed || updater::comparePrecedence(*parsed, release.version) != 0)
    throw UpdateError("the signed archive is not version " + release.version.text());
  if (channel) channel->send({{"event", "Finished"}});
  return archive;
}

}  // namespace

void UpdaterPlugin::initialize(shell::Shell& shell, const Json& config) {
  state_ = std::make_shared<State>();
  state_->settings = updaterSettings(config);
  state_->currentVersion = shell.context().configuration.version;
  state_->shell = &shell;
  auto state = state_;

  // Each command answers from a thread of its own.
  auto offThread = [state](auto work) {
    // The handler only starts a thread and returns, so the calling thread does not wait for the
    // network. The thread gets its own copies of the arguments, responder and channel, because
    // `in` is a reference it cannot rely on later.
    return [state, work](Invocation& in) {
      std::thread([state, work, args = in.args, responder = in.responder,
                   channel = shell::channelArg(in, "onEvent")]() mutable {
        try {
          responder.resolve(work(*state, args, channel));
        } catch (const std::exception& e) {
          responder.reject(e.what());
        }
      }).detach();
    };
  };
  auto pendingOf = [](State& s, const Json& args) {
    if (!args.contains("rid") || !args["rid"].is_number_unsigned())
      throw UpdateError("invalid args `rid`: expected a resource id");
    // The shared pointer keeps the update alive for the whole command, even if its id is released
    // meanwhile.
    auto pending = s.shell->resources().get<PendingUpdate>(args["rid"].get<uint32_t>());
    if (!pending) throw UpdateError("resource id " + args["rid"].dump() + " is invalid");
    return pending;
  };
  // One download or install at a time.
  struct Busy {
    State& s;
    explicit Busy(State& state) : s(state) {
      // exchange sets the flag and returns its old value in one step, so two threads cannot both
      // get through. When this throws, the destructor does not run, and the flag stays set for the
      // command that holds it.
      if (s.busy.exchange(true)) throw UpdateError("an update is already being installed");
    }
    ~Busy() { s.busy = false; }
  };

  auto& commands = shell.commands();
  commands.add("updater", "check", shell::RunsOn::MainThread,
               offThread([](State& s, const Json&, const std::optional<shell::ChannelSender>&) -> Json {
                 // Null is also the answer for "no newer release", so a page sees a switched-off
                 // updater as up to date.
                 if (s.settings.endpoint.empty()) return nullptr;
                 auto current = updater::parseSemanticVersion(s.currentVersion);
                 if (!current) throw UpdateError("the running version is unreadable");
                 updater::HttpLimits limits;
                 limits.allowLoopbackHttp = s.settings.allowLoopbackHttp;
                 auto response = updater::httpGet(s.settings.endpoint, limits);
                 auto release =
                     updater::readReleaseFeed(response.status, response.body, updater::platformTarget(),
                                              *current, s.settings.allowLoopbackHttp);
                 if (!release) return nullptr;
                 auto pending = std::make_shared<PendingUpdate>();
                 pending->release = *release;
                 uint32_t rid = s.shell->resources().add(pending);
                 return availableUpdate(rid, s.currentVersion, pending->release);
               }));
  auto download = [pendingOf](State& s, const Json& args,
                              const std::optional<shell::ChannelSender>& channel) -> Json {
    auto pending = pendingOf(s, args);
    Busy busy(s);
    auto archive = downloadVerified(s.settings, pending->release, channel);
    // Locked only for the assignment, not during the transfer. Storing a new archive releases the
    // previous one, whose file is then deleted.
    std::lock_guard lock(pending->lock);
    pending->archive = archive;
    return nullptr;
  };
  auto install = [pendingOf](State& s, const Json& args, const std::optional<shell::ChannelSender>&) -> Json {
    auto pending = pendingOf(s, args);
    Busy busy(s);
    std::shared_ptr<DownloadedArchive> archive;
    {
      std::lock_guard lock(pending->lock);
      // Taking the archive out makes it good for one attempt. Its file is removed when this
      // command ends, even if the installation throws, and another "install" needs a new download.
      archive = std::move(pending->archive);
    }
    if (!archive) throw UpdateError("the update has not been downloaded");
    updater::installFromArchive(archive->path, s.settings.installTarget);
    return nullptr;
  };
  commands.add("updater", "download", shell::RunsOn::MainThread, offThread(download));
  commands.add("updater", "install", shell::RunsOn::MainThread, offThread(install));
  commands.add("updater", "download_and_install", shell::RunsOn::MainThread,
               offThread([pendingOf](State& s, const Json& args,
                                     const std::optional<shell::ChannelSender>& channel) -> Json {
                 auto pending = pendingOf(s, args);
                 Busy busy(s);
                 // Kept out of the pending update, so a later "install" with the same id does not
                 // find it. The busy flag is held across both steps.
                 auto archive = downloadVerified(s.settings, pending->release, channel);
                 updater::installFromArchive(archive->path, s.settings.installTarget);
                 return nullptr;
               }));
}

}  // namespace velmo::plugins
