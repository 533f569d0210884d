#include "core/version.h"

namespace velmo {
std::string engineVersion() { return "0.1.1"; }
}
