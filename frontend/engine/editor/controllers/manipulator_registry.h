#pragma once
// Which manipulator edits which shape type: one manipulator per type tag ("Rectangle",
// "Connector", ...) or "selections" for several selected shapes. One registry per process,
// shared by every editor, holding the default table once it is first used (getInstance).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/controllers/manipulator.h"

namespace velmo {

class ManipulatorRegistry {
 public:
  ManipulatorRegistry() = default;
  ManipulatorRegistry(const ManipulatorRegistry&) = delete;
  ManipulatorRegistry& operator=(const ManipulatorRegistry&) = delete;

  // Throws std::logic_error "A manipulator of '<type>' already defined." for a tag registered
  // before; the registry is then unchanged.
  void define(std::string type, std::shared_ptr<Manipulator> manipulator);
  // The manipulator of the tag, or null ("Page" and "Doc" have none).
  Manipulator* get(std::string_view type) const;
  // The registered tags in registration order.
  std::vector<std::string> getTypes() const;

  // The process's registry, made (with the default manipulators registered) on first use.
  static ManipulatorRegistry& getInstance();

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Manipulator>>> entries_;
};

inline ManipulatorRegistry& manipulatorRegistry() { return ManipulatorRegistry::getInstance(); }

// Registers the default manipulators of the shape types (manipulators/register_manipulators.cpp).
void registerManipulators(ManipulatorRegistry& registry);

// Asks the manipulator of the shape's type to draw the hover outline; nothing without one.
void drawShapeHovering(CanvasEditor& editor, Shape& shape, const CanvasPointerEvent& event);

}  // namespace velmo
