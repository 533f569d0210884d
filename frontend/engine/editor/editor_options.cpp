#include "editor/editor_options.h"

#include "editor/keys/key_commands.h"

namespace velmo {

EditorOptions defaultEditorOptions() {
  EditorOptions options;
  options.defaultHandlerId = "Select";
  options.allowAutoScroll = true;
  options.allowCreateTextOnCanvas = true;
  options.allowCreateTextOnConnector = true;
  options.keymap = defaultKeyTable();
  return options;
}

}  // namespace velmo
