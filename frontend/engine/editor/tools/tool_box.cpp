/*
 * Keeps tools in the order they were added and finds them by a linear search on id.
 */
#include "editor/tools/tool_box.h"

namespace velmo {

void ToolBox::add(std::shared_ptr<Handler> tool) {
  if (!tool) return;
  if (defaultHandlerId.empty()) defaultHandlerId = tool->id();
  for (auto& existing : tools_) {
    if (existing->id() == tool->id()) {
      // The replacement takes over the old tool's position in the list.
      existing = std::move(tool);
      return;
    }
  }
  tools_.push_back(std::move(tool));
}

Handler* ToolBox::get(std::string_view id) const {
  for (const auto& tool : tools_) {
    if (tool->id() == id) return tool.get();
  }
  return nullptr;
}

}  // namespace velmo
