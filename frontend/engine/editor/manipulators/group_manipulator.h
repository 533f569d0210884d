#pragma once
// Groups: corner handles scale the group with everything inside it, rotation and the body drag.
#include "editor/controllers/manipulator.h"

namespace velmo {

class GroupManipulator : public Manipulator {
 public:
  GroupManipulator();
};

}  // namespace velmo
