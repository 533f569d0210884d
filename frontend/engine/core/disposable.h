#pragma once
// A handle that undoes one registration (a listener, a pipe) when disposed. Disposing twice, or
// after the registry is gone, does nothing. Dropping the handle does not dispose.
#include <functional>
#include <utility>

namespace velmo {

class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> release) : release_(std::move(release)) {}

  void dispose() {
    if (!release_) return;
    auto release = std::exchange(release_, nullptr);
    release();
  }
  bool disposed() const { return !release_; }

 private:
  std::function<void()> release_;
};

}  // namespace velmo
