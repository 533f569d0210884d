/*
 * Gathers configuration, assets, package data, permissions and icon into one record, built on a
 * helper thread with a large stack. The caller blocks until that thread ends, then receives the
 * record, or the process exits if building it failed.
 */
#include "shell/application_context.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <iostream>

#include "shell/fatal.h"

namespace velmo::shell {

std::unique_ptr<ApplicationContext> buildApplicationContext() {
  auto context = std::make_unique<ApplicationContext>();
  context->configuration = config::buildConfiguration();
  context->assets = &config::AssetTable::embedded();
  context->packageInfo = config::buildPackageInfo();
  context->permissions = config::buildPermissionTables();
  context->defaultWindowIcon = &config::defaultWindowIcon();
  return context;
}

namespace {

// The error text for a failed thread start spells out this size, so change both together.
constexpr size_t kContextThreadStack = 8 * 1024 * 1024;

struct ContextThreadResult {
  std::unique_ptr<ApplicationContext> context;
  std::string fault;
};

void* buildOnThread(void* arg) {
  auto* result = static_cast<ContextThreadResult*>(arg);
  // An exception leaving a thread's entry function would terminate the process, so it is turned
  // into text for the waiting thread.
  try {
    result->context = buildApplicationContext();
  } catch (const std::exception& e) {
    result->fault = e.what();
  } catch (...) {
    result->fault = "unknown fault";
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<ApplicationContext> buildApplicationContextOnThread() {
  ContextThreadResult result;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextThreadStack);
  pthread_t thread;
  // `result` lives on this stack, which works because the join below comes before any return.
  int error = pthread_create(&thread, &attributes, buildOnThread, &result);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    fatalError("unable to create thread with 8MiB stack: " + systemErrorDebugForm(error));
  }
  pthread_setname_np(thread, "velmo-context");
  pthread_join(thread, nullptr);
  // The context is set only on success, so null means the build threw.
  if (!result.context) {
    std::cerr << "thread 'velmo-context' faulted: " << result.fault << "\n";
    std::cerr << "the generated application context faulted during creation\n";
    std::cerr.flush();
    std::_Exit(kFatalExitStatus);
  }
  return std::move(result.context);
}

}  // namespace velmo::shell
