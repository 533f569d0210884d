#pragma once
// The asynchronous runtime workers: a fixed pool that runs the asynchronous plugin commands off
// the main thread. GTK must not be touched from a task; hop back with runOnMainThread.
#include <glib.h>

#include <functional>

namespace velmo::shell {

class WorkerPool {
 public:
  WorkerPool();
  ~WorkerPool();
  void run(std::function<void()> task);

 private:
  GThreadPool* pool_ = nullptr;
};

// Queues `task` on the main loop; callable from any thread.
void runOnMainThread(std::function<void()> task);

}  // namespace velmo::shell
