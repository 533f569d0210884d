#include "core/log_failure.h"

#include <string>

#include "core/log.h"

namespace velmo {

void logFailure(std::string_view prefix, const std::exception_ptr& failure) noexcept {
  try {
    std::string message(prefix);
    message += ": ";
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      message += error.what();
    } catch (...) {
      message += "unknown error";
    }
    logError(message);
  } catch (...) {
    // Nothing left to report to: the failure is dropped rather than raised from a recovery path.
  }
}

}  // namespace velmo
