#pragma once
// A per-class allow-list of script-visible members: fields read by a getter, methods called with
// host arguments. One table per class, shared by every instance.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "script/script_bridge.h"

namespace velmo {

template <class Self>
class ScriptMemberTable {
 public:
  using Getter = std::function<ScriptHostValue(const Self&)>;
  using Method = std::function<ScriptHostValue(Self&, ScriptHostArgs)>;

  ScriptMemberTable& field(std::string name, Getter getter) {
    members_[std::move(name)] = Member{std::move(getter), nullptr};
    return *this;
  }
  ScriptMemberTable& method(std::string name, Method method) {
    members_[std::move(name)] = Member{nullptr, std::move(method)};
    return *this;
  }

  ScriptBridgeObject::MemberKind kind(std::string_view name) const {
    const Member* m = find(name);
    if (!m) return ScriptBridgeObject::MemberKind::None;
    return m->getter ? ScriptBridgeObject::MemberKind::Field : ScriptBridgeObject::MemberKind::Method;
  }
  ScriptHostValue read(const Self& self, std::string_view name) const { return find(name)->getter(self); }
  ScriptHostValue call(Self& self, std::string_view name, ScriptHostArgs args) const {
    return find(name)->method(self, args);
  }

 private:
  struct Member {
    Getter getter;
    Method method;
  };
  const Member* find(std::string_view name) const {
    auto it = members_.find(std::string(name));
    return it == members_.end() ? nullptr : &it->second;
  }
  std::unordered_map<std::string, Member> members_;
};

// A bridge object whose members all come from one static table of its class.
template <class Self>
class ScriptTableObject : public ScriptBridgeObject {
 public:
  MemberKind memberKind(std::string_view name) const override { return Self::members().kind(name); }
  ScriptHostValue readField(std::string_view name) const override {
    return Self::members().read(static_cast<const Self&>(*this), name);
  }
  ScriptHostValue callMethod(std::string_view name, ScriptHostArgs args) override {
    return Self::members().call(static_cast<Self&>(*this), name, args);
  }
};

}  // namespace velmo
