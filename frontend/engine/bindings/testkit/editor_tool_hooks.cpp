// Window checks of input routing and of the controllers: every editor of the page gets one of the
// test kit's tools, active.
#include <memory>

#include "bindings/editor_table.h"
#include "bindings/export.h"
#include "editor/canvas_editor.h"
#include "testkit/tools/manipulate_tool.h"
#include "testkit/tools/move_shape_tool.h"
#include "testkit/tools/registry_tool.h"

namespace {

using namespace velmo;

void testkitUseMoveTool() {
  bindings::forEachEditor([](CanvasEditor& editor) {
    editor.addHandler(std::make_shared<testkit::MoveShapeTool>());
    editor.activateHandler(testkit::MoveShapeTool::kId);
  });
}

void testkitUseManipulateTool() {
  bindings::forEachEditor([](CanvasEditor& editor) {
    editor.addHandler(std::make_shared<testkit::ManipulateTool>());
    editor.activateHandler(testkit::ManipulateTool::kId);
  });
}

// The tool that hands presses to the registered manipulators.
void testkitUseRegistryTool() {
  bindings::forEachEditor([](CanvasEditor& editor) {
    if (!editor.tools().get(testkit::RegistryTool::kId))
      editor.addHandler(std::make_shared<testkit::RegistryTool>());
    editor.activateHandler(testkit::RegistryTool::kId);
  });
}

}  // namespace

VELMO_EXPORTS(testkit_editor_tools) {
  velmo::bindings::exportFunction<&testkitUseMoveTool>("testkitUseMoveTool");
  velmo::bindings::exportFunction<&testkitUseManipulateTool>("testkitUseManipulateTool");
  velmo::bindings::exportFunction<&testkitUseRegistryTool>("testkitUseRegistryTool");
}
