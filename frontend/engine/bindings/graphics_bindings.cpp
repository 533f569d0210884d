// The drawing interface on a real 2D canvas context in the web build, two ways:
//  - "buffer": calls are encoded in C++ and replayed by one JavaScript call per frame;
//  - "direct": every call crosses into JavaScript through embind.
// Both can be measured side by side (bindings/testkit/gallery_bindings.cpp); "buffer" is the default.
#include <emscripten.h>
#include <emscripten/val.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bindings/export.h"
#include "bindings/web_canvas.h"
#include "context_replay_js.h"
#include "graphics/context/command_buffer_context.h"
#include "graphics/painter/canvas.h"

// JavaScript side: contexts and images live in tables keyed by number; path objects are
// cached by their text. The command buffer's replayer and the kept drawings it draws by handle
// are generated (context_replay_js.h).
// Script bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, velmo_install_canvas_services, (), {
  if (Module.velmoContexts) return;
  Module.velmoContexts = new Map();
  Module.velmoImages = new Map();
  Module.velmoPaths = new Map();
  let nextId = 1;
  Module.velmoRegisterContext = function(ctx) { const id = nextId++; Module.velmoContexts.set(id, ctx); return id; };
  Module.velmoReleaseContext = function(id) { Module.velmoContexts.delete(id); };
  Module.velmoRegisterImage = function(image) { const id = nextId++; Module.velmoImages.set(id, image); return id; };
  Module.velmoReleaseImage = function(id) { Module.velmoImages.delete(id); };
  // The text at a heap address up to its terminating zero. Long texts (paths of thousands of
  // points) are found with the typed array's own search and decoded in one go, instead of a
  // byte-by-byte scan in script; short ones go the runtime's way.
  const utf8 = typeof TextDecoder !== 'undefined' ? new TextDecoder('utf-8') : null;
  Module.velmoText = function(pointer) {
    const end = HEAPU8.indexOf(0, pointer);
    if (!utf8 || end - pointer <= 16) return UTF8ToString(pointer);
    return utf8.decode(HEAPU8.subarray(pointer, end));
  };
  Module.velmoPath = function(text) {
    let path = Module.velmoPaths.get(text);
    if (!path) {
      if (Module.velmoPaths.size > 4096) Module.velmoPaths.clear();
      path = new Path2D(text);
      path.pathData = text;
      Module.velmoPaths.set(text, path);
    }
    return path;
  };
});

// Kept drawings are made of path objects; a page without them (Node) draws every call.
EM_JS(int, velmo_has_path_objects, (), { return typeof Path2D === 'function' ? 1 : 0; });

EM_JS(int, velmo_image_ready, (int id), {
  const image = Module.velmoImages.get(id);
  if (!image) return 0;
  if ('complete' in image) return image.complete && image.naturalWidth > 0 ? 1 : 0;
  return 1;  // canvases and bitmaps are ready when registered
});

// The sixth value tells whether the font's face had arrived: the page measures text in a face
// still loading with a stand-in face, without saying so. A face once loaded stays loaded, so a
// font found ready is not asked about again; one not ready is handed to the page's watcher
// (velmoLateFace), which tells when its face has come.
EM_JS(void, velmo_measure_text, (int contextId, const char* font, const char* text, double* out), {
  const ctx = Module.velmoContexts.get(contextId);
  ctx.font = UTF8ToString(font);
  const m = ctx.measureText(UTF8ToString(text));
  const i = out >> 3;
  HEAPF64[i] = m.width;
  HEAPF64[i + 1] = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : m.actualBoundingBoxAscent;
  HEAPF64[i + 2] = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : m.actualBoundingBoxDescent;
  HEAPF64[i + 3] = m.actualBoundingBoxAscent;
  HEAPF64[i + 4] = m.actualBoundingBoxDescent;
  const ready = Module.velmoReadyFonts || (Module.velmoReadyFonts = new Set());
  let arrived = ready.has(ctx.font);
  if (!arrived) {
    const faces = typeof document !== 'undefined' ? document.fonts : undefined;
    try {
      arrived = !faces || faces.check(ctx.font);
    } catch (error) {
      arrived = true;
    }
    if (arrived) {
      if (ready.size > 4096) ready.clear();
      ready.add(ctx.font);
    }
  }
  HEAPF64[i + 5] = arrived ? 0 : 1;
  if (!arrived && Module.velmoLateFace) Module.velmoLateFace(ctx.font);
});
// clang-format on

