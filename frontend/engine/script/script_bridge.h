#pragma once
// The host side of the "." call. A script reaches host objects only through members their class
// lists here: nothing else of the engine, the page or the drawing context is reachable.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/json.h"

namespace velmo {

class ScriptBridgeObject;

// A value crossing between scripts and the host: JSON data, or a host object (then `json` is
// null). Host objects cross only as whole arguments or results, never inside lists or maps.
struct ScriptHostValue {
  ScriptHostValue() = default;
  ScriptHostValue(Json value) : json(std::move(value)) {}  // NOLINT: data converts implicitly
  ScriptHostValue(std::shared_ptr<ScriptBridgeObject> obj) : object(std::move(obj)) {}  // NOLINT

  Json json;
  std::shared_ptr<ScriptBridgeObject> object;
  // Work the host did for a call, in evaluation steps, charged to the script's step budget: one
  // call can cost far more than a step (a hand-drawn fill of a huge area), and a script must not
  // repeat such calls for free.
  std::uint64_t cost = 0;
};

using ScriptHostArgs = std::span<const ScriptHostValue>;

class ScriptBridgeObject {
 public:
  enum class MemberKind { None, Field, Method };

  virtual ~ScriptBridgeObject() = default;

  virtual MemberKind memberKind(std::string_view name) const = 0;
  // Only called for names memberKind reports as a field.
  virtual ScriptHostValue readField(std::string_view name) const = 0;
  // Only called for names memberKind reports as a method; the object is the receiver.
  virtual ScriptHostValue callMethod(std::string_view name, ScriptHostArgs args) = 0;

  // The object's own text form, as the printer shows it inside "(js-object ...)".
  virtual std::string text() const { return "[object Object]"; }
  // The data the object stands for when it must cross inside a list or map; none by default.
  virtual std::optional<Json> toJson() const { return std::nullopt; }
};

}  // namespace velmo
