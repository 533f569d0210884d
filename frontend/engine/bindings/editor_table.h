#pragma once
// The editors the page has made, for the test kit's hooks.
#include <functional>

namespace velmo {
class CanvasEditor;
}

namespace velmo::bindings {

void forEachEditor(const std::function<void(CanvasEditor&)>& fn);

}  // namespace velmo::bindings
