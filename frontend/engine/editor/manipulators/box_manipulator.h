#pragma once
// Rectangles, ellipses, images, frames and icons: eight resize handles, rotation, the anchor
// drags, the body drag and the create-connector handles.
#include "editor/controllers/manipulator.h"

namespace velmo {

class BoxManipulator : public Manipulator {
 public:
  BoxManipulator();
};

}  // namespace velmo
