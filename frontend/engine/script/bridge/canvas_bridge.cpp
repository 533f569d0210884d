/*
 * Lets a script read a canvas's style fields and append drawing operations to its display list. A
 * wrapper object refers to the DisplayListCanvas, and one static member table, built on first use,
 * maps script names to captureless lambdas that receive the wrapper. An operation decodes its
 * arguments, calls the recorder's method of the same name, and returns the wrapper with a step
 * cost based on the records just added. Helpers decode the argument shapes that Args has no kind
 * letter for.
 */
#include "script/bridge/canvas_bridge.h"

#include "core/js_number.h"
#include "graphics/painter/display_list_canvas.h"
#include "script/bridge/bridge_args.h"
#include "script/script_member_table.h"

namespace velmo {

namespace {

using bridge::Args;

// Instances must be owned by a shared_ptr, because self() calls shared_from_this(), which throws
// std::bad_weak_ptr otherwise. canvasScriptObject meets this by using make_shared.
class CanvasScriptObject final : public ScriptTableObject<CanvasScriptObject>,
                                 public std::enable_shared_from_this<CanvasScriptObject> {
 public:
  explicit CanvasScriptObject(DisplayListCanvas& canvas) : canvas(canvas) {}
  static const ScriptMemberTable<CanvasScriptObject>& members();

  // Operations return the recorder so that calls chain, as they do in the engine.
  ScriptHostValue self() { return ScriptHostValue(std::shared_ptr<ScriptBridgeObject>(shared_from_this())); }

  // Public because the table's lambdas reach the recorder through it. As a reference it does not
  // extend the recorder's lifetime.
  DisplayListCanvas& canvas;
};

using CanvasTable = ScriptMemberTable<CanvasScriptObject>;

Radii radiiArg(const Args& a, std::size_t i) {
  const Json& v = a.json(i);
  // A missing or null argument gives radius 0, and a plain number gives one radius for Radii to
  // apply. Anything else has to be a list of exactly four.
  if (!a.has(i) || v.isNumber() || v.isNull()) return Radii(a.number(i, 0));
  if (!v.isArray() || v.size() != 4) a.fail(i, "a radius or four radii");
  // Entries that are not numbers count as 0 rather than failing: [4 null 4 0] becomes 4, 0, 4, 0.
  return Radii(v.at(0).isNumber() ? v.at(0).asNumber() : 0, v.at(1).isNumber() ? v.at(1).asNumber() : 0,
               v.at(2).isNumber() ? v.at(2).asNumber() : 0, v.at(3).isNumber() ? v.at(3).asNumber() : 0);
}

// Stricter than Args::number: null and booleans inside the list are refused instead of being
// coerced. An empty list is accepted and gives an empty vector.
std::vector<double> numbersArg(const Args& a, std::size_t i) {
  const Json& v = a.json(i);
  if (!v.isArray()) a.fail(i, "a list of numbers");
  std::vector<double> out;
  for (const Json& item : v.asArray()) {
    if (!item.isNumber()) a.fail(i, "a list of numbers");
    out.push_back(item.asNumber());
  }
  return out;
}

// Path items are lists of an SVG command letter followed by its numbers: ["M" 10 20].
PathItems pathItemsArg(const Args& a, std::size_t i) {
  const Json& v = a.json(i);
  if (!v.isArray()) a.fail(i, "a list of path items");
  PathItems out;
  for (const Json& item : v.asArray()) {
    // The size test has to come before at(0), since an empty item has no command to look at.
    if (!item.isArray() || item.size() == 0 || !item.at(0).isString()) a.fail(i, "a list of path items");
    PathItem pathItem{item.at(0).asString(), {}};
    // Values start at index 1, after the command. Neither the command text nor how many numbers
    // follow it is checked here, so ["M"] yields an item with no values.
    for (std::size_t k = 1; k < item.size(); ++k) {
      if (!item.at(k).isNumber()) a.fail(i, "a list of path items");
      pathItem.values.push_back(item.at(k).asNumber());
    }
    out.push_back(std::move(pathItem));
  }
  return out;
}

// Accepts a number as well as a string, so a script can draw or measure a computed value without
// converting it first. Other values fail through a.text with the usual message.
std::string textArg(const Args& a, std::size_t i) {
  const Json& v = a.json(i);
  if (v.isNumber()) return jsNumberToString(v.asNumber());
  return a.text(i);
}

// Steps charged for the records an operation added: hand-drawn geometry can hold tens of
// thousands of pen instructions for one call (a cross-hatch fill of a huge area), each costing
// about as much as a few evaluation steps.
std::uint64_t recordingCost(const DisplayListCanvas& canvas, std::size_t firstNewRecord) {
  constexpr std::uint64_t kStepsPerInstruction = 4;
  std::uint64_t instructions = 0;
  // Starting at the first new record charges each call for its own additions; counting from 0
  // would bill earlier drawing again on every call.
  for (std::size_t i = firstNewRecord; i < canvas.records.size(); ++i) {
    const auto* rough = std::get_if<display::Rough>(&canvas.records[i]);
    // A rough record may have no rd, in which case it adds nothing. With two sets of 10 and 15 ops
    // it adds 25 instructions, which makes 100 steps.
    if (rough && rough->rd) {
      for (const auto& set : rough->rd->sets) instructions += set.ops.size();
    } else if (const auto* freehand = std::get_if<display::StrokeFreehand>(&canvas.records[i])) {
      // Freehand strokes are charged by the size of their path data. The division is integral: a
      // size of 1600 adds 100 instructions, or 400 steps, and a size below 16 adds none.
      instructions += freehand->path2d.pathData.size() / 16;
    }
  }
  return instructions * kStepsPerInstruction;
}

Json metricsJson(const TextMetrics& m) {
  return Json::object({{"width", m.width},
                       {"ascent", m.ascent},
                       {"descent", m.descent},
                       {"height", m.height},
                       {"actualAscent", m.actualAscent},
                       {"actualDescent", m.actualDescent}});
}

// Adds an operation whose body uses `c` (the recorder) and the arguments `a`, then returns the
// recorder.
#define CANVAS_OPERATION(NAME, KINDS, BODY)                                     \
  table.method(#NAME, [](CanvasScriptObject& object, ScriptHostArgs hostArgs) { \
    [[maybe_unused]] Args a(#NAME, hostArgs, KINDS);                            \
    [[maybe_unused]] DisplayListCanvas& c = object.canvas;                      \
    std::size_t before = c.records.size();                                      \
    BODY;                                                                       \
    ScriptHostValue result = object.self();                                     \
    result.cost = recordingCost(c, before);                                     \
    return result;                                                              \
  })

// VALUE is either empty or the name of a converter. Left empty, the expansion is just the
// parenthesized field, which Json wraps directly; numbersJson turns it into a call, needed for the
// vector field.
#define CANVAS_FIELD(NAME, VALUE)                            \
  table.field(#NAME, [](const CanvasScriptObject& object) {  \
    return ScriptHostValue(Json(VALUE(object.canvas.NAME))); \
  })

// The iterator constructor converts each double to a Json element.
Json numbersJson(const std::vector<double>& values) {
  JsonArray out(values.begin(), values.end());
  return Json(std::move(out));
}

// The macros use NAME both as the script-visible name and as the C++ member, so renaming a member
// of DisplayListCanvas used here also changes what scripts must call.
CanvasTable buildCanvasTable() {
  CanvasTable table;
  CANVAS_FIELD(strokeColor, );
  CANVAS_FIELD(strokeWidth, );
  CANVAS_FIELD(strokePattern, numbersJson);
  CANVAS_FIELD(fillColor, );
  CANVAS_FIELD(fillStyle, );
  CANVAS_FIELD(fontColor, );
  CANVAS_FIELD(font, );
  CANVAS_FIELD(alpha, );
  CANVAS_FIELD(roughness, );

  CANVAS_OPERATION(storeState, "", c.storeState());
  CANVAS_OPERATION(restoreState, "", c.restoreState());
  CANVAS_OPERATION(setStrokeColor, "t", c.setStrokeColor(a.text(0)));
  CANVAS_OPERATION(setStrokeWidth, "n", c.setStrokeWidth(a.number(0)));
  // The empty kinds string skips the early check because no letter stands for a list of numbers.
  // numbersArg still runs before the recorder is entered, since call arguments are evaluated
  // first, so a bad list records nothing.
  CANVAS_OPERATION(setStrokePattern, "", c.setStrokePattern(numbersArg(a, 0)));
  CANVAS_OPERATION(setFillColor, "t", c.setFillColor(a.text(0)));
  CANVAS_OPERATION(setFillStyle, "t", c.setFillStyle(a.text(0)));
  CANVAS_OPERATION(setFontColor, "t", c.setFontColor(a.text(0)));
  CANVAS_OPERATION(setFont, "t", c.setFont(a.text(0)));
  CANVAS_OPERATION(setAlpha, "n", c.setAlpha(a.number(0)));
  CANVAS_OPERATION(setRoughness, "n", c.setRoughness(a.number(0)));

  // The last number falls back to 1 only when it is omitted; an explicit null is passed on as 0.
  CANVAS_OPERATION(line, "nnnnn", c.line(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(strokeRect, "nnnnn",
                   c.strokeRect(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(fillRect, "nnnnn",
                   c.fillRect(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(rect, "nnnnn", c.rect(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  // The kinds stop after four numbers because argument 5 may be a number or a list, which radiiArg
  // checks itself. The optional trailing number therefore moves to index 5.
  CANVAS_OPERATION(
      strokeRoundRect, "nnnn",
      c.strokeRoundRect(a.number(0), a.number(1), a.number(2), a.number(3), radiiArg(a, 4), a.number(5, 1)));
  CANVAS_OPERATION(
      fillRoundRect, "nnnn",
      c.fillRoundRect(a.number(0), a.number(1), a.number(2), a.number(3), radiiArg(a, 4), a.number(5, 1)));
  CANVAS_OPERATION(
      roundRect, "nnnn",
      c.roundRect(a.number(0), a.number(1), a.number(2), a.number(3), radiiArg(a, 4), a.number(5, 1)));
  CANVAS_OPERATION(strokeEllipse, "nnnnn",
                   c.strokeEllipse(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(fillEllipse, "nnnnn",
                   c.fillEllipse(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(ellipse, "nnnnn",
                   c.ellipse(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4, 1)));
  CANVAS_OPERATION(polyline, "Pn", c.polyline(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(strokeCurve, "Pn", c.strokeCurve(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(fillCurve, "Pn", c.fillCurve(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(curve, "Pn", c.curve(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(strokePolygon, "Pn", c.strokePolygon(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(fillPolygon, "Pn", c.fillPolygon(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(polygon, "Pn", c.polygon(a.path(0), a.number(1, 1)));
  CANVAS_OPERATION(
      strokeArc, "nnnnnn",
      c.strokeArc(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4), a.number(5, 1)));
  CANVAS_OPERATION(
      fillArc, "nnnnnn",
      c.fillArc(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4), a.number(5, 1)));
  CANVAS_OPERATION(arc, "nnnnnn",
                   c.arc(a.number(0), a.number(1), a.number(2), a.number(3), a.number(4), a.number(5, 1)));
  // Path items have no kind letter either, so pathItemsArg validates them while the call's
  // arguments are being evaluated.
  CANVAS_OPERATION(strokePath, "", c.strokePath(pathItemsArg(a, 0), a.number(1, 1)));
  CANVAS_OPERATION(fillPath, "", c.fillPath(pathItemsArg(a, 0), a.number(1, 1)));
  CANVAS_OPERATION(path, "", c.path(pathItemsArg(a, 0), a.number(1, 1)));
  // The optional numbers default to 0 here, unlike the trailing 1 of the other shapes.
  CANVAS_OPERATION(strokeFreehand, "Pnnn",
                   c.strokeFreehand(a.path(0), a.number(1, 0), a.number(2, 0), a.number(3, 0)));
  // The text is left out of the kinds on purpose: a 't' there would reject the numbers that
  // textArg accepts.
  CANVAS_OPERATION(fillText, "nn", c.fillText(a.number(0), a.number(1), textArg(a, 2)));
  // Written without CANVAS_OPERATION because it returns measurements instead of the recorder, so
  // it cannot be chained and sets no recording cost.
  table.method("textMetric", [](CanvasScriptObject& object, ScriptHostArgs hostArgs) {
    Args a("textMetric", hostArgs, "");
    return ScriptHostValue(metricsJson(object.canvas.textMetric(textArg(a, 0))));
  });
  return table;
}

#undef CANVAS_OPERATION
#undef CANVAS_FIELD

const CanvasTable& CanvasScriptObject::members() {
  // Built once, on the first call, and shared by all wrappers. The lambdas must therefore take the
  // canvas from the object they are given and never capture one.
  static const CanvasTable table = buildCanvasTable();
  return table;
}

}  // namespace

std::shared_ptr<ScriptBridgeObject> canvasScriptObject(DisplayListCanvas& canvas) {
  return std::make_shared<CanvasScriptObject>(canvas);
}

}  // namespace velmo
