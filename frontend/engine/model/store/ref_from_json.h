#pragma once
#include "core/json.h"
#include "model/object/obj_ref.h"

namespace velmo {

// A reference field's value read from JSON: an id text (resolved later) or null.
ObjRef refFromJson(const Json& value);

}  // namespace velmo
