#pragma once
// A failed update step, with the text the page receives.
#include <stdexcept>

namespace velmo::updater {

struct UpdateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace velmo::updater
