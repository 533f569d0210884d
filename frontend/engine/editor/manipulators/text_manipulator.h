#pragma once
// Texts: side handles widen (a text's height follows its content), corner handles scale the
// text with its font; rotation, anchor drags, body drag and create-connector handles.
#include "editor/controllers/manipulator.h"

namespace velmo {

class TextManipulator : public Manipulator {
 public:
  TextManipulator();
};

}  // namespace velmo
