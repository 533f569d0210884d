#pragma once
// The editor functions a key can be bound to, by name, and the standard binding table.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_options.h"

namespace velmo {

class CanvasEditor;

struct KeyCommand {
  std::string name;
  std::function<void(CanvasEditor&)> run;
};

// The command of that name, or null.
const KeyCommand* findKeyCommand(std::string_view name);
const std::vector<KeyCommand>& keyCommands();

// The standard bindings, in table order, as written (with "mod", "plus", "minus").
const KeyTable& defaultKeyTable();

}  // namespace velmo
