#pragma once
// A shape's display-list canvas as render scripts see it: its style fields and drawing
// operations only. The target canvas, the record list, replay and clearing stay out of reach.

#include <memory>

#include "script/script_bridge.h"

namespace velmo {

class DisplayListCanvas;

// The object bound as "canvas". It refers to the recorder without owning it: the recorder must
// outlive the evaluation it is bound for.
std::shared_ptr<ScriptBridgeObject> canvasScriptObject(DisplayListCanvas& canvas);

}  // namespace velmo
