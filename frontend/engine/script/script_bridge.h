#pragma once
// The host side of the "." call: objects a script may reach expose only the members their class
// lists, never anything else of the engine.
#include <string>
#include <string_view>
namespace velmo {
class ScriptBridgeObject {
 public:
  virtual ~ScriptBridgeObject() = default;
  virtual std::string text() const { return "[object Object]"; }
};
}  // namespace velmo
