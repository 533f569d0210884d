/*
 * Registers the built-in constraints, each as an id, the function that runs it and a schema of its
 * arguments. The small helpers build one schema entry each, pairing a name with its kind, allowed
 * values and default. ConstraintRegistry::create later copies those defaults into new records, so
 * a default changed here changes what new records start with. Ids must be unique: a second call on
 * the same registry throws at the first define.
 */
#include "document/constraints/constraint_functions.h"
#include "document/constraints/constraint_registry.h"

namespace velmo {

namespace {

// The fallback is not checked against values, so whoever adds a choice must keep it one of them.
ConstraintArgument choice(std::string name, std::vector<std::string> values, std::string fallback) {
  return {std::move(name), "enum", std::move(values), Json(std::move(fallback))};
}
ConstraintArgument text(std::string name) { return {std::move(name), "text", {}, Json("")}; }
ConstraintArgument number(std::string name) { return {std::move(name), "number", {}, Json(0)}; }
ConstraintArgument boolean(std::string name) { return {std::move(name), "boolean", {}, Json(false)}; }

}  // namespace

void defineBuiltinConstraints(ConstraintRegistry& registry) {
  using namespace constraints;
  // Used for both width and height of set-size; choice takes its list by value, so each argument
  // gets its own copy.
  const std::vector<std::string> sizeModes = {"ignore", "children", "text", "text-min", "parent", "value"};
  // A record created from this schema holds id "align-children", orient "top", align "left", an
  // empty query, gap 0 and fillLast false.
  registry.define(
      "align-children", alignChildren,
      {choice("orient", {"top", "bottom", "middle", "left", "right", "center", "vert-fill", "horz-fill"},
              "top"),
       choice(
           "align",
           {"left", "left-outside", "left-border", "center", "right", "right-outside", "right-border", "top",
            "top-outside", "top-border", "middle", "bottom", "bottom-outside", "bottom-border", "fill"},
           "left"),
       text("query"), number("gap"), boolean("fillLast")});
  registry.define("align-to-parent", alignToParent,
                  {choice("horz",
                          {"none", "left", "left-outside", "left-border", "right", "right-outside",
                           "right-border", "center", "inside", "border", "outside", "fill"},
                          "left"),
                   choice("vert",
                          {"none", "top", "top-outside", "top-border", "bottom", "bottom-outside",
                           "bottom-border", "middle", "inside", "border", "outside", "fill"},
                          "top"),
                   number("horzOffset"), number("vertOffset"), text("query"), boolean("innerArea")});
  // With an empty schema, a created record holds just its id.
  registry.define("anchor-on-parent", anchorOnParent, {});
  registry.define("inherit-styles", inheritStyles,
                  {boolean("opacity"), boolean("stroke"), boolean("fill"), boolean("font"),
                   boolean("textAlignment"), text("query")});
  registry.define("adjust-route", adjustRoute, {});
  // The allowed states come from stateNames() rather than a second list here that could drift from
  // it.
  registry.define(
      "set-state-from-property", setStateFromProperty,
      {text("property"), text("expression"), text("query"), choice("state", stateNames(), "enable")});
  registry.define("set-size", setSize,
                  {choice("width", sizeModes, "ignore"), choice("height", sizeModes, "ignore"),
                   number("widthValue"), number("heightValue")});
  registry.define("set-line", setLine, {choice("type", {"free", "horizontal", "vertical"}, "free")});
  registry.define("fill-text", fillText, {text("text")});
}

}  // namespace velmo
