// The default table of manipulators, one instance per type tag, in registration order.
#include <memory>

#include "editor/controllers/manipulator_registry.h"
#include "editor/manipulators/box_manipulator.h"
#include "editor/manipulators/connector_manipulator.h"
#include "editor/manipulators/embed_manipulator.h"
#include "editor/manipulators/group_manipulator.h"
#include "editor/manipulators/mirror_manipulator.h"
#include "editor/manipulators/path_manipulator.h"
#include "editor/manipulators/selections_manipulator.h"
#include "editor/manipulators/text_manipulator.h"

namespace velmo {

// The tag alone decides which handles a shape gets. Tags that share a class still get separate
// instances, so Rectangle and Ellipse hold two BoxManipulators.
void registerManipulators(ManipulatorRegistry& registry) {
  registry.define("Rectangle", std::make_shared<BoxManipulator>());
  registry.define("Ellipse", std::make_shared<BoxManipulator>());
  registry.define("Image", std::make_shared<BoxManipulator>());
  registry.define("Frame", std::make_shared<BoxManipulator>());
  registry.define("Icon", std::make_shared<BoxManipulator>());
  // Not a box: only left and right side handles, and corners that resize with doScale set.
  registry.define("Text", std::make_shared<TextManipulator>());
  registry.define("Connector", std::make_shared<ConnectorManipulator>());
  // For these three the point and segment controllers come before rotation and resizing, so they
  // take a press first.
  registry.define("Line", std::make_shared<PathManipulator>());
  registry.define("Freehand", std::make_shared<PathManipulator>());
  registry.define("Highlighter", std::make_shared<PathManipulator>());
  registry.define("Group", std::make_shared<GroupManipulator>());
  registry.define("Embed", std::make_shared<EmbedManipulator>());
  // The one tag in lower case, for several shapes selected together; it must be spelled exactly
  // so.
  registry.define("selections", std::make_shared<SelectionsManipulator>());
  registry.define("Mirror", std::make_shared<MirrorManipulator>());
}

}  // namespace velmo
