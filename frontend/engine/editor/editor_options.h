#pragma once
// The editor's options that the engine itself reads. Tools and plugins join when their
// frameworks exist.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_constants.h"

namespace velmo {

class Handler;

// One entry of a key-binding table: a key descriptor ("mod-shift-z") and the name of the key
// command it runs (editor/keys/key_commands.h).
struct KeyBinding {
  std::string descriptor;
  std::string command;
};
using KeyTable = std::vector<KeyBinding>;

// Turns a descriptor as a table writes it into the form key presses translate to. The grammar
// lives with the key events in the web layer (web/keys.ts), which hands the editor this function
// for its platform; without one, descriptors are only lower-cased.
using KeyNormalizer = std::function<std::string(std::string_view descriptor)>;

// Makes one tool for one editor (tools hold the state of a gesture, so editors never share one).
using HandlerFactory = std::function<std::shared_ptr<Handler>()>;

struct EditorOptions {
  bool showDOM = true;                          // link badges (and later embeds) over the surface
  std::string blankColor{ColorToken::BLANK};    // outside a fixed-size page
  std::string canvasColor{ColorToken::CANVAS};  // a fixed-size page, or everything when unbounded
  std::string gridColor{ColorToken::GRID};

  std::vector<HandlerFactory> handlers;  // the editor's tools, added in this order
  std::string defaultHandlerId;          // the tool active when no other is
  bool allowAutoScroll = false;
  bool allowCreateTextOnCanvas = false;
  bool allowCreateTextOnConnector = false;
  bool showCreateConnectorController = true;  // handles that draw a new connector out of a shape
  KeyTable keymap;                            // bound in table order when the editor is made
  KeyNormalizer normalizeKey;
};

// The options every editor of the application starts from: the standard tools and key
// bindings, the "Select" tool as default, auto-scroll and text creation on the canvas and on connectors.
// Assigning a field of the result replaces that default whole (an empty keymap binds nothing).
EditorOptions defaultEditorOptions();

}  // namespace velmo
