/*
 * Runs closures on GLib threads. Each closure is moved to the heap to pass through a C callback as
 * a plain pointer, and is deleted once it has run.
 */
#include "shell/worker_pool.h"

namespace velmo::shell {

namespace {
using Task = std::function<void()>;
}

WorkerPool::WorkerPool() {
  pool_ = g_thread_pool_new(
      [](gpointer data, gpointer) {
        auto* task = static_cast<Task*>(data);
        (*task)();
        delete task;
      },
      nullptr, static_cast<int>(g_get_num_processors()), FALSE, nullptr);
}

WorkerPool::~WorkerPool() {
  // Let running tasks finish; queued ones are dropped with the process.
  if (pool_) g_thread_pool_free(pool_, TRUE, FALSE);
}

void WorkerPool::run(std::function<void()> task) {
  g_thread_pool_push(pool_, new Task(std::move(task)), nullptr);
}

// When the calling thread already owns the main context, GLib runs the task before this returns,
// so callers must not count on a delay.
void runOnMainThread(std::function<void()> task) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<Task*>(data))();
        return G_SOURCE_REMOVE;
      },
      new Task(std::move(task)), [](gpointer data) { delete static_cast<Task*>(data); });
}

}  // namespace velmo::shell
