#pragma once
// Embedded frames: side and corner handles, the body drag and the create-connector handles; an
// embed is not rotated and is not anchored.
#include "editor/controllers/manipulator.h"

namespace velmo {

class EmbedManipulator : public Manipulator {
 public:
  EmbedManipulator();
};

}  // namespace velmo
