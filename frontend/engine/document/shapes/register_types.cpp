/*
 * Connects the type tags found in documents with factories for their classes, and sets up the
 * process-wide registries in one guarded call. The registration itself takes the registry as a
 * parameter, so it can also fill a separate one.
 */
#include "document/shapes/register_types.h"

#include "document/constraints/constraint_functions.h"
#include "document/constraints/constraint_registry.h"

#include "model/object/type_registry.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/connector.h"
#include "document/shapes/doc.h"
#include "document/shapes/embed.h"
#include "document/shapes/frame.h"
#include "document/shapes/freehand.h"
#include "document/shapes/icon.h"
#include "document/shapes/image.h"
#include "document/shapes/line.h"
#include "document/shapes/mirror.h"
#include "document/shapes/page.h"
#include "document/shapes/path_shape.h"

namespace velmo {

void registerDocumentTypes(TypeRegistry& registry) {
  // Every type a document holds, in the order of the document tags.
  registry.registerType("Shape", factoryOf<Shape>());
  registry.registerType("Doc", factoryOf<Doc>());
  registry.registerType("Page", factoryOf<Page>());
  registry.registerType("Box", factoryOf<Box>());
  registry.registerType("Rectangle", factoryOf<Rectangle>());
  registry.registerType("Ellipse", factoryOf<Ellipse>());
  registry.registerType("Text", factoryOf<Text>());
  registry.registerType("Image", factoryOf<Image>());
  registry.registerType("Icon", factoryOf<Icon>());
  registry.registerType("Group", factoryOf<Group>());
  // The tag differs from the class name here: it has to be the string that the PathShape
  // constructor passes to setType().
  registry.registerType("Path", factoryOf<PathShape>());
  registry.registerType("Line", factoryOf<Line>());
  registry.registerType("Connector", factoryOf<Connector>());
  registry.registerType("Freehand", factoryOf<Freehand>());
  registry.registerType("Highlighter", factoryOf<Highlighter>());
  registry.registerType("Frame", factoryOf<Frame>());
  registry.registerType("Mirror", factoryOf<Mirror>());
  registry.registerType("Embed", factoryOf<Embed>());
}

void startDocumentModel() {
  static bool started = false;
  if (started) return;
  // Set before the work begins, so a call made during start-up returns at once instead of
  // registering everything twice. It also means that a start-up ended by an exception is not tried
  // again.
  started = true;
  registerDocumentTypes(typeRegistry());
  registerShapeScriptQueries();
  defineBuiltinConstraints(constraintRegistry());
  useConstraintRegistry();
}

}  // namespace velmo
