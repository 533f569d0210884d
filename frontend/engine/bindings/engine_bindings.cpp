/*
 * Makes the engine's version readable from JavaScript once the module starts.
 */
#include "bindings/export.h"
#include "core/version.h"

VELMO_EXPORTS(engine) { velmo::bindings::exportFunction<&velmo::engineVersion>("engineVersion"); }
