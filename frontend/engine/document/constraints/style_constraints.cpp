// Constraints that copy values: styles from the parent, and a field from a property (optionally
// through an expression script).
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "document/constraints/constraint_args.h"
#include "document/constraints/constraint_functions.h"
#include "document/shapes/box.h"
#include "document/shapes/script_budget.h"
#include "model/constants/constants.h"
#include "model/store/transaction.h"
#include "script/bridge/object_bridge.h"
#include "script/evaluate_script.h"
#include "text/text_utils.h"

namespace velmo::constraints {

namespace {

// Copies each named field that the source has; one it lacks leaves the target's own value in
// place.
bool copyFields(Transaction& tx, Shape& target, const Shape& source,
                std::initializer_list<const char*> keys) {
  bool changed = false;
  for (const char* key : keys) {
    std::optional<Json> value = source.getField(key);
    if (value) changed = tx.assign(target, key, std::move(*value)) || changed;
  }
  return changed;
}

}  // namespace

// Each flag of the record switches on one group of fields to take over from the layout parent.
// Because containers come before their contents in a page pass, a style can travel down several
// levels within one pass.
bool inheritStyles(Transaction& tx, Page&, Shape& shape, Canvas&, const Json& record) {
  const Shape* p = layoutParent(shape);
  if (!p || !shape.match(parseQueryString(constraint_args::text(record, "query")))) return false;
  bool changed = false;
  // Opacity is taken as the parent's computed value, while the other groups copy the fields as
  // they are stored.
  if (constraint_args::flag(record, "opacity"))
    changed = tx.assign(shape, "opacity", Json(p->computeOpacity())) || changed;
  if (constraint_args::flag(record, "stroke")) {
    changed =
        copyFields(tx, shape, *p, {"strokeColor", "strokeWidth", "strokePattern", "roughness"}) || changed;
  }
  if (constraint_args::flag(record, "fill"))
    changed = copyFields(tx, shape, *p, {"fillColor", "fillStyle"}) || changed;
  if (constraint_args::flag(record, "font")) {
    changed = copyFields(tx, shape, *p, {"fontColor", "fontFamily", "fontSize", "fontStyle", "fontWeight"}) ||
              changed;
  }
  // These fields are only taken from a parent that is a box.
  if (constraint_args::flag(record, "textAlignment") && dynamic_cast<const Box*>(p)) {
    changed =
        copyFields(tx, shape, *p, {"horzAlign", "vertAlign", "wordWrap", "lineHeight", "paragraphSpacing"}) ||
        changed;
  }
  return changed;
}

namespace {

constexpr const char* kStateLog = "[set-state-from-property] ";

// What a state accepts: a kind of value, or the values of an enumeration table.
struct StateKind {
  // Both the name a record uses and the key of the field that is assigned, so an entry has to be
  // spelled like the field.
  const char* state;
  const char* kind;       // the kind named in the error; null for enumerations
  const char* enumTable;  // the table of an enumeration state
};

// The 35 states, in the schema's order.
constexpr StateKind kStates[] = {
    {"enable", "boolean", nullptr},
    {"visible", "boolean", nullptr},
    {"rotatable", "boolean", nullptr},
    {"connectable", "boolean", nullptr},
    {"containable", "boolean", nullptr},
    {"opacity", "number", nullptr},
    {"roughness", "number", nullptr},
    {"width", "number", nullptr},
    {"height", "number", nullptr},
    {"rotate", "number", nullptr},
    {"padding", "number[4]", nullptr},
    {"corners", "number[4]", nullptr},
    {"borders", "boolean[4]", nullptr},
    {"borderPosition", nullptr, "BorderPosition"},
    {"strokeColor", "string", nullptr},
    {"strokeWidth", "number", nullptr},
    {"strokePattern", "number[]", nullptr},
    {"fillColor", "string", nullptr},
    {"fillStyle", nullptr, "FillStyle"},
    {"fontColor", "string", nullptr},
    {"fontSize", "number", nullptr},
    {"fontStyle", "string", nullptr},
    {"fontWeight", "number", nullptr},
    {"shadow", "boolean", nullptr},
    {"shadowColor", "string", nullptr},
    {"shadowOffset", "number[2]", nullptr},
    {"text", "string", nullptr},
    {"horzAlign", nullptr, "HorzAlign"},
    {"vertAlign", nullptr, "VertAlign"},
    {"wordWrap", "boolean", nullptr},
    {"lineHeight", "number", nullptr},
    {"paragraphSpacing", "number", nullptr},
    {"lineType", nullptr, "LineType"},
    {"headEndType", nullptr, "LineEndType"},
    {"tailEndType", nullptr, "LineEndType"},
};

// NaN and infinities are refused, so no expression can put them into a numeric field or a list of
// numbers.
bool isNumber(const Json& value) { return value.isNumber() && std::isfinite(value.asNumber()); }

// A list of items of one kind; count 0 takes any length.
bool isListOf(const Json& value, bool (*item)(const Json&), std::size_t count) {
  // The length is checked before the items. With a count of 0 an empty list passes too, as for
  // "number[]".
  if (!value.isArray() || (count && value.asArray().size() != count)) return false;
  for (const Json& entry : value.asArray()) {
    if (!item(entry)) return false;
  }
  return true;
}

// A kind without a branch here fits no value, so a new kind in the table needs one as well or its
// state can never be set.
bool fitsKind(const std::string& kind, const Json& value) {
  if (kind == "boolean") return value.isBool();
  if (kind == "string") return value.isString();
  if (kind == "number") return isNumber(value);
  if (kind == "number[]") return isListOf(value, isNumber, 0);
  if (kind == "number[2]") return isListOf(value, isNumber, 2);
  if (kind == "number[4]") return isListOf(value, isNumber, 4);
  if (kind == "boolean[4]")
    return isListOf(
        value, [](const Json& v) { return v.isBool(); }, 4);
  return false;
}

}  // namespace

// Reads the same table that setStateFromProperty checks against, so the names offered and the
// names accepted cannot drift apart.
std::vector<std::string> stateNames() {
  std::vector<std::string> names;
  for (const StateKind& state : kStates) names.emplace_back(state.state);
  return names;
}

// Reads a property of this shape, optionally passes it through an expression, checks the result
// against the state's kind and assigns it to the shape found by the query. The property and the
// expression's "shape" belong to the shape that carries the record, even when the target is
// another one.
bool setStateFromProperty(Transaction& tx, Page&, Shape& shape, Canvas&, const Json& record) {
  const Json* queryValue = record.find("query");
  if (!queryValue) return false;
  const std::string query = queryValue->isString() ? queryValue->asString() : "";
  Shape* target = shape.findByQuery(query);
  if (!target) {
    logLine(LogLevel::Warning, std::string(kStateLog) + "No shape matched with query '" + query + "'");
    return false;
  }

  // A missing property leaves a default value, which the expression may still replace.
  const Json* property = shape.getPropertyValue(constraint_args::text(record, "property"));
  Json value = property ? *property : Json();
  const std::string expression = constraint_args::text(record, "expression");
  // An expression of whitespace alone counts as none, and the property's value is used directly.
  if (expression.find_first_not_of(" \t\n\r\f\v") != std::string::npos) {
    // Expressions of every constraint in the transaction share its step budget.
    ScriptOptions options;
    // The smaller of the two limits applies: with 300 steps left in the transaction and a higher
    // limit per script, this one gets 300.
    options.limits.maxSteps = std::min(kShapeScriptSteps, tx.scriptStepsLeft());
    // Declared outside the try block so that the handler can charge the steps of a script that
    // failed halfway.
    std::uint64_t used = 0;
    options.stepsUsed = &used;
    try {
      // With the budget spent the script is not started; the handler logs the message and charges
      // 0 steps.
      if (options.limits.maxSteps == 0) throw std::runtime_error(kScriptStepLimitMessage);
      const ScriptBinding bindings[] = {{"value", ScriptHostValue(value)},
                                        {"shape", objScriptObject(shape.shared_from_this())}};
      ScriptHostValue result = evaluateScript(bindings, expression, options);
      tx.chargeScriptSteps(used);
      // Reached only when the script succeeded, so after an error value still holds the property
      // and goes through the checks below.
      value = std::move(result.json);
    } catch (const std::exception& error) {
      tx.chargeScriptSteps(used);
      logError(std::string(kStateLog) + "Script Error: " + error.what());
    }
  }

  const std::string state = constraint_args::text(record, "state", "enable");
  for (const StateKind& entry : kStates) {
    if (state != entry.state) continue;
    if (entry.kind) {
      if (!fitsKind(entry.kind, value)) {
        logError(std::string(kStateLog) + "The value should be " + entry.kind + " type for '" + state +
                 "' state");
        return false;
      }
    } else {
      // Without a table the list of allowed values is empty, so the value is refused.
      const TextEnum* table = findTextEnum(entry.enumTable);
      bool known = false;
      std::string values;
      for (std::string_view allowed : table ? table->values() : std::vector<std::string_view>{}) {
        // The match is exact, including case. The loop goes on after a hit because it also builds
        // the list for the error message.
        if (value.isString() && value.asString() == allowed) known = true;
        if (!values.empty()) values += ", ";
        values += '"';
        values += allowed;
        values += '"';
      }
      if (!known) {
        logError(std::string(kStateLog) + "The value should be one of " + values + " for '" + state +
                 "' state");
        return false;
      }
    }
    // The kind check has already made sure that the value is a string. The rich text takes its
    // alignment from the target, not from the shape that holds the record.
    if (state == "text") {
      // Plain text becomes rich text, as the editor stores it.
      auto* box = dynamic_cast<Box*>(target);
      if (!box) return false;
      value =
          textUtils::convertStringToTextNode(value.asString(), box->stringField(Box::boxFields().horzAlign));
    }
    // If the target comes earlier in the page's sequence, its own constraints see the new value on
    // the next pass at the earliest.
    return tx.assign(*target, state, std::move(value));
  }
  // A state that is not in the table ends here, with nothing assigned or logged.
  return false;
}

}  // namespace velmo::constraints
