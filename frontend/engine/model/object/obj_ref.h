#pragma once
// A reference field of a document object (`parent`, a shape's `reference`, a connector's ends):
// null, a live object, or an object's id text while references are not yet resolved (between
// reading a record and `resolveRefs`, or when the target lies outside the objects read).
// A live target is held weakly: the tree owns objects, and a reference to an object that no
// longer exists anywhere reads as null instead of dangling.
#include <memory>
#include <string>
#include <utility>

namespace velmo {

class Obj;

class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(std::nullptr_t) {}
  ObjRef(const std::shared_ptr<Obj>& object) : object_(object), kind_(object ? Kind::Object : Kind::Null) {}
  static ObjRef toId(std::string id) {
    ObjRef ref;
    ref.id_ = std::move(id);
    ref.kind_ = Kind::Id;
    return ref;
  }

  bool isNull() const { return kind_ == Kind::Null || (kind_ == Kind::Object && object_.expired()); }
  bool isObject() const { return kind_ == Kind::Object && !object_.expired(); }
  bool isId() const { return kind_ == Kind::Id; }

  // The target, or nullptr unless this refers to a live object.
  std::shared_ptr<Obj> lock() const { return kind_ == Kind::Object ? object_.lock() : nullptr; }
  Obj* get() const { return lock().get(); }
  // The unresolved id text (empty unless isId()).
  const std::string& idText() const { return id_; }

  friend bool operator==(const ObjRef& a, const ObjRef& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.kind_ != b.kind_) return false;
    return a.kind_ == Kind::Id ? a.id_ == b.id_ : a.get() == b.get();
  }

 private:
  enum class Kind { Null, Object, Id };
  std::weak_ptr<Obj> object_;
  std::string id_;
  Kind kind_ = Kind::Null;
};

}  // namespace velmo
