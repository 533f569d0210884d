#pragma once
// Several selected shapes (given the page): corner handles of the selection's rectangle and the
// drag of the whole selection.
#include "editor/controllers/manipulator.h"

namespace velmo {

class SelectionsManipulator : public Manipulator {
 public:
  SelectionsManipulator();
};

}  // namespace velmo
