#include "core/version.h"

namespace velmo {
// Set by the build from the product's version (frontend/package.json).
std::string engineVersion() { return VELMO_ENGINE_VERSION; }
}  // namespace velmo
