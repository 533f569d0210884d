/*
 * Checks a record of field values against one fixed table that maps a key to a rule. The check
 * looks up the record's keys in turn, lets unlisted ones through and stops at the first failure,
 * whose text is put together from the key and a phrase for its rule. The throwing form only wraps
 * that text in an exception. The table is built on first use and not changed afterwards. A new
 * kind of rule needs a case both where values are tested and where the phrase is chosen.
 */
#include "document/file/shape_values_schema.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "model/constants/constants.h"

namespace velmo {
namespace {

// Refused marks keys that fail whatever their value; Any marks keys that are known but whose value
// is not looked at.
enum class Rule {
  Text,
  Boolean,
  Number,
  Enum,
  Texts,
  Numbers,
  NumbersOrNull,
  FourNumbers,
  FourBooleans,
  TwoNumbers,
  NumberLists,
  List,
  Any,
  Refused,
};

// values must be set when rule is Enum, because passes and expected dereference it without a test;
// for the other kinds it stays null.
struct KeyRule {
  Rule rule = Rule::Any;
  const TextEnum* values = nullptr;
};

// Numbers must be finite: a value the geometry cannot use is refused here, not drawn as nothing.
bool isNumber(const Json& value) { return value.isNumber() && std::isfinite(value.asNumber()); }

// An empty list passes, so a rule that needs a certain length has to test the size as well. The
// test is a plain function pointer, which lets isNumbers serve as the test for the inner lists of
// NumberLists.
bool allOf(const Json& value, bool (*test)(const Json&)) {
  if (!value.isArray()) return false;
  for (const Json& item : value.asArray()) {
    if (!test(item)) return false;
  }
  return true;
}

bool isText(const Json& value) { return value.isString(); }
bool isBoolean(const Json& value) { return value.isBool(); }
bool isNumbers(const Json& value) { return allOf(value, isNumber); }

bool passes(const KeyRule& rule, const Json& value) {
  switch (rule.rule) {
    case Rule::Text:
      return value.isString();
    case Rule::Boolean:
      return value.isBool();
    case Rule::Number:
      return isNumber(value);
    case Rule::Enum:
      return value.isString() && rule.values->contains(value.asString());
    case Rule::Texts:
      return allOf(value, isText);
    case Rule::Numbers:
      return isNumbers(value);
    case Rule::NumbersOrNull:
      return value.isNull() || isNumbers(value);
    case Rule::FourNumbers:
      // The list test comes first, so the size is asked of an array only. [1, 2, 3] gets through
      // isNumbers and then fails here, because its size is 3.
      return isNumbers(value) && value.size() == 4;
    case Rule::FourBooleans:
      return allOf(value, isBoolean) && value.size() == 4;
    case Rule::TwoNumbers:
      return isNumbers(value) && value.size() == 2;
    case Rule::NumberLists:
      // Inner lists may have any length: [[0, 0], [100, 100]] passes, and so does [[1, 2, 3]],
      // while [0, 0] fails because its items are not lists.
      return allOf(value, isNumbers);
    case Rule::List:
      return value.isArray();
    case Rule::Any:
      return true;
    case Rule::Refused:
      return false;
  }
  // Only a value outside the enumeration can get here, and it is refused.
  return false;
}

// Completes the sentence "Invalid value for ...: expected ..." in check, so the phrases carry no
// capital and no full stop.
std::string expected(const KeyRule& rule) {
  switch (rule.rule) {
    case Rule::Text:
      return "a text";
    case Rule::Boolean:
      return "true or false";
    case Rule::Number:
      return "a finite number";
    case Rule::Enum: {
      // Entries are quoted and parted by commas in table order: values a and b give: one of "a",
      // "b".
      std::string text = "one of ";
      bool first = true;
      for (const auto& entry : rule.values->entries()) {
        text += (first ? "\"" : ", \"") + std::string(entry.value) + "\"";
        first = false;
      }
      return text;
    }
    case Rule::Texts:
      return "a list of texts";
    case Rule::Numbers:
      return "a list of finite numbers";
    case Rule::NumbersOrNull:
      return "a list of finite numbers or null";
    case Rule::FourNumbers:
      return "exactly four finite numbers";
    case Rule::FourBooleans:
      return "exactly four of true or false";
    case Rule::TwoNumbers:
      return "exactly two finite numbers";
    case Rule::NumberLists:
      return "a list of lists of finite numbers";
    case Rule::List:
      return "a list";
    // Neither kind needs a phrase: Any cannot fail, and check answers Refused with its own message
    // before it asks for one.
    case Rule::Any:
    case Rule::Refused:
      break;
  }
  return "";
}

// The keys are views of string literals, which live as long as the program. A name taken from a
// temporary string would leave a dangling key in this static table.
const std::unordered_map<std::string_view, KeyRule>& rules() {
  static const auto table = [] {
    std::unordered_map<std::string_view, KeyRule> keys;
    auto add = [&](Rule rule, std::initializer_list<std::string_view> names) {
      for (std::string_view name : names) keys[name] = KeyRule{rule, nullptr};
    };
    // These have to be in the table to be refused; a key that is missing from it passes unchecked.
    add(Rule::Refused, {"id", "type", "parent", "children"});
    add(Rule::Text, {"name", "description", "containableFilter", "movableParentFilter", "strokeColor",
                     "fillColor", "fontColor", "fontFamily", "fontStyle", "shadowColor", "imageData", "src"});
    add(Rule::Boolean, {"proto", "enable", "visible", "rotatable", "containable", "connectable", "shadow",
                        "anchored", "textEditable", "wordWrap", "pathEditable"});
    add(Rule::Number,
        {"left",        "top",          "width",          "height",     "rotate",           "strokeWidth",
         "fontSize",    "fontWeight",   "opacity",        "roughness",  "version",          "pageScale",
         "anchorAngle", "anchorLength", "anchorPosition", "lineHeight", "paragraphSpacing", "imageWidth",
         "imageHeight", "viewWidth",    "viewHeight",     "headMargin", "tailMargin",       "thinning",
         "tailTaper",   "headTaper"});
    const std::pair<std::string_view, const TextEnum*> enums[] = {
        {"movable", &Movable::table},         {"sizable", &Sizable::table},
        {"fillStyle", &FillStyle::table},     {"borderPosition", &BorderPosition::table},
        {"horzAlign", &HorzAlign::table},     {"vertAlign", &VertAlign::table},
        {"lineType", &LineType::table},       {"headEndType", &LineEndType::table},
        {"tailEndType", &LineEndType::table},
    };
    // Assignment through keys[name] replaces an earlier rule without notice, so a name entered
    // twice keeps the last one.
    for (const auto& [name, values] : enums) keys[name] = KeyRule{Rule::Enum, values};
    add(Rule::Texts, {"tags"});
    add(Rule::Numbers, {"strokePattern", "shadowOffset"});
    add(Rule::NumbersOrNull, {"size", "pageOrigin"});
    add(Rule::FourNumbers, {"padding", "corners"});
    add(Rule::FourBooleans, {"borders"});
    add(Rule::TwoNumbers, {"headAnchor", "tailAnchor"});
    add(Rule::NumberLists, {"path"});
    add(Rule::List, {"constraints", "properties", "scripts", "data"});
    // For check these behave like unlisted keys; being in the table makes a difference only to
    // lists, which answers true for them.
    add(Rule::Any, {"link", "reference", "text", "head", "tail", "subject"});
    return keys;
  }();
  return table;
}

}  // namespace

std::optional<std::string> ShapeValuesSchema::check(const Json& values) const {
  if (!values.isObject()) return std::string("Shape values must be a record of fields");
  for (const auto& [key, value] : values.asObject()) {
    const auto found = rules().find(key);
    if (found == rules().end()) continue;
    const KeyRule& rule = found->second;
    // Tested before passes, which would also fail the key but lead to a message that ends in an
    // empty phrase.
    if (rule.rule == Rule::Refused) return "The field \"" + key + "\" cannot be set through shape values";
    if (!passes(rule, value)) return "Invalid value for \"" + key + "\": expected " + expected(rule);
  }
  return std::nullopt;
}

void ShapeValuesSchema::validate(const Json& values) const {
  if (auto error = check(values)) throw std::invalid_argument(*error);
}

bool ShapeValuesSchema::lists(std::string_view key) const { return rules().count(key) > 0; }

const ShapeValuesSchema& shapeValuesSchema() {
  static const ShapeValuesSchema schema;
  return schema;
}

}  // namespace velmo
