#pragma once
// Document objects (shapes, pages) as scripts see them: their stored fields, "id" and "type", and
// the read-only queries their classes register, all for reading. Scripts never assign fields:
// changes to a document go through transactions, which scripts have no access to.

#include <functional>
#include <memory>
#include <string>

#include "script/script_bridge.h"

namespace velmo {

class Obj;

// A read-only query member, called with the object and the script's arguments.
using ObjScriptQuery = std::function<ScriptHostValue(const Obj& object, ScriptHostArgs args)>;

// Offers `member` on objects of className and of its subclasses (classes are matched through the
// field tables' base chain). A later registration of the same name replaces the earlier one.
void registerObjScriptQuery(const std::string& className, const std::string& member, ObjScriptQuery query);

// The object bound as "shape" (or passed to scripts otherwise).
std::shared_ptr<ScriptBridgeObject> objScriptObject(std::shared_ptr<const Obj> object);

}  // namespace velmo
