// The render pipeline of shapes, their scripts, and the replay onto the screen canvas.
#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "model/constants/constants.h"
#include "model/coords/canvas_utils.h"
#include "model/geometry/geometry.h"
#include "document/services/engine_services.h"
#include "document/shapes/script_budget.h"
#include "document/shapes/script_results.h"
#include "document/shapes/shape.h"
#include "document/shapes/shape_depth.h"
#include "script/bridge/canvas_bridge.h"
#include "script/bridge/geometry_bridge.h"
#include "script/bridge/object_bridge.h"
#include "script/evaluate_script.h"
#include "script/script_limits.h"

namespace velmo {

namespace {

void logScriptError(std::string_view message) {
  std::string line = "[Script Error] ";
  line += message;
  logError(line);
}

// Strips ASCII blanks from both ends and returns a copy. In "  a b " start stops at 2 and end at
// 5, giving "a b"; a text of blanks only brings start up to end and gives "".
std::string trimmed(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); };
  std::size_t start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace

// Runs one script under two step limits, its own and what is left of the current render budget, if
// there is one. Callers see nullopt for a spent budget, an unowned shape or a script that throws;
// each case is logged here, so they need only fall back.
std::optional<Json> Shape::runScript(const std::string& source, DisplayListCanvas* canvas) {
  ScriptRenderBudget* budget = ScriptRenderBudget::current();
  ScriptOptions options;
  options.limits.maxSteps = kShapeScriptSteps;
  if (budget) {
    if (budget->remaining() == 0) {
      logScriptError(kScriptStepLimitMessage);
      return std::nullopt;
    }
    // The smaller limit wins: with 300 steps left in the budget and a limit of 1000 per script,
    // the script gets 300.
    options.limits.maxSteps = std::min(options.limits.maxSteps, budget->remaining());
  }
  // Declared outside the try block so that the catch branch can still read how many steps a
  // failing script took.
  std::uint64_t used = 0;
  options.stepsUsed = &used;
  // The lock gives nothing while no shared pointer owns the shape, as during its construction.
  // Otherwise `self` keeps the shape alive until the script has ended.
  std::shared_ptr<Obj> self = weak_from_this().lock();
  if (!self) {
    logScriptError("the shape is not part of a document");
    return std::nullopt;
  }
  std::vector<ScriptBinding> bindings;
  if (canvas) bindings.push_back({"canvas", canvasScriptObject(*canvas)});
  bindings.push_back({"shape", objScriptObject(self)});
  bindings.push_back({"geometry", geometryScriptObject()});
  try {
    ScriptHostValue result = evaluateScript(bindings, source, options);
    if (budget) budget->charge(used);
    return std::move(result.json);
  } catch (const std::exception& error) {
    // A failed run is charged as well; otherwise scripts that fail could go on taking steps
    // without using up the budget.
    if (budget) budget->charge(used);
    logScriptError(error.what());
    return std::nullopt;
  }
}

// The outline must come before the viewport, whose default is computed from the stored outline.
// The shadow is recorded before the body because a replay paints in recorded order, which puts the
// body on top.
void Shape::render(DisplayListCanvas& canvas) {
  assignStyles(canvas);
  renderOutline(canvas);
  renderViewport(canvas);
  renderShadow(canvas);
  if (std::optional<std::string> script = getScript(std::string(ScriptId::RENDER))) {
    // A failed render script keeps what it drew before failing; the default does not stand in.
    runScript(*script, &canvas);
  } else {
    renderDefault(canvas);
  }
}

void Shape::renderDefault(DisplayListCanvas&) {}

// Without a script, or when it fails or returns something that is no outline, the default is used,
// so `memoOutline_` is replaced on each normal return. The script gets no canvas and so can only
// compute.
void Shape::renderOutline(DisplayListCanvas& canvas) {
  if (std::optional<std::string> script = getScript(std::string(ScriptId::OUTLINE))) {
    if (std::optional<Json> result = runScript(*script, nullptr)) {
      if (std::optional<Path> outline = outlineFromScript(*result)) {
        memoOutline_ = std::move(*outline);
        return;
      }
      logScriptError("an outline script must return a list of points of finite numbers");
    }
  }
  memoOutline_ = renderOutlineDefault(canvas);
}

Path Shape::renderOutlineDefault(DisplayListCanvas&) { return {}; }

void Shape::renderShadow(DisplayListCanvas&) {}

void Shape::renderViewport(DisplayListCanvas& canvas) {
  if (std::optional<std::string> script = getScript(std::string(ScriptId::VIEWPORT))) {
    if (std::optional<Json> result = runScript(*script, nullptr)) {
      if (std::optional<Rect> viewport = viewportFromScript(*result)) {
        memoViewport_ = *viewport;
        return;
      }
      logScriptError("a viewport script must return a rectangle of finite numbers");
    }
  }
  memoViewport_ = renderViewportDefault(canvas);
}

Rect Shape::renderViewportDefault(DisplayListCanvas&) {
  // The global outline already includes the rotations, so the bounds do too. The padding covers
  // half the stroke, which lies outside the outline, and the sketchy deviation: strokeWidth 2 and
  // roughness 1 give 1 + 1.5 = 2.5.
  Rect rect =
      geometry::expandRect(geometry::boundingRect(getGlobalOutline()), strokeWidth() / 2 + roughness() * 1.5);
  if (shadow()) {
    const Point offset = shadowOffset();
    rect.p2.x += offset.x;
    rect.p2.y += offset.y;
  }
  return rect;
}

// Returning early for a hidden or too deeply nested shape also leaves out its children, since they
// are reached only from here.
void Shape::draw(Canvas& canvas, bool showLinks) {
  if (!visible()) return;
  ShapeDepthGuard depth;
  if (!depth.ok()) return;
  ensureDrawing(canvas);
  canvas.save();
  // The containing shapes' rotations are on the canvas already.
  localTransform(canvas, false);
  drawLink(canvas, showLinks);
  // Recorded before the shape last moved: replayed shifted, its members drawn where they are.
  const bool shifted = drawnOffset_.x != 0 || drawnOffset_.y != 0;
  // A shape recorded at left 100 and since moved to 130 has the offset (30, 0). The inner save and
  // restore confine that shift to the replay: children have their own coordinates and offsets and
  // would otherwise be moved twice.
  if (shifted) {
    canvas.save();
    canvas.translateTransform(drawnOffset_.x, drawnOffset_.y);
  }
  try {
    // At the opacity of now: a change of opacity alone keeps the drawing (followWrites).
    memoCanvas_.draw(canvas, computeOpacity());
  } catch (const std::exception& error) {
    // A record that cannot be replayed must not leave the canvas state unbalanced.
    logError(std::string("Failed to draw a shape: ") + error.what());
  }
  // Placed after the catch block so that it also runs when the replay failed, before the children
  // are drawn.
  if (shifted) canvas.restore();
  for (const ObjPtr& child : children()) {
    if (Shape* shape = asShape(child.get())) shape->draw(canvas, showLinks);
  }
  canvas.restore();
}

// Called on each draw, so the badge follows the shape: the handle is created once, kept in
// `linkBadge_` and placed anew each time. A link that is not a string counts as empty and removes
// the badge.
void Shape::drawLink(Canvas& canvas, bool show) {
  const Json& value = link();
  const std::string address = value.isString() ? trimmed(value.asString()) : std::string();
  // Only web and mail addresses get a badge; anything else is kept in the document unshown.
  if (!show || address.empty() || !isSafeLinkAddress(address)) {
    removeLinkBadge();
    return;
  }
  OverlayHost* overlays = engineServices().overlays;
  if (!overlays) return;
  if (!linkBadge_) linkBadge_ = overlays->createLinkBadge();
  const Rect box = getBoundingRect();
  const Point p1 = canvasUtils::gcs2dcs(canvas, box.p1);
  const Point p2 = canvasUtils::gcs2dcs(canvas, box.p2);
  // Taking the larger x and smaller y of the mapped corners finds the top right without relying on
  // which corner ends up where; y grows downwards.
  const double right = std::max(p1.x, p2.x);
  const double top = std::min(p1.y, p2.y);
  constexpr double kBadgeSize = 16;
  constexpr double kBadgeGap = 6;
  // With right 200 and top 100 the badge starts at (206, 78) and ends at (222, 94), which leaves
  // the gap of 6 on both axes.
  const Point at{right + kBadgeGap, top - kBadgeSize - kBadgeGap};
  overlays->placeLinkBadge(*linkBadge_, {at, {at.x + kBadgeSize, at.y + kBadgeSize}}, address);
}

}  // namespace velmo
