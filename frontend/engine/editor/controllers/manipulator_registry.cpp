/*
 * Keeps the table from shape type to manipulator and fills it with the defaults on first use.
 * Lookups scan the list in registration order, and the table owns the manipulators it hands out as
 * plain pointers.
 */
#include "editor/controllers/manipulator_registry.h"

#include <stdexcept>

#include "document/shapes/shape.h"

namespace velmo {

void ManipulatorRegistry::define(std::string type, std::shared_ptr<Manipulator> manipulator) {
  // Checked before anything is moved or stored, so a duplicate leaves the table as it was.
  if (get(type)) throw std::logic_error("A manipulator of '" + type + "' already defined.");
  entries_.emplace_back(std::move(type), std::move(manipulator));
}

Manipulator* ManipulatorRegistry::get(std::string_view type) const {
  for (const auto& [tag, manipulator] : entries_) {
    if (tag == type) return manipulator.get();
  }
  return nullptr;
}

std::vector<std::string> ManipulatorRegistry::getTypes() const {
  std::vector<std::string> types;
  types.reserve(entries_.size());
  for (const auto& entry : entries_) types.push_back(entry.first);
  return types;
}

ManipulatorRegistry& ManipulatorRegistry::getInstance() {
  // The static is initialised once, even with several threads, and is never deleted, so it
  // outlives other statics at exit. Registration gets the registry as an argument and must not
  // call getInstance, which would re-enter this initialisation.
  static ManipulatorRegistry* instance = [] {
    auto* registry = new ManipulatorRegistry();
    registerManipulators(*registry);
    return registry;
  }();
  return *instance;
}

void drawShapeHovering(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event) {
  if (Manipulator* manipulator = manipulatorRegistry().get(shape.type())) {
    manipulator->drawHovering(editor, shape, event);
  }
}

}  // namespace velmo
