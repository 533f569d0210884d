#include "editor/keys/key_commands.h"

#include "editor/canvas_editor.h"

namespace velmo {
namespace {

// Scrolling by one grid cell: the drawing moves that way on screen.
KeyCommand scrollCells(std::string name, double cellsX, double cellsY) {
  return {std::move(name), [cellsX, cellsY](CanvasEditor& editor) {
            const Size grid = editor.getGridSize();
            editor.scroll(cellsX * grid.width, cellsY * grid.height);
          }};
}

}  // namespace

const std::vector<KeyCommand>& keyCommands() {
  static const std::vector<KeyCommand> commands{
      {"undo", [](CanvasEditor& editor) { editor.undo(); }},
      {"redo", [](CanvasEditor& editor) { editor.redo(); }},
      {"selectAll", [](CanvasEditor& editor) { editor.selection().selectAll(); }},
      {"toggleGrid", [](CanvasEditor& editor) { editor.setShowGrid(!editor.getShowGrid()); }},
      {"zoomIn", [](CanvasEditor& editor) { editor.zoom(editor.getScale() + 0.1); }},
      {"zoomOut", [](CanvasEditor& editor) { editor.zoom(editor.getScale() - 0.1); }},
      {"zoomReset", [](CanvasEditor& editor) { editor.zoom(1); }},
      {"fitToScreen", [](CanvasEditor& editor) { editor.fitToScreen(); }},
      scrollCells("scrollUp", 0, -1),
      scrollCells("scrollDown", 0, 1),
      scrollCells("scrollLeft", -1, 0),
      scrollCells("scrollRight", 1, 0),
  };
  return commands;
}

const KeyCommand* findKeyCommand(std::string_view name) {
  for (const KeyCommand& command : keyCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const KeyTable& defaultKeyTable() {
  // Still to bind, once the editor's actions exist: cut, copy, paste, duplicate, delete,
  // backspace, the stacking order ("]", "[", "mod-]", "mod-["), group, ungroup and the eight
  // arrow-key moves.
  static const KeyTable table{
      {"mod-z", "undo"},
      {"mod-shift-z", "redo"},
      {"mod-a", "selectAll"},
      {"mod-'", "toggleGrid"},
      {"mod-=", "zoomIn"},
      {"mod-plus", "zoomIn"},
      {"mod-minus", "zoomOut"},
      {"mod-0", "zoomReset"},
      {"mod-9", "fitToScreen"},
      {"mod-up", "scrollUp"},
      {"mod-down", "scrollDown"},
      {"mod-left", "scrollLeft"},
      {"mod-right", "scrollRight"},
  };
  return table;
}
}  // namespace velmo
