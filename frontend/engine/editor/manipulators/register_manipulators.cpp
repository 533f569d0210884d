// The default table of manipulators, one instance per type tag, in registration order.
#include "editor/controllers/manipulator_registry.h"

namespace velmo {

void registerManipulators(ManipulatorRegistry&) {}

}  // namespace velmo
