/*
 * Holds two tables that together turn a key combination into an editor action: defaultKeyTable
 * maps keys to command names, and keyCommands maps those names to functions taking the editor. The
 * name is the only link between them, so renaming a command means changing both. The small
 * builders at the top produce the commands that differ only in direction, distance or name. No
 * command stores an editor; it acts on the one it is called with.
 */
#include "editor/keys/key_commands.h"

#include "editor/canvas_editor.h"

namespace velmo {
namespace {

// Scrolling by one grid cell: the drawing moves that way on screen.
KeyCommand scrollCells(std::string name, double cellsX, double cellsY) {
  // The grid size is read when the command runs, so a later change of grid applies. With cells 10
  // by 20, scrollDown calls scroll(0, 20).
  return {std::move(name), [cellsX, cellsY](CanvasEditor& editor) {
            const Size grid = editor.getGridSize();
            editor.scroll(cellsX * grid.width, cellsY * grid.height);
          }};
}

// Moving the selection by units or grid cells; the steps of a held key make one undo entry.
KeyCommand moveBy(std::string name, double dx, double dy, bool cells) {
  return {std::move(name), [dx, dy, cells](CanvasEditor& editor) {
            // A unit size of 1 by 1 lets both kinds share one formula: with cells 20 high,
            // moveUpByGrid moves by -20 and moveUp by -1.
            const Size grid = cells ? editor.getGridSize() : Size{1, 1};
            editor.actions().moveByKey(dx * grid.width, dy * grid.height, editor.keymap().repeating());
          }};
}

// The clipboard is the page's: the request starts the action there, which is not waited for.
KeyCommand clipboard(const std::string& name) {
  // The name is captured by value because the function outlives this call; it also tells
  // requestClipboard which action is meant.
  return {name, [name](CanvasEditor& editor) { editor.actions().requestClipboard(name); }};
}

}  // namespace

const std::vector<KeyCommand>& keyCommands() {
  // Built on the first call and kept until the program ends, so the pointers findKeyCommand
  // returns stay valid. Nothing may be added later, as growing the vector would move its elements.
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
      clipboard("cut"),
      clipboard("copy"),
      clipboard("paste"),
      {"duplicate", [](CanvasEditor& editor) { editor.actions().duplicate(); }},
      {"remove", [](CanvasEditor& editor) { editor.actions().remove(); }},
      {"bringForward", [](CanvasEditor& editor) { editor.actions().bringForward(); }},
      {"sendBackward", [](CanvasEditor& editor) { editor.actions().sendBackward(); }},
      {"bringToFront", [](CanvasEditor& editor) { editor.actions().bringToFront(); }},
      {"sendToBack", [](CanvasEditor& editor) { editor.actions().sendToBack(); }},
      {"group", [](CanvasEditor& editor) { editor.actions().group(); }},
      {"ungroup", [](CanvasEditor& editor) { editor.actions().ungroup(); }},
      moveBy("moveUpByGrid", 0, -1, true),
      moveBy("moveDownByGrid", 0, 1, true),
      moveBy("moveLeftByGrid", -1, 0, true),
      moveBy("moveRightByGrid", 1, 0, true),
      moveBy("moveUp", 0, -1, false),
      moveBy("moveDown", 0, 1, false),
      moveBy("moveLeft", -1, 0, false),
      moveBy("moveRight", 1, 0, false),
  };
  return commands;
}

// Compares names exactly, including case, and returns null for an unknown name, which the caller
// must handle.
const KeyCommand* findKeyCommand(std::string_view name) {
  for (const KeyCommand& command : keyCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const KeyTable& defaultKeyTable() {
  // Several keys may share a command, as delete and backspace do for remove. Plus and minus are
  // spelled out, while the hyphen joins the parts of a combination.
  static const KeyTable table{
      {"mod-z", "undo"},
      {"mod-shift-z", "redo"},
      {"mod-x", "cut"},
      {"mod-c", "copy"},
      {"mod-d", "duplicate"},
      {"mod-v", "paste"},
      {"delete", "remove"},
      {"backspace", "remove"},
      {"mod-a", "selectAll"},
      {"]", "bringForward"},
      {"[", "sendBackward"},
      {"mod-]", "bringToFront"},
      {"mod-[", "sendToBack"},
      {"mod-g", "group"},
      {"mod-shift-g", "ungroup"},
      {"shift-up", "moveUpByGrid"},
      {"shift-down", "moveDownByGrid"},
      {"shift-left", "moveLeftByGrid"},
      {"shift-right", "moveRightByGrid"},
      {"up", "moveUp"},
      {"down", "moveDown"},
      {"left", "moveLeft"},
      {"right", "moveRight"},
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
