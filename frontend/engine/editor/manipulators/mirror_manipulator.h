#pragma once
// Mirrors: corner handles scale the mirror, rotation, anchor drags, body drag and the
// create-connector handles.
#include "editor/controllers/manipulator.h"

namespace velmo {

class MirrorManipulator : public Manipulator {
 public:
  MirrorManipulator();
};

}  // namespace velmo
