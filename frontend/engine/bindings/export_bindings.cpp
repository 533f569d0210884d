// Image export in the web view: the picture planned (its pixel size checked) before the page makes
// a surface, the shapes drawn onto that surface, or written as SVG text. Encoding stays in
// JavaScript (web/imageExport.ts).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindings/document_table.h"
#include "bindings/editor_table.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "bindings/web_canvas.h"
#include "document/shapes/page.h"
#include "editor/canvas_editor.h"
#include "export/export_plan.h"
#include "export/export_render.h"

namespace velmo {
namespace {

using emscripten::val;

bool present(const val& value) { return !value.isUndefined() && !value.isNull(); }

// { scale, dark, fillBackground, format, margin }; an option of the wrong kind is refused by the
// plan's checks (a number that is not one reads as NaN).
ExportImageOptions optionsOf(const val& options) {
  ExportImageOptions out;
  if (!present(options)) return out;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto number = [&](const char* key, double fallback) {
    val value = options[key];
    if (!present(value)) return fallback;
    return value.isNumber() ? value.as<double>() : nan;
  };
  auto flag = [&](const char* key, bool fallback) {
    val value = options[key];
    return present(value) ? value.as<bool>() : fallback;
  };
  out.scale = number("scale", out.scale);
  out.margin = number("margin", out.margin);
  out.dark = flag("dark", out.dark);
  out.fillBackground = flag("fillBackground", out.fillBackground);
  val format = options["format"];
  if (present(format)) out.format = format.isString() ? format.as<std::string>() : std::string("?");
  return out;
}

struct Target {
  std::shared_ptr<bindings::OpenDocument> document;  // held for the length of the call
  Page* page;
  std::vector<Shape*> shapes;
};

// `source` is { document: handle } (an open document) or { editor: handle } (what an editor holds).
ObjectStore& storeOf(const val& source, std::shared_ptr<bindings::OpenDocument>& hold) {
  if (present(source) && source["document"].isNumber()) {
    hold = bindings::documentOf(source["document"].as<int>());
    return hold->store;
  }
  if (present(source) && source["editor"].isNumber())
    return bindings::editorOf(source["editor"].as<int>()).store();
  throw std::runtime_error("An export needs a document or an editor");
}

Target targetOf(const val& source, const std::string& pageId, const val& ids) {
  Target target{nullptr, nullptr, {}};
  ObjectStore& store = storeOf(source, target.document);
  target.page = dynamic_cast<Page*>(asShape(store.getById(pageId)));
  if (!target.page) throw std::runtime_error("No such page");
  if (present(ids)) {
    const int count = ids["length"].as<int>();
    for (int i = 0; i < count; ++i) {
      const std::string id = bindings::jsStringToUtf8(ids[i]);
      Shape* shape = asShape(store.getById(id));
      if (!shape) throw std::runtime_error("No such shape: " + id);
      target.shapes.push_back(shape);
    }
  }
  return target;
}

// The picture's area and size: { left, top, width, height } in document units, { pixelWidth,
// pixelHeight }. Throws with the reason when the export is refused.
val exportArea(val source, const std::string& pageId, val ids, val options) {
  Target target = targetOf(source, pageId, ids);
  const ExportPlan plan = planExport(*target.page, target.shapes, optionsOf(options));
  val out = val::object();
  out.set("left", plan.area.p1.x);
  out.set("top", plan.area.p1.y);
  out.set("width", plan.width);
  out.set("height", plan.height);
  out.set("pixelWidth", plan.pixelWidth);
  out.set("pixelHeight", plan.pixelHeight);
  out.set("fillBackground", plan.options.fillBackground);
  return out;
}

// Draws the export onto `surface` (a canvas of exactly the planned pixel size, or its context).
void drawExport(val source, const std::string& pageId, val ids, val surface, val options) {
  Target target = targetOf(source, pageId, ids);
  const ExportPlan plan = planExport(*target.page, target.shapes, optionsOf(options));
  if (present(surface["width"]) && (surface["width"].as<double>() != plan.pixelWidth ||
                                    surface["height"].as<double>() != plan.pixelHeight)) {
    throw std::runtime_error("The export surface is not the planned size");
  }
  val paintOptions = val::object();
  paintOptions.set("ratio", plan.options.scale);
  bindings::paintOnWebCanvas(surface, paintOptions, [&](Canvas& canvas, const std::function<void()>&) {
    drawShapesForExport(canvas, *target.page, plan);
  });
}

// The export as SVG text; text is measured on `measure` (any canvas or 2D context), `styleText`
// goes into the document's first <defs>.
val exportSvg(val source, const std::string& pageId, val ids, val options, val styleText, val measure) {
  Target target = targetOf(source, pageId, ids);
  const ExportPlan plan = planExport(*target.page, target.shapes, optionsOf(options));
  const std::string style = present(styleText) ? bindings::jsStringToUtf8(styleText) : std::string();
  std::string svg;
  val paintOptions = val::object();
  paintOptions.set("mode", std::string("direct"));
  bindings::paintOnWebCanvas(measure, paintOptions, [&](Canvas& measuring, const std::function<void()>&) {
    SvgExportServices services;
    services.measure = [&measuring](const std::string& font, const std::string& text) {
      measuring.context->setFont(font);
      return measuring.context->measureText(text);
    };
    svg = renderShapesToSvg(*target.page, plan, style, services);
  });
  return bindings::utf8ToJsString(svg);
}

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(imageExport) {
  using velmo::bindings::exportFunction;
  exportFunction<&velmo::exportArea>("exportArea");
  exportFunction<&velmo::drawExport>("drawExport");
  exportFunction<&velmo::exportSvg>("exportSvg");
}
