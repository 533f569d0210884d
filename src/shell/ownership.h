#pragma once
// Owning holders for what the host gets from GLib and the system: a GObject reference, a GError,
// a g_malloc'd string and a file descriptor are each released exactly once, on every path.
#include <glib-object.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace velmo::shell {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
// Holds one reference of a GObject (adopts the reference it is given).
template <typename T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

template <typename T>
GObjectRef<T> adoptRef(T* object) {
  return GObjectRef<T>(object);
}

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using GErrorHolder = std::unique_ptr<GError, GErrorFree>;

struct GFree {
  void operator()(gpointer data) const { g_free(data); }
};
using GCharHolder = std::unique_ptr<char, GFree>;

// A GSList of g_malloc'd strings (what file choosers hand out), list and strings freed together.
struct GStringListFree {
  void operator()(GSList* list) const { g_slist_free_full(list, g_free); }
};
using GStringListHolder = std::unique_ptr<GSList, GStringListFree>;

// Connects handler to signal of instance with data that the connection owns: data is deleted when
// the handler is disconnected or the instance finalized, whether or not the signal ever came.
template <typename T>
gulong connectOwning(gpointer instance, const char* signal, GCallback handler, std::unique_ptr<T> data) {
  return g_signal_connect_data(
      instance, signal, handler, data.release(),
      [](gpointer owned, GClosure*) { delete static_cast<T*>(owned); }, GConnectFlags(0));
}

// A file descriptor closed when the holder goes; `release` hands it over, `close` reports the
// close's own failure (which matters after writes).
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // Closes now; the result of close(2), 0 when nothing was open.
  int close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

 private:
  void reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }
  int fd_ = -1;
};

}  // namespace velmo::shell
