#include "document/shapes/register_types.h"

#include "model/object/type_registry.h"
#include "document/shapes/box_kinds.h"
#include "document/shapes/doc.h"
#include "document/shapes/icon.h"
#include "document/shapes/image.h"
#include "document/shapes/page.h"

namespace velmo {

void registerDocumentTypes(TypeRegistry& registry) {
  // In the order of the document tags; the path, connector, frame, mirror and embed types join
  // this list in their places as they are built.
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
}

void startDocumentModel() {
  static bool started = false;
  if (started) return;
  started = true;
  registerDocumentTypes(typeRegistry());
  registerShapeScriptQueries();
}

}  // namespace velmo
