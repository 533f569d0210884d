#pragma once
// Objects the page refers to by a numeric id (images made from bytes, and the like), shared
// between the main thread and the workers.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace velmo::shell {

struct Resource {
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  uint32_t add(std::shared_ptr<Resource> resource) {
    std::lock_guard lock(lock_);
    uint32_t id = nextId_++;
    resources_[id] = std::move(resource);
    return id;
  }
  template <typename T>
  std::shared_ptr<T> get(uint32_t id) const {
    std::lock_guard lock(lock_);
    auto it = resources_.find(id);
    return it == resources_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
  bool close(uint32_t id) {
    std::lock_guard lock(lock_);
    return resources_.erase(id) > 0;
  }

 private:
  mutable std::mutex lock_;
  std::map<uint32_t, std::shared_ptr<Resource>> resources_;
  uint32_t nextId_ = 1;
};

}  // namespace velmo::shell
