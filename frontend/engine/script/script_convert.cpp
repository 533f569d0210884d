/*
 * Carries values between scripts and the host in both directions. Going in, a host object is
 * wrapped as it is, while JSON is rebuilt on the evaluation's heap, its objects wrapped in a
 * bridge instead of becoming script maps. Going out, a host object at the top level leaves whole
 * and other values are flattened to JSON. Both JSON walks take a depth guard at each level, so
 * very deep data ends in a limit error.
 */
#include "script/script_convert.h"

#include <memory>

#include "script/script_context.h"

namespace velmo {

namespace {

// A plain object handed to a script: its keys read as fields, nothing else.
class JsonObjectBridge final : public ScriptBridgeObject {
 public:
  explicit JsonObjectBridge(JsonObject object) : object_(std::move(object)) {}

  MemberKind memberKind(std::string_view name) const override {
    return object_.contains(name) ? MemberKind::Field : MemberKind::None;
  }
  ScriptHostValue readField(std::string_view name) const override { return object_.get(name); }
  // Only there to complete the interface: memberKind here reports no methods.
  ScriptHostValue callMethod(std::string_view, ScriptHostArgs) override { return {}; }
  // Lets the object turn back into plain data when a script returns it inside a list or map.
  std::optional<Json> toJson() const override { return Json(object_); }

 private:
  JsonObject object_;
};

}  // namespace

ScriptValue* jsonToScript(ScriptContext& ctx, const Json& value) {
  ScriptContext::DepthGuard guard(ctx);
  switch (value.type()) {
    case Json::Type::Null:
      return ctx.heap.nil();
    case Json::Type::Boolean:
      return ctx.heap.boolean(value.asBool());
    case Json::Type::Number:
      return ctx.heap.number(value.asNumber());
    case Json::Type::String:
      return ctx.heap.string(value.asString());
    case Json::Type::Array: {
      // An array of 500 items costs 500 steps, charged before any item is converted. A nested
      // array charges its own size when the recursion reaches it.
      ctx.step(value.size());  // converting a large host result is work like any other
      ScriptItems items;
      items.reserve(value.size());
      for (const Json& item : value.asArray()) items.push_back(jsonToScript(ctx, item));
      return ctx.heap.vector(std::move(items));
    }
    case Json::Type::Object:
      // The fields stay JSON until a script reads them, so an object's nested arrays cost no steps
      // here.
      return ctx.heap.host(std::make_shared<JsonObjectBridge>(value.asObject()));
  }
  return ctx.heap.nil();
}

ScriptValue* hostToScript(ScriptContext& ctx, const ScriptHostValue& value) {
  if (value.object) return ctx.heap.host(value.object);
  return jsonToScript(ctx, value.json);
}

Json scriptToJson(ScriptContext& ctx, const ScriptValue* value) {
  ScriptContext::DepthGuard guard(ctx);
  switch (value->type) {
    case ScriptType::Number:
      return static_cast<const ScriptNumber*>(value)->v;
    case ScriptType::Boolean:
      return static_cast<const ScriptBoolean*>(value)->v;
    case ScriptType::String:
      return static_cast<const ScriptString*>(value)->v;
    case ScriptType::Symbol:
      return static_cast<const ScriptSymbol*>(value)->v;
    case ScriptType::Keyword:
      return static_cast<const ScriptKeyword*>(value)->v;
    case ScriptType::List:
    case ScriptType::Vector: {
      JsonArray items;
      const auto& list = static_cast<const ScriptSequence*>(value)->list;
      items.reserve(list.size());
      for (const ScriptValue* item : list) items.push_back(scriptToJson(ctx, item));
      return Json(std::move(items));
    }
    case ScriptType::HashMap: {
      const auto* m = static_cast<const ScriptHashMap*>(value);
      JsonObject object;
      // Text keys must be written second: with keyword a holding 1 and text "a" holding 2, the
      // second write leaves "a": 2 in the result.
      for (const auto& [k, v] : m->keywordMap) object.set(k->v, scriptToJson(ctx, v));
      for (const auto& [k, v] : m->stringMap) object.set(k, scriptToJson(ctx, v));
      return Json(std::move(object));
    }
    case ScriptType::Atom:
      return scriptToJson(ctx, static_cast<const ScriptAtom*>(value)->v);
    case ScriptType::HostObject: {
      const auto& obj = static_cast<const ScriptHostObject*>(value)->obj;
      // A host object that offers no data, or an empty holder, becomes null inside the surrounding
      // list or map.
      std::optional<Json> data = obj ? obj->toJson() : std::nullopt;
      return data ? std::move(*data) : Json();
    }
    case ScriptType::Nil:
    case ScriptType::Function:
      break;
  }
  return Json();
}

ScriptHostValue scriptToHost(ScriptContext& ctx, const ScriptValue* value) {
  // The result shares ownership of the object, so it can outlive the heap of the evaluation that
  // returned it.
  if (value->type == ScriptType::HostObject) return static_cast<const ScriptHostObject*>(value)->obj;
  // Unwrapped here and not in scriptToJson, so that an atom holding a host object yields the
  // object itself and not just its data.
  if (value->type == ScriptType::Atom) return scriptToHost(ctx, static_cast<const ScriptAtom*>(value)->v);
  return scriptToJson(ctx, value);
}

}  // namespace velmo