namespace velmo {
namespace {

using emscripten::val;

// Text metrics by font and text; cleared when fonts finish loading (provisional ones go stale).
std::unordered_map<std::string, TextMetrics>& metricsCache() {
  static std::unordered_map<std::string, TextMetrics> cache;
  return cache;
}

TextMetrics measureOn(int contextId, const std::string& font, const std::string& text) {
  std::string key = font;
  key.push_back('\0');
  key += text;
  auto& cache = metricsCache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  double out[6] = {};
  velmo_measure_text(contextId, font.c_str(), text.c_str(), out);
  TextMetrics m{out[0], out[1], out[2], out[1] + out[2], out[3], out[4], out[5] != 0};
  if (cache.size() > 20000) cache.clear();
  cache.emplace(std::move(key), m);
  return m;
}

// A 2D context registered in the JavaScript table for as long as this object lives.
class RegisteredContext {
 public:
  explicit RegisteredContext(val context) {
    velmo_install_canvas_services();
    id_ = val::module_property("velmoRegisterContext")(context).as<int>();
  }
  ~RegisteredContext() { val::module_property("velmoReleaseContext")(id_); }
  int id() const { return id_; }

 private:
  int id_ = 0;
};

// The page's kept drawings: compiled into programs of path objects on the JavaScript side
// (Module.velmoKept) and dropped there when the engine lets them go.
class WebKeptCommands final : public CommandBufferContext::KeptCommands {
 public:
  // A page of 10,000 sketchy shapes keeps about 20,000 drawings weighing 2 million numbers.
  WebKeptCommands() : KeptCommands({100000, 8000000}) {
    velmo_install_canvas_services();
    velmo_install_kept_drawings();
  }

 protected:
  void stored(Handle handle, const CommandEncoding& calls) override {
    velmo_keep_commands(static_cast<double>(handle), calls.commands().data(),
                        static_cast<int>(calls.commands().size()), calls.strings().c_str());
  }
  void dropped(const std::vector<Handle>& handles) override {
    std::vector<double> values(handles.begin(), handles.end());
    velmo_drop_kept(values.data(), static_cast<int>(values.size()));
  }
};

const std::shared_ptr<WebKeptCommands>& webKeptCommands() {
  static const std::shared_ptr<WebKeptCommands> table = std::make_shared<WebKeptCommands>();
  return table;
}

bool& keptDrawingsOn() {
  static bool on = velmo_has_path_objects() != 0;
  return on;
}

// keep: draw display lists as kept drawings, for a context that draws frame after frame; a
// one-off painting (thumbnails, export) would only pay for keeping them.
class BufferedWebContext : public CommandBufferContext {
 public:
  BufferedWebContext(int contextId, bool keep)
      : CommandBufferContext({[contextId](const std::string& font, const std::string& text) {
                                return measureOn(contextId, font, text);
                              },
                              [](int image) { return velmo_image_ready(image) != 0; }}),
        contextId_(contextId) {
    if (keep) keepDrawingsIn(webKeptCommands());
  }

  // Off (test kit), every call crosses each frame, as before kept drawings.
  KeptDrawings* keptDrawings() override {
    return keptDrawingsOn() ? CommandBufferContext::keptDrawings() : nullptr;
  }

  void flush() {
    if (empty()) return;
    velmo_replay_commands(contextId_, commands().data(), static_cast<int>(commands().size()),
                          strings().c_str());
    clear();
  }

 private:
  int contextId_;
};

class DirectWebContext : public DrawingContext {
 public:
  DirectWebContext(val context, int contextId) : c_(std::move(context)), contextId_(contextId) {}

  void save() override { c_.call<void>("save"); }
  void restore() override { c_.call<void>("restore"); }
  void translate(double dx, double dy) override { c_.call<void>("translate", dx, dy); }
  void rotate(double radians) override { c_.call<void>("rotate", radians); }
  void scale(double sx, double sy) override { c_.call<void>("scale", sx, sy); }
  void beginPath() override { c_.call<void>("beginPath"); }
  void moveTo(double x, double y) override { c_.call<void>("moveTo", x, y); }
  void lineTo(double x, double y) override { c_.call<void>("lineTo", x, y); }
  void bezierCurveTo(double a, double b, double c, double d, double x, double y) override {
    c_.call<void>("bezierCurveTo", a, b, c, d, x, y);
  }
  void arc(double x, double y, double r, double a0, double a1, bool ccw) override {
    c_.call<void>("arc", x, y, r, a0, a1, ccw);
  }
  void arcTo(double x1, double y1, double x2, double y2, double r) override {
    c_.call<void>("arcTo", x1, y1, x2, y2, r);
  }
  void rect(double x, double y, double w, double h) override { c_.call<void>("rect", x, y, w, h); }
  void closePath() override { c_.call<void>("closePath"); }
  void stroke() override { c_.call<void>("stroke"); }
  void fill(FillRule rule) override { c_.call<void>("fill", val(ruleName(rule))); }
  void strokePath(const Path2D& path) override { c_.call<void>("stroke", pathObject(path)); }
  void fillPath(const Path2D& path, FillRule rule) override {
    c_.call<void>("fill", pathObject(path), val(ruleName(rule)));
  }
  void fillRect(double x, double y, double w, double h) override { c_.call<void>("fillRect", x, y, w, h); }
  void clip(FillRule rule) override { c_.call<void>("clip", val(ruleName(rule))); }
  void setStrokeStyle(const std::string& color) override { c_.set("strokeStyle", color); }
  void setFillStyle(const std::string& color) override { c_.set("fillStyle", color); }
  void setLineWidth(double width) override { c_.set("lineWidth", width); }
  void setLineDash(const std::vector<double>& pattern) override {
    val array = val::array();
    for (double value : pattern) array.call<void>("push", value);
    c_.call<void>("setLineDash", array);
  }
  void setLineDashOffset(double offset) override { c_.set("lineDashOffset", offset); }
  void setLineCap(LineCap cap) override { c_.set("lineCap", val(cssName(cap))); }
  void setLineJoin(LineJoin join) override { c_.set("lineJoin", val(cssName(join))); }
  void setGlobalAlpha(double alpha) override { c_.set("globalAlpha", alpha); }
  void setFont(const std::string& font) override {
    font_ = font;
    c_.set("font", font);
  }
  void fillText(const std::string& text, double x, double y) override {
    c_.call<void>("fillText", text, x, y);
  }
  TextMetrics measureText(const std::string& text) override { return measureOn(contextId_, font_, text); }
  bool imageReady(ImageHandle image) override { return image.present() && velmo_image_ready(image.id) != 0; }
  void drawImage(ImageHandle image, double x, double y, double w, double h) override {
    val source = val::module_property("velmoImages").call<val>("get", image.id);
    if (!source.isUndefined()) c_.call<void>("drawImage", source, x, y, w, h);
  }

