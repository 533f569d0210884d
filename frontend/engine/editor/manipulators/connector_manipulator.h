#pragma once
// Connectors: the end handles first (they win at the ends), inner point and segment handles,
// and the body drag.
#include "editor/controllers/manipulator.h"

namespace velmo {

class ConnectorManipulator : public Manipulator {
 public:
  ConnectorManipulator();
};

}  // namespace velmo
