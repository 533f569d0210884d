#pragma once
// The editor's tools by id, the active one, the default one and the lock that keeps the active
// tool after a gesture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_emitter.h"
#include "editor/tools/handler.h"

namespace velmo {

class ToolBox {
 public:
  // Stores the tool under its id (a tool of the same id is replaced); the first tool added
  // becomes the default when none is named.
  void add(std::shared_ptr<Handler> tool);
  Handler* get(std::string_view id) const;
  const std::vector<std::shared_ptr<Handler>>& all() const { return tools_; }

  std::string defaultHandlerId;
  std::shared_ptr<Handler> active;
  bool lock = false;

  EventEmitter<std::string> onActiveHandlerChange;
  EventEmitter<bool> onActiveHandlerLockChange;

 private:
  std::vector<std::shared_ptr<Handler>> tools_;
};

}  // namespace velmo
