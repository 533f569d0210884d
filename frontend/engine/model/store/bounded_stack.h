#pragma once
// A stack that keeps at most maxSize items: pushing onto a full stack drops the oldest (bottom)
// item. The undo and redo stacks of the edit history.
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace velmo {

template <class T>
class BoundedStack {
 public:
  explicit BoundedStack(std::size_t maxSize) : maxSize_(maxSize) {}

  std::size_t maxSize() const { return maxSize_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }

  void push(T item) {
    items_.push_back(std::move(item));
    while (items_.size() > maxSize_) items_.pop_front();
  }
  // The top item, removed; absent when empty.
  std::optional<T> pop() {
    if (items_.empty()) return std::nullopt;
    std::optional<T> top(std::move(items_.back()));
    items_.pop_back();
    return top;
  }
  // The i-th item from the top (0: the top), or null beyond the bottom.
  T* get(std::size_t i = 0) { return i < items_.size() ? &items_[items_.size() - 1 - i] : nullptr; }
  const T* get(std::size_t i = 0) const {
    return i < items_.size() ? &items_[items_.size() - 1 - i] : nullptr;
  }

 private:
  std::size_t maxSize_;
  std::deque<T> items_;
};

}  // namespace velmo
