#pragma once
// The editors the page has made, for other bindings that act on what an editor holds (image
// export, the actions) and for the test kit's hooks.
#include <emscripten/val.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmo {
class CanvasEditor;
}

namespace velmo::bindings {

void forEachEditor(const std::function<void(CanvasEditor&)>& fn);

// Throws "No such editor" for a handle that is not open.
CanvasEditor& editorOf(int handle);

// An operation the page calls by name through editorCall, with its arguments as one array.
using EditorOperation = std::function<emscripten::val(CanvasEditor&, const emscripten::val& args)>;
// Adds operations from another binding file (when the module starts); a name editorCall already
// knows keeps its first meaning.
void addEditorOperations(std::vector<std::pair<std::string, EditorOperation>> operations);

}  // namespace velmo::bindings