 private:
  static const char* ruleName(FillRule rule) { return cssName(rule); }
  static val pathObject(const Path2D& path) { return val::module_property("velmoPath")(path.pathData); }

  val c_;
  int contextId_;
  std::string font_ = "10px sans-serif";
};

// A target given as an element id, a canvas element or a 2D context.
val contextOf(val target) {
  if (target.isString()) target = val::global("document").call<val>("getElementById", target);
  if (target.isNull() || target.isUndefined()) throw std::runtime_error("drawGallery: no such canvas");
  if (!target["getContext"].isUndefined()) target = target.call<val>("getContext", std::string("2d"));
  if (target.isNull() || target.isUndefined()) throw std::runtime_error("Failed to create context2d");
  return target;
}

std::string modeOf(val options) {
  if (options.isUndefined() || options.isNull() || options["mode"].isUndefined()) return "buffer";
  return options["mode"].as<std::string>();
}

double ratioOf(val options) {
  if (options.isUndefined() || options.isNull() || options["ratio"].isUndefined()) return 1;
  return options["ratio"].as<double>();
}

}  // namespace

void bindings::paintOnWebCanvas(val target, val options,
                                const std::function<void(Canvas&, const std::function<void()>&)>& paint) {
  val context = contextOf(target);
  RegisteredContext registered(context);
  if (modeOf(options) == "direct") {
    DirectWebContext direct(context, registered.id());
    ContextElement element(direct);
    Canvas canvas(element, ratioOf(options));
    paint(canvas, [] {});
  } else {
    BufferedWebContext buffered(registered.id(), false);
    ContextElement element(buffered);
    Canvas canvas(element, ratioOf(options));
    paint(canvas, [&buffered] { buffered.flush(); });
    buffered.flush();
  }
}

namespace {

class BufferedWebTarget final : public bindings::WebContext {
 public:
  explicit BufferedWebTarget(val context)
      : registered_(std::move(context)), buffered_(registered_.id(), true) {}
  DrawingContext& context() override { return buffered_; }
  void flush() override { buffered_.flush(); }

 private:
  RegisteredContext registered_;
  BufferedWebContext buffered_;
};

}  // namespace

std::unique_ptr<bindings::WebContext> bindings::openWebContext(val target) {
  return std::make_unique<BufferedWebTarget>(contextOf(std::move(target)));
}

int bindings::registerWebImage(val image) {
  velmo_install_canvas_services();
  return val::module_property("velmoRegisterImage")(image).as<int>();
}

void bindings::setKeptDrawings(bool on) { keptDrawingsOn() = on; }

std::size_t bindings::keptDrawingCount() { return webKeptCommands()->size(); }

void bindings::releaseWebImage(int handle) {
  velmo_install_canvas_services();
  val::module_property("velmoReleaseImage")(handle);
}

namespace {

int registerImage(val image) { return bindings::registerWebImage(std::move(image)); }

void releaseImage(int id) { bindings::releaseWebImage(id); }

void clearTextMetricsCache() { metricsCache().clear(); }

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(graphics) {
  using velmo::bindings::exportFunction;
  exportFunction<&velmo::registerImage>("registerImage");
  exportFunction<&velmo::releaseImage>("releaseImage");
  exportFunction<&velmo::clearTextMetricsCache>("clearTextMetricsCache");
}
