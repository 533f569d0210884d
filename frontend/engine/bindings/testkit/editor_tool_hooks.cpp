// Window checks of input routing: every editor of the page gets the test kit's tool that moves the
// shape a drag starts on, active. (Checks of the controllers use the editor's own select tool.)
#include <memory>

#include "bindings/editor_table.h"
#include "bindings/export.h"
#include "editor/canvas_editor.h"
#include "testkit/tools/move_shape_tool.h"

namespace {

using namespace velmo;

void testkitUseMoveTool() {
  bindings::forEachEditor([](CanvasEditor& editor) {
    editor.addHandler(std::make_shared<testkit::MoveShapeTool>());
    editor.activateHandler(testkit::MoveShapeTool::kId);
  });
}

}  // namespace

VELMO_EXPORTS(testkit_editor_tools) {
  velmo::bindings::exportFunction<&testkitUseMoveTool>("testkitUseMoveTool");
}
