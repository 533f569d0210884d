/*
 * Builds a class's ordered field table in the constructor and answers lookups from it. Fields live
 * in fields_, and byKey_ maps a key to its index there, which is also the field's id. The lookups
 * rest on find: id turns a miss into an exception, accepts turns it into false, and rejectedKeys
 * runs accepts over a whole record.
 */
#include "model/object/field_table.h"

#include <cmath>
#include <stdexcept>

namespace velmo {

double cutNumber(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // A value so large that scaling overflows has no decimals left to cut; cutting it would write
  // null (the infinity's text), which reads back as the field's default.
  if (!std::isfinite(scaled)) return value;
  // Flooring moves negatives away from zero: -1.234 at 2 decimals gives floor(-123.4) / 100 =
  // -1.24.
  return std::floor(scaled) / scale;
}

FieldTable::FieldTable(std::string className, const FieldTable* base, std::vector<FieldSpec> own)
    : className_(std::move(className)), base_(base) {
  if (base) {
    // Copying the base's fields first keeps their ids: after a base of five fields the first own
    // field gets id 5, and reference slots continue from the base's count.
    fields_ = base->fields_;
    byKey_ = base->byKey_;
    refCount_ = base->refCount_;
  }
  for (FieldSpec& spec : own) {
    if (byKey_.count(spec.key))
      throw std::logic_error("Field '" + spec.key + "' declared twice in " + className_);
    if (spec.kind == FieldKind::Enum && !spec.enumTable) {
      throw std::logic_error("Enum field '" + spec.key + "' of " + className_ + " has no table");
    }
    spec.id = fields_.size();
    spec.declaredBy = className_;
    if (spec.kind == FieldKind::Ref) spec.refSlot = refCount_++;
    // The map takes its copy of the key before the spec is moved into fields_.
    byKey_.emplace(spec.key, spec.id);
    fields_.push_back(std::move(spec));
  }
}

const FieldSpec* FieldTable::find(std::string_view key) const {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : &fields_[found->second];
}

FieldId FieldTable::id(std::string_view key) const {
  const FieldSpec* spec = find(key);
  if (!spec) throw std::logic_error(className_ + " has no field '" + std::string(key) + "'");
  return spec->id;
}

bool FieldTable::accepts(std::string_view key, const Json& value) const {
  const FieldSpec* spec = find(key);
  return spec && acceptsValue(spec->kind, value, spec->enumTable, spec->length);
}

std::vector<std::string> FieldTable::rejectedKeys(const JsonObject& record) const {
  std::vector<std::string> rejected;
  for (const auto& [key, value] : record) {
    if (!accepts(key, value)) rejected.push_back(key);
  }
  return rejected;
}

namespace {

// Numbers, and numbers inside lists (points, lists of points), cut down.
Json cutDeep(const Json& value, int decimals) {
  if (value.isNumber()) return Json(cutNumber(value.asNumber(), decimals));
  // Strings, objects and other values that are not lists pass through unchanged.
  if (!value.isArray()) return value;
  JsonArray parts;
  parts.reserve(value.size());
  for (const Json& part : value.asArray()) parts.push_back(cutDeep(part, decimals));
  return Json(std::move(parts));
}

}  // namespace

Json FieldTable::cutForWriting(const FieldSpec& spec, const Json& value) const {
  return spec.cutDecimals < 0 ? value : cutDeep(value, spec.cutDecimals);
}

}  // namespace velmo
