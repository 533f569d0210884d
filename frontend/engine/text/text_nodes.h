#pragma once
// Fields of a node in a rich-text tree. Trees come from documents, so a field of the wrong kind
// reads as missing rather than failing.
#include <string>

#include "core/json.h"

namespace velmo::textUtils {

// The node's "type", or "" without one.
inline const std::string& typeOf(const Json& node) {
  static const std::string none;
  const Json* type = node.find("type");
  return type && type->isString() ? type->asString() : none;
}

// The node's "content" children, or nullptr without them.
inline const JsonArray* contentOf(const Json& node) {
  const Json* content = node.find("content");
  return content && content->isArray() ? &content->asArray() : nullptr;
}

// The node's "attrs" object, or null without one.
inline const Json& attrsOf(const Json& node) {
  const Json* attrs = node.find("attrs");
  return attrs && attrs->isObject() ? *attrs : jsonNull();
}

}  // namespace velmo::textUtils
