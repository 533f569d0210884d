// The host member call ".".
#include <string>
#include <vector>

#include "script/script_bridge.h"
#include "script/script_context.h"
#include "script/script_convert.h"
#include "script/script_core_args.h"
#include "script/script_core_builtins.h"

namespace velmo::script_core {

namespace a = script_args;

ScriptValue* hostMember(ScriptContext& ctx, ScriptArgs args) {
  auto* holder = a::require<ScriptHostObject>(args, 0, ScriptType::HostObject, "js-object");
  std::string_view name;
  if (a::is(args, 1, ScriptType::String)) {
    // The name is a view into the argument's own text, so it must not be used after that value is
    // gone.
    name = static_cast<ScriptString*>(args[1])->v;
  } else if (a::is(args, 1, ScriptType::Keyword)) {
    name = static_cast<ScriptKeyword*>(args[1])->v;
  } else {
    a::wrongType(args, 1, "string or keyword");
  }
  ScriptBridgeObject* obj = holder->obj.get();
  if (!obj) return ctx.heap.nil();
  switch (obj->memberKind(name)) {
    // An unknown member reads as nil and is not an error.
    case ScriptBridgeObject::MemberKind::None:
      return ctx.heap.nil();
    case ScriptBridgeObject::MemberKind::Field:
      // Any further arguments are ignored for a field.
      return hostToScript(ctx, obj->readField(name));
    case ScriptBridgeObject::MemberKind::Method:
      break;
  }
  std::vector<ScriptHostValue> hostArgs;
  // At least two arguments are present here, since the name check fails without a second, so the
  // subtraction cannot wrap. A call such as (. obj "m" 1 2) passes two on.
  hostArgs.reserve(args.size() - 2);
  for (std::size_t i = 2; i < args.size(); ++i) hostArgs.push_back(scriptToHost(ctx, args[i]));
  ScriptHostValue result = obj->callMethod(name, hostArgs);
  // The cost is known only once the call returns, so a call that breaks the budget has already
  // done its work when the limit error is thrown.
  ctx.step(result.cost);
  return hostToScript(ctx, result);
}

}  // namespace velmo::script_core
