// Editor events the page's view components listen to (the in-place editors, the floating
// toolbar): double-clicks and key presses as the input router saw them, and the drags of tools and
// controllers. Payloads are plain frozen records; shapes cross as ids.
#include <emscripten/val.h>

#include "bindings/editor_table.h"
#include "bindings/event_binding.h"
#include "bindings/export.h"
#include "core/json.h"
#include "core/json_write.h"
#include "document/shapes/shape.h"
#include "editor/canvas_editor.h"
#include "editor/controllers/controller_drag_event.h"
#include "editor/input/input_router.h"

namespace velmo {
namespace {

// {shape: the hit shape's id or null, point: [x, y] in the document}
emscripten::val dblClickRecord(const InputRouter::DblClick& click) {
  JsonObject record;
  record.set("shape", click.shape ? Json(click.shape->id()) : Json());
  record.set("point", Json::array({click.point.x, click.point.y}));
  return bindings::frozenJsonValue(writeJson(Json(std::move(record))));
}

// {key, code, shiftDown, altDown, ctrlDown, metaDown, modDown}
emscripten::val keyRecord(const CanvasKeyEvent& event) {
  JsonObject record;
  record.set("key", Json(event.key));
  record.set("code", Json(event.code));
  record.set("shiftDown", Json(event.shiftDown));
  record.set("altDown", Json(event.altDown));
  record.set("ctrlDown", Json(event.ctrlDown));
  record.set("metaDown", Json(event.metaDown));
  record.set("modDown", Json(event.modDown));
  return bindings::frozenJsonValue(writeJson(Json(std::move(record))));
}

// {controller: whether a controller drags (false for a tool's own drag), dragPoint: [x, y]}
emscripten::val dragRecord(const ControllerDragEvent& drag) {
  JsonObject record;
  record.set("controller", Json(drag.controller != nullptr));
  record.set("dragPoint", Json::array({drag.dragPoint.x, drag.dragPoint.y}));
  return bindings::frozenJsonValue(writeJson(Json(std::move(record))));
}

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(editorView) {
  using namespace velmo;
  using bindings::editorOf;
  using bindings::exportEvent;
  exportEvent<InputRouter::DblClick>(
      "editor.onDblClick", [](int handle) -> auto& { return editorOf(handle).input().onDblClick; },
      dblClickRecord);
  exportEvent<CanvasKeyEvent>(
      "editor.onKeyDown", [](int handle) -> auto& { return editorOf(handle).input().onKeyDown; }, keyRecord);
  exportEvent<ControllerDragEvent>(
      "editor.onDragStart", [](int handle) -> auto& { return editorOf(handle).onDragStart; }, dragRecord);
  exportEvent<ControllerDragEvent>(
      "editor.onDrag", [](int handle) -> auto& { return editorOf(handle).onDrag; }, dragRecord);
  exportEvent<ControllerDragEvent>(
      "editor.onDragEnd", [](int handle) -> auto& { return editorOf(handle).onDragEnd; }, dragRecord);
}
