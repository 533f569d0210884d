#pragma once
// The editors the page has made, for other bindings that act on what an editor holds (image
// export) and for the test kit's hooks.
#include <functional>

namespace velmo {
class CanvasEditor;
}

namespace velmo::bindings {

void forEachEditor(const std::function<void(CanvasEditor&)>& fn);

// Throws "No such editor" for a handle that is not open.
CanvasEditor& editorOf(int handle);

}  // namespace velmo::bindings
