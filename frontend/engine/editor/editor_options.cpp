/*
 * Starts from the struct's own initial values and overwrites only the tools, the default tool id,
 * three switches and the keymap; normalizeKey stays empty.
 */
#include "editor/editor_options.h"

#include "editor/keys/key_commands.h"
#include "editor/tools/default_handlers.h"

namespace velmo {

EditorOptions defaultEditorOptions() {
  EditorOptions options;
  options.handlers = defaultHandlers();
  options.defaultHandlerId = "Select";
  options.allowAutoScroll = true;
  options.allowCreateTextOnCanvas = true;
  options.allowCreateTextOnConnector = true;
  options.keymap = defaultKeyTable();
  return options;
}

}  // namespace velmo
