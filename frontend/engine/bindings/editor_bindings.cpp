// Editors in the web view. The page hands over its surface (the screen canvas over the page-layer
// canvas, and the element services, web/editorSurface.ts) and drives the editor by operation name
// with plain arguments; shapes and pages cross as ids, events as listener handles.
#include <emscripten/val.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bindings/document_services.h"
#include "bindings/editor_table.h"
#include "bindings/js_values.h"
#include "bindings/event_binding.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "bindings/web_canvas.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/services/engine_services.h"
#include "document/shapes/box.h"
#include "document/shapes/path_shape.h"
#include "editor/canvas_editor.h"
#include "editor/input/input_router.h"
#include "editor/selected_fields.h"
#include "editor/tools/handler.h"

namespace velmo {
namespace {

using bindings::idOrNull;
using bindings::idsOf;
using emscripten::val;

// The contexts draw into the page's canvases, while the two image handles let the layer canvases
// be drawn from as pictures. The screen canvas has no image handle, because it is only a target.
class WebEditorSurface final : public EditorSurface {
 public:
  // The parameter is moved into host_ first and the rest read host_, never the emptied parameter.
  // This works because members are initialized in the order of their declaration, where host_
  // stands first.
  explicit WebEditorSurface(val host)
      : host_(std::move(host)),
        screen_(bindings::openWebContext(host_["screen"])),
        layer_(bindings::openWebContext(host_["layer"])),
        above_(bindings::openWebContext(host_["above"])),
        layerImage_(bindings::registerWebImage(host_["layer"])),
        aboveImage_(bindings::registerWebImage(host_["above"])) {}
  // Only the image registrations need an explicit release. The contexts go with their unique_ptrs
  // after this body has run, so the images are released while their contexts still exist.
  ~WebEditorSurface() override {
    bindings::releaseWebImage(layerImage_);
    bindings::releaseWebImage(aboveImage_);
  }

  double ratio() const override { return host_.call<double>("ratio"); }
  // The page answers with a two-element array, width first.
  Size hostSize() const override {
    val size = host_.call<val>("hostSize");
    return {size[0].as<double>(), size[1].as<double>()};
  }
  void resize(int pixelWidth, int pixelHeight, double layoutWidth, double layoutHeight) override {
    host_.call<void>("resize", pixelWidth, pixelHeight, layoutWidth, layoutHeight);
  }
  // The element hears of a cursor only when it differs from the one it shows, and while an
  // input event is handled (held), only of the one the event ends with.
  void setCursor(const std::string& cursor) override {
    // Kept even during a hold, so the last request wins. If the page shows "default" and one event
    // asks for "move" and then "default" again, the release finds nothing new and the page is not
    // called.
    cursor_ = cursor;
    if (cursorHolds_ == 0) showCursor();
  }
  void holdCursor() { ++cursorHolds_; }
  void releaseCursor() {
    // Holds nest: with two open, the first release takes the count from 2 to 1 and shows nothing,
    // and the second reaches 0 and shows the cursor.
    if (--cursorHolds_ == 0) showCursor();
  }
  void setOpacity(const std::string& opacity) override { host_.call<void>("setOpacity", val(opacity)); }
  void focus() override { host_.call<void>("focus"); }
  void requestFrame() override { host_.call<void>("requestFrame"); }
  DrawingContext& screen() override { return screen_->context(); }
  void clearScreen() override { host_.call<void>("clearScreen"); }
  DrawingContext& pageLayer() override { return layer_->context(); }
  ImageHandle pageLayerImage() override { return ImageHandle{layerImage_}; }
  DrawingContext& aboveLayer() override { return above_->context(); }
  ImageHandle aboveLayerImage() override { return ImageHandle{aboveImage_}; }
  // At once: the above layer's commands of this frame are sent after it, at present.
  void clearAboveLayer() override { host_.call<void>("clearAbove"); }
  void releaseAboveLayer() override { host_.call<void>("releaseAbove"); }
  // The layers' commands first: the screen may copy them.
  void present() override {
    layer_->flush();
    above_->flush();
    screen_->flush();
  }

 private:
  void showCursor() {
    // Without a request so far there is nothing to show, so a hold that ends before the first
    // setCursor sends nothing. The first cursor asked for is sent whatever it is, because
    // shownCursor_ is still empty then.
    if (!cursor_ || cursor_ == shownCursor_) return;
    shownCursor_ = cursor_;
    host_.call<void>("setCursor", bindings::utf8ToJsString(*cursor_));
  }

  // Must stay the first member: the contexts and image handles below are initialized from it.
  val host_;
  // The cursor last asked for and the one last sent to the page. They differ while a hold is open.
  std::optional<std::string> cursor_, shownCursor_;
  // The number of open holds; setCursor reaches the page directly only at 0.
  int cursorHolds_ = 0;
  std::unique_ptr<bindings::WebContext> screen_;
  std::unique_ptr<bindings::WebContext> layer_;
  std::unique_ptr<bindings::WebContext> above_;
  int layerImage_;
  int aboveImage_;
};

// The order of the members matters. The editor is built on *surface, so the surface is declared
// before it and destroyed after it. Both live on the heap, so moving this struct into the table
// leaves their addresses unchanged.
struct OpenEditor {
  std::unique_ptr<WebEditorSurface> surface;
  std::unique_ptr<CanvasEditor> editor;
  // Lives as long as the editor, because selectedFieldsText passes on a reference to the text this
  // reader gives.
  SelectedFieldsText selectedFields;
};

// Open editors by handle, built on first use. A map keeps its entries in place when others are
// added or removed, so a reference to one editor survives the opening of another. Walking it goes
// in order of creation, since handles only rise.
std::map<int, OpenEditor>& editors() {
  static std::map<int, OpenEditor> table;
  return table;
}

// Holds an editor's cursor for one input event. The editor is looked up again at the end: the
// event may have released it.
class CursorHold {
 public:
  // An unknown handle is no error here: nothing is held, and the editorOf call that follows in the
  // input functions throws.
  explicit CursorHold(int handle) : handle_(handle) {
    if (WebEditorSurface* surface = find()) surface->holdCursor();
  }
  // Runs also when the event's handling throws, so a failed event does not leave the cursor held
  // for good.
  ~CursorHold() {
    if (WebEditorSurface* surface = find()) surface->releaseCursor();
  }
  // A copy would release a hold it never took. One hold and two releases take the count from 1 to
  // -1, after which setCursor would never find it at 0 again.
  CursorHold(const CursorHold&) = delete;
  CursorHold& operator=(const CursorHold&) = delete;

 private:
  WebEditorSurface* find() const {
    auto found = editors().find(handle_);
    return found == editors().end() ? nullptr : found->second.surface.get();
  }
  int handle_;
};

}  // namespace

// The lookup that the calls and event bindings go through. It throws for a handle that was never
// given out and for one already released. The reference holds until editorRelease is called for
// that handle, so callers look it up anew for each call.
CanvasEditor& bindings::editorOf(int handle) {
  auto found = editors().find(handle);
  if (found == editors().end()) throw std::runtime_error("No such editor");
  return *found->second.editor;
}

namespace {

using bindings::editorOf;

// ---- Arguments and results ----

double number(const val& args, int i, double fallback = std::numeric_limits<double>::quiet_NaN()) {
  val value = args[i];
  // Anything but a number takes the fallback: a missing argument, null, or a text such as "5".
  // Where the caller names no fallback the result is NaN, which goes on to the editor, so setSize
  // called with 800 alone passes 800 and NaN. A NaN from the page is itself a number and is passed
  // on even where a fallback is given.
  return value.isNumber() ? value.as<double>() : fallback;
}

bool flag(const val& args, int i, bool fallback) {
  val value = args[i];
  // An explicit false counts as given: with a fallback of true, false stays false and only a
  // missing argument or null becomes true.
  return value.isUndefined() || value.isNull() ? fallback : value.as<bool>();
}

// Unlike number and flag this has no fallback: a missing argument throws, so an operation that
// needs an id or a name stops before it does anything.
std::string text(const val& args, int i) {
  val value = args[i];
  if (!value.isString()) throw std::invalid_argument("Expected a text argument");
  return bindings::jsStringToUtf8(value);
}

// As [x, y]. Sizes cross in the same form, as [width, height].
val point(const Point& p) {
  val out = val::array();
  out.call<void>("push", p.x);
  out.call<void>("push", p.y);
  return out;
}

// As [[p1.x, p1.y], [p2.x, p2.y]], so a rectangle from (10, 20) to (110, 70) becomes [[10, 20],
// [110, 70]].
val rect(const Rect& r) {
  val out = val::array();
  out.call<void>("push", point(r.p1));
  out.call<void>("push", point(r.p2));
  return out;
}

// A key table from the page: [[descriptor, command], ...].
KeyTable keyTableOf(const val& entries) {
  KeyTable table;
  const auto length = entries["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) {
    val entry = entries[i];
    // One bad entry fails the whole table. Callers use the table only once it is complete, so a
    // refused list leaves the present bindings as they were.
    if (!entry[0].isString() || !entry[1].isString()) {
      throw std::invalid_argument("Expected [descriptor, command] key bindings");
    }
    table.push_back({bindings::jsStringToUtf8(entry[0]), bindings::jsStringToUtf8(entry[1])});
  }
  return table;
}

// A list of texts from the page; anything else in it fails with `refusal`.
std::vector<std::string> textListOf(const val& list, const char* refusal) {
  std::vector<std::string> out;
  // A missing list reads as an empty one, not as a failure.
  if (list.isUndefined() || list.isNull()) return out;
  const auto length = list["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) {
    if (!list[i].isString()) throw std::invalid_argument(refusal);
    out.push_back(bindings::jsStringToUtf8(list[i]));
  }
  return out;
}

std::vector<std::string> descriptorsOf(const val& list) {
  return textListOf(list, "Expected key descriptors");
}

// The selected shapes' fields as the editor's reader last wrote them (see SelectedFieldsText).
const std::string& selectedFieldsText(CanvasEditor& editor, const val& names) {
  // Read before the search, so a malformed list throws without touching the reader.
  const std::vector<std::string> keys = textListOf(names, "Expected a list of field names");
  // Operations receive the editor but not its handle, so its entry is found by comparing
  // addresses.
  for (auto& [handle, open] : editors()) {
    if (open.editor.get() == &editor) return open.selectedFields.read(editor.selection(), keys);
  }
  // Not reached for an editor that came from editorOf, since that one is in the table.
  throw std::logic_error("The editor is not open");
}

// Gives the same pairs that keyTableOf reads. Of each command only the name crosses.
val keymapOf(CanvasEditor& editor) {
  val out = val::array();
  for (const auto& [descriptor, command] : editor.keymap().getKeymap()) {
    val entry = val::array();
    entry.call<void>("push", bindings::utf8ToJsString(descriptor));
    entry.call<void>("push", val(command.name));
    out.call<void>("push", entry);
  }
  return out;
}

// Null comes back both for an unknown id and for an object that is not a box, and both are refused
// with the same message. The reference belongs to the store, so it is used at once and not kept.
Box& editableBox(CanvasEditor& editor, const std::string& id) {
  Box* box = dynamic_cast<Box*>(editor.store().getById(id));
  if (!box) throw std::runtime_error("No such box: " + id);
  return *box;
}

// Builds a new object on each call, so what the page holds does not follow later edits. It has to
// take the result of the next textEdit.write to see the new measures.
val textEditLayout(const TextEditLayout& l) {
  val out = val::object();
  out.set("shapeId", val(l.shapeId));
  val padding = val::array();
  for (double p : l.padding) padding.call<void>("push", p);
  out.set("padding", padding);
  out.set("alignItems", val(l.alignItems));
  out.set("lineHeight", l.lineHeight);
  out.set("paragraphSpacing", l.paragraphSpacing);
  out.set("fontFamily", bindings::utf8ToJsString(l.fontFamily));
  out.set("fontSize", l.fontSize);
  out.set("fontWeight", l.fontWeight);
  out.set("color", bindings::utf8ToJsString(l.color));
  out.set("scale", l.scale);
  out.set("left", l.left);
  out.set("top", l.top);
  out.set("width", l.width);
  out.set("height", l.height);
  out.set("textWidth", l.textWidth);
  out.set("textHeight", l.textHeight);
  return out;
}

// A copy as in textEditLayout, renewed by each frameName.write.
val frameNameLayout(const FrameNameLayout& l) {
  val out = val::object();
  out.set("shapeId", val(l.shapeId));
  out.set("fontFamily", bindings::utf8ToJsString(l.fontFamily));
  out.set("fontSize", l.fontSize);
  out.set("fontWeight", l.fontWeight);
  out.set("color", bindings::utf8ToJsString(l.color));
  out.set("scale", l.scale);
  out.set("left", l.left);
  out.set("top", l.top);
  out.set("width", l.width);
  out.set("height", l.height);
  return out;
}

// The union of the selected shapes' display rectangles (unscaled about their centres, layout
// pixels); [[0, 0], [0, 0]] without a selection.
Rect selectionRectInDCS(CanvasEditor& editor) {
  // Starts empty instead of as a zero rectangle, which would draw the point (0, 0) into the union.
  // With shapes at (100, 100)-(200, 150) and (50, 120)-(80, 300), the first is taken as it is and
  // the second widens it to (50, 100)-(200, 300).
  std::optional<Rect> all;
  for (const ShapePtr& shape : editor.selection().getShapes()) {
    const Rect r = shape->getRectInDCS(editor.canvas());
    all = all ? Rect{{std::min(all->p1.x, r.p1.x), std::min(all->p1.y, r.p1.y)},
                     {std::max(all->p2.x, r.p2.x), std::max(all->p2.y, r.p2.y)}}
              : r;
  }
  return all.value_or(Rect{{0, 0}, {0, 0}});
}

ShapeList shapesOf(CanvasEditor& editor, const val& ids) {
  ShapeList shapes;
  // A missing list means no shapes, so selection.select without ids passes an empty list to the
  // selection.
  if (ids.isUndefined() || ids.isNull()) return shapes;
  const auto length = ids["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) {
    const std::string id = ids[i].as<std::string>();
    auto shape = std::dynamic_pointer_cast<Shape>(editor.store().getPtrById(id));
    // Refuses pages as well as unknown ids. The whole list is resolved before the caller acts, so
    // one bad id leaves the selection untouched. Order and repeated ids are passed on as given.
    if (!shape || shape->isPage()) throw std::runtime_error("No such shape: " + id);
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

// Targets of an update given as ids (shapes or pages), or none (the selection).
std::optional<ShapeList> updateTargetsArg(CanvasEditor& editor, const val& ids) {
  // Missing and empty differ here: without a list the update goes to the selection, while [] is
  // passed on as a list of no targets.
  if (ids.isUndefined() || ids.isNull()) return std::nullopt;
  ShapeList targets;
  const auto length = ids["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) {
    const std::string id = ids[i].as<std::string>();
    auto shape = std::dynamic_pointer_cast<Shape>(editor.store().getPtrById(id));
    // Being found by id is not enough: the store must also report the shape as one it has. Pages
    // pass, unlike in shapesOf.
    if (!shape || !editor.store().has(*shape)) throw std::runtime_error("No such shape: " + id);
    targets.push_back(std::move(shape));
  }
  return targets;
}

// A plain value from the page, read through its JSON text (undefined members drop out).
Json jsonArg(const val& args, int i) {
  val value = args[i];
  // JSON.stringify gives undefined instead of a text for undefined, so there would be nothing to
  // parse. A null does pass through, as the text "null".
  if (value.isUndefined()) return Json();
  return parseJson(bindings::jsStringToUtf8(val::global("JSON").call<val>("stringify", value)));
}

// Goes through text so that a nested record crosses in one piece, not with a call for each member.
val fromJson(const Json& json) {
  return val::global("JSON").call<val>("parse", bindings::utf8ToJsString(writeJson(json)));
}

// The object's record with every field (defaults included), its children's ids and kind flags.
val snapshot(CanvasEditor& editor, const std::string& id) {
  Obj* object = editor.store().getById(id);
  // An unknown id gives null, not an error, so the page can use this to ask whether an object
  // exists.
  if (!object) return val::null();
  Json record = object->toJSON({.enforce = true});
  // Children go as ids only, which keeps the record of a full page small. The page asks for each
  // child it needs with another call.
  JsonArray children;
  for (const ObjPtr& child : object->children()) children.push_back(Json(child->id()));
  record.asObject().set("children", Json(std::move(children)));
  const Shape* shape = asShape(object);
  record.asObject().set("isShape", shape != nullptr);
  // A page is a shape too, so its record has both isShape and isPage set.
  record.asObject().set("isPage", shape && shape->isPage());
  record.asObject().set("isBox", dynamic_cast<const Box*>(object) != nullptr);
  return fromJson(record);
}

// ---- Operations by name ----

using Operation = std::function<val(CanvasEditor&, const val& args)>;

// Wraps a function without a result so that it fits the table, and the page receives undefined.
// The function is captured by value, because the wrapper outlives the call that made it.
template <class F>
Operation none(F f) {
  return [f](CanvasEditor& e, const val& args) {
    f(e, args);
    return val::undefined();
  };
}

// Built once and shared by the editors, so an entry must keep no state of its own and work only on
// the editor it is given. An argument the page leaves out reads as undefined, and the helper
// chosen decides what follows: setEnabled without one enables, setDarkMode without one switches
// off, and text throws.
const std::unordered_map<std::string, Operation>& operations() {
  static const std::unordered_map<std::string, Operation> table = {
      {"getEnabled", [](CanvasEditor& e, const val&) { return val(e.getEnabled()); }},
      {"setEnabled", none([](CanvasEditor& e, const val& a) { e.setEnabled(flag(a, 0, true)); })},
      {"focus", none([](CanvasEditor& e, const val&) { e.focus(); })},
      {"getDarkMode", [](CanvasEditor& e, const val&) { return val(e.getDarkMode()); }},
      {"setDarkMode", none([](CanvasEditor& e, const val& a) { e.setDarkMode(flag(a, 0, false)); })},
      {"getGridSize", [](CanvasEditor& e, const val&) {
         const Size s = e.getGridSize();
         return point({s.width, s.height});
       }},
      {"setGridSize", none([](CanvasEditor& e, const val& a) {
         val size = a[0];
         // Indexing undefined or null would fail inside JavaScript with a less telling error, so a
         // missing size is refused here. A size such as [8] gets past this and reaches setGridSize
         // as 8 and NaN.
         if (size.isUndefined() || size.isNull()) throw std::invalid_argument("The grid size must be two positive finite numbers");
         e.setGridSize({number(size, 0), number(size, 1)});
       })},
      {"getShowGrid", [](CanvasEditor& e, const val&) { return val(e.getShowGrid()); }},
      {"setShowGrid", none([](CanvasEditor& e, const val& a) { e.setShowGrid(flag(a, 0, false)); })},
      {"getSnapToGrid", [](CanvasEditor& e, const val&) { return val(e.getSnapToGrid()); }},
      {"setSnapToGrid", none([](CanvasEditor& e, const val& a) { e.setSnapToGrid(flag(a, 0, false)); })},
      {"getSnapToObjects", [](CanvasEditor& e, const val&) { return val(e.getSnapToObjects()); }},
      {"setSnapToObjects", none([](CanvasEditor& e, const val& a) { e.setSnapToObjects(flag(a, 0, false)); })},

      {"getCurrentPage", [](CanvasEditor& e, const val&) { return idOrNull(e.getCurrentPage()); }},
      {"setCurrentPage", none([](CanvasEditor& e, const val& a) {
         const std::string id = text(a, 0);
         auto page = std::dynamic_pointer_cast<Page>(e.store().getPtrById(id));
         // An id that belongs to a shape other than a page is refused too, before the current page
         // changes.
         if (!page) throw std::runtime_error("No such page: " + id);
         e.setCurrentPage(page);
       })},
      {"getPages", [](CanvasEditor& e, const val&) {
         val out = val::array();
         for (const auto& page : e.getPages()) out.call<void>("push", page->id());
         return out;
       }},

      {"fit", none([](CanvasEditor& e, const val&) { e.fit(); })},
      {"getSize", [](CanvasEditor& e, const val&) {
         const Size s = e.getSize();
         return point({s.width, s.height});
       }},
      {"setSize", none([](CanvasEditor& e, const val& a) { e.setSize(number(a, 0), number(a, 1)); })},
      {"getOrigin", [](CanvasEditor& e, const val&) { return point(e.getOrigin()); }},
      {"setOrigin", none([](CanvasEditor& e, const val& a) { e.setOrigin(number(a, 0), number(a, 1)); })},
      {"moveOrigin", none([](CanvasEditor& e, const val& a) { e.moveOrigin(number(a, 0), number(a, 1)); })},
      {"scroll", none([](CanvasEditor& e, const val& a) { e.scroll(number(a, 0), number(a, 1)); })},
      {"getCenter", [](CanvasEditor& e, const val&) { return point(e.getCenter()); }},
      {"getBoundingRect", [](CanvasEditor& e, const val&) { return rect(e.getBoundingRect()); }},
      {"getScale", [](CanvasEditor& e, const val&) { return val(e.getScale()); }},
      {"setScale", none([](CanvasEditor& e, const val& a) { e.setScale(number(a, 0)); })},
      {"zoom", none([](CanvasEditor& e, const val& a) { e.zoom(number(a, 0, 1)); })},
      {"fitToScreen", none([](CanvasEditor& e, const val& a) { e.fitToScreen(number(a, 0, 1), number(a, 1, 1)); })},
      {"scrollCenterTo", none([](CanvasEditor& e, const val& a) {
         val p = a[0];
         // Without a point the editor's own default applies. The test has to come first, because
         // number would index into undefined.
         if (p.isUndefined() || p.isNull()) {
           e.scrollCenterTo();
         } else {
           e.scrollCenterTo(Point{number(p, 0), number(p, 1)});
         }
       })},
      {"scrollToCenter", none([](CanvasEditor& e, const val&) { e.scrollToCenter(); })},

      {"repaint", none([](CanvasEditor& e, const val& a) { e.repaint(flag(a, 0, true)); })},
      {"update", none([](CanvasEditor& e, const val&) { e.update(); })},
      {"invalidatePage", none([](CanvasEditor& e, const val&) {
         // Invalidated first, so that the repaint asked for next already finds the page invalid.
         e.invalidatePage();
         e.repaint();
       })},
      {"fontsLoaded", none([](CanvasEditor& e, const val&) { e.fontsLoaded(); })},
      {"pageIdle", none([](CanvasEditor& e, const val&) { e.pageIdle(); })},
      {"getCursor", [](CanvasEditor& e, const val&) { return bindings::utf8ToJsString(e.getCursor()); }},
      {"setCursor", none([](CanvasEditor& e, const val& a) { e.setCursor(text(a, 0), number(a, 1, 0)); })},
      {"paintStats", [](CanvasEditor& e, const val&) {
         const auto& s = e.paintStats();
         val out = val::object();
         // The casts hand the counters over as ordinary JavaScript numbers whatever their integer
         // type, exact up to 2^53.
         out.set("frames", static_cast<double>(s.frames));
         out.set("pageLayers", static_cast<double>(s.pageLayers));
         out.set("shapesDrawn", static_cast<double>(s.shapesDrawn));
         out.set("shapesOver", static_cast<double>(s.shapesOver));
         out.set("aboveLayers", static_cast<double>(s.aboveLayers));
         out.set("shapesAbove", static_cast<double>(s.shapesAbove));
         out.set("renders", static_cast<double>(s.renders));
         return out;
       }},

      {"getDoc", [](CanvasEditor& e, const val&) { return idOrNull(e.getDoc()); }},
      {"newDoc", [](CanvasEditor& e, const val&) { return val(e.newDoc()->id()); }},
      {"loadFromJSON", none([](CanvasEditor& e, const val& a) {
         val record = a[0];
         // A missing record leaves the document as it is. Anything else must be JSON text: a
         // parsed object is refused by text.
         if (record.isUndefined() || record.isNull()) return;
         e.loadFromText(text(a, 0));
       })},
      {"saveToJSON", [](CanvasEditor& e, const val&) { return bindings::utf8ToJsString(e.saveToText()); }},
      // The file's bytes both ways, for the file commands (UTF-8 as written and read).
      {"saveToBytes", [](CanvasEditor& e, const val&) { return bindings::bytesToJs(e.saveToText()); }},
      {"loadFromBytes", none([](CanvasEditor& e, const val& a) {
         // Tested before the bytes are copied. A plain ArrayBuffer or an array of numbers is
         // refused as well.
         if (!a[0].instanceof(val::global("Uint8Array"))) throw std::invalid_argument("Expected the file's bytes");
         // Owns the bytes that content only points into, so it has to stay alive until
         // loadFromText returns.
         const std::string bytes = bindings::jsBytesToString(a[0]);
         // A byte-order mark from another editor is dropped, as the text decoder did before.
         std::string_view content = bytes;
         // A file shorter than three bytes is no special case: substr then gives a shorter view,
         // which cannot equal the mark.
         if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
         e.loadFromText(content);
       })},
      {"shape", [](CanvasEditor& e, const val& a) { return snapshot(e, text(a, 0)); }},
      {"undo", [](CanvasEditor& e, const val&) { return val(e.undo()); }},
      {"redo", [](CanvasEditor& e, const val&) { return val(e.redo()); }},
      {"finishGesture", none([](CanvasEditor& e, const val&) { e.input().finishGesture(); })},
      {"cancelGesture", none([](CanvasEditor& e, const val&) { e.input().cancelGesture(); })},
      {"gestureRunning", [](CanvasEditor& e, const val&) { return val(e.input().gesture() != InputRouter::Gesture::None); }},
      {"getActiveHandler", [](CanvasEditor& e, const val&) {
         Handler* tool = e.getActiveHandler();
         return tool ? val(tool->id()) : val::null();
       }},
      {"activateHandler", none([](CanvasEditor& e, const val& a) { e.activateHandler(text(a, 0)); })},
      {"activateDefaultHandler", none([](CanvasEditor& e, const val&) { e.activateDefaultHandler(); })},
      {"getActiveHandlerLock", [](CanvasEditor& e, const val&) { return val(e.getActiveHandlerLock()); }},
      {"setActiveHandlerLock", none([](CanvasEditor& e, const val& a) { e.setActiveHandlerLock(flag(a, 0, false)); })},
      {"objectVersion", [](CanvasEditor& e, const val& a) {
         const Obj* object = e.store().getById(text(a, 0));
         // Null stands both for an unknown id and for an object that can still be found by id but
         // that the store no longer reports as its own.
         return object && e.store().has(*object) ? val(static_cast<double>(object->version())) : val::null();
       }},
      {"actions.update", [](CanvasEditor& e, const val& a) {
         // Both arguments are read in full before the update starts, so an unknown target id
         // throws with nothing changed.
         return idsOf(e.actions().update(jsonArg(a, 0), updateTargetsArg(e, a[1])));
       }},
      {"actions.previewUpdate", [](CanvasEditor& e, const val& a) {
         return val(e.actions().previewUpdate(jsonArg(a, 0), updateTargetsArg(e, a[1])));
       }},
      {"actions.commitUpdate", [](CanvasEditor& e, const val&) { return val(e.actions().commitUpdate()); }},
      {"actions.cancelUpdate", [](CanvasEditor& e, const val&) { return val(e.actions().cancelUpdate()); }},
      {"actions.previewing", [](CanvasEditor& e, const val&) { return val(e.actions().previewing()); }},
      {"canUndo", [](CanvasEditor& e, const val&) { return val(e.transform().canUndo()); }},
      {"canRedo", [](CanvasEditor& e, const val&) { return val(e.transform().canRedo()); }},

      {"keymap.handleKey", [](CanvasEditor& e, const val& a) { return val(e.keymap().handleKey(text(a, 0))); }},
      {"keymap.handleKeyDown", [](CanvasEditor& e, const val& a) {
         return val(e.keymap().handleKeyDown(text(a, 0), flag(a, 1, false)));
       }},
      {"keymap.add", none([](CanvasEditor& e, const val& a) { e.keymap().add(keyTableOf(a[0])); })},
 {"keymap.remove", none([](CanvasEditor& e, const val& a) { e.keymap().remove(descriptorsOf(a[0])); })},
      {"keymap.getKeymap", [](CanvasEditor& e, const val&) { return keymapOf(e); }},

      {"textEdit.canEdit", [](CanvasEditor& e, const val& a) {
         Box* box = dynamic_cast<Box*>(e.store().getById(text(a, 0)));
         // Answers false for an unknown id or an object that is not a box, where textEdit.open
         // throws for the same id.
         return val(box != nullptr && e.textEdit().canEdit(*box));
       }},
      {"textEdit.open", [](CanvasEditor& e, const val& a) {
         return textEditLayout(e.textEdit().open(editableBox(e, text(a, 0))));
       }},
      // The rich-text document as JSON text.
      {"textEdit.write", [](CanvasEditor& e, const val& a) {
         return textEditLayout(e.textEdit().write(parseJson(text(a, 0))));
       }},
      {"textEdit.close", [](CanvasEditor& e, const val&) { return val(e.textEdit().close()); }},
      {"textEdit.getShape", [](CanvasEditor& e, const val&) { return idOrNull(e.textEdit().box()); }},
      {"frameName.canEdit", [](CanvasEditor& e, const val& a) {
         const Shape* shape = asShape(e.store().getById(text(a, 0)));
         return val(shape != nullptr && e.frameName().canEdit(*shape));
       }},
      {"frameName.open", [](CanvasEditor& e, const val& a) {
         return frameNameLayout(e.frameName().open(editableBox(e, text(a, 0))));
       }},
      {"frameName.write", [](CanvasEditor& e, const val& a) { return frameNameLayout(e.frameName().write(text(a, 0))); }},
      {"frameName.close", [](CanvasEditor& e, const val&) { return val(e.frameName().close()); }},
      {"frameName.getShape", [](CanvasEditor& e, const val&) { return idOrNull(e.frameName().frame()); }},
      {"selectionRectInDCS", [](CanvasEditor& e, const val&) { return rect(selectionRectInDCS(e)); }},

      {"selection.getShapes", [](CanvasEditor& e, const val&) { return idsOf(e.selection().getShapes()); }},
      {"selection.size", [](CanvasEditor& e, const val&) { return val(static_cast<double>(e.selection().size())); }},
      // What the menus show of the selection, summed up here: the menus are refreshed after every
      // command and edit, and a record per selected shape costs milliseconds for a thousand.
      {"selection.facts", [](CanvasEditor& e, const val&) {
         const ShapeList& shapes = e.selection().getShapes();
         // all_of is true for an empty range, so without the first test an empty selection would
         // count as all locked and all hidden at once. With two shapes of which one is locked,
         // allLocked is false.
         const auto every = [&](auto test) {
           return !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), test);
         };
         val facts = val::object();
         facts.set("count", static_cast<double>(shapes.size()));
         // Needs no such test, since any_of is false for an empty range.
         facts.set("anyGroup", std::any_of(shapes.begin(), shapes.end(),
                                           [](const ShapePtr& s) { return s->type() == "Group"; }));
         facts.set("allLocked", every([](const ShapePtr& s) { return !s->enable(); }));
         facts.set("allHidden", every([](const ShapePtr& s) { return !s->visible(); }));
         facts.set("allContainable", every([](const ShapePtr& s) { return s->containable(); }));
         return facts;
       }},
      {"selection.fields", [](CanvasEditor& e, const val& a) {
         // Handed over as text, not as an object; reading it is left to the page.
         return bindings::utf8ToJsString(selectedFieldsText(e, a[0]));
       }},
      {"selection.isSelected", [](CanvasEditor& e, const val& a) {
         return val(e.selection().isSelected(asShape(e.store().getById(text(a, 0)))));
       }},
      {"selection.isChanged", [](CanvasEditor& e, const val& a) { return val(e.selection().isChanged(shapesOf(e, a[0]))); }},
      {"selection.select", none([](CanvasEditor& e, const val& a) { e.selection().select(shapesOf(e, a[0]), flag(a, 1, true)); })},
      {"selection.selectArea", none([](CanvasEditor& e, const val& a) {
         // Corners that are left out arrive as NaN; the last argument counts as true when it is
         // missing.
         e.selection().selectArea(number(a, 0), number(a, 1), number(a, 2), number(a, 3), flag(a, 4, true));
       })},
      {"selection.selectAll", none([](CanvasEditor& e, const val&) { e.selection().selectAll(); })},
      {"selection.deselect", none([](CanvasEditor& e, const val& a) { e.selection().deselect(shapesOf(e, a[0])); })},
      {"selection.deselectAll", none([](CanvasEditor& e, const val&) { e.selection().deselectAll(); })},
      {"selection.getBoundingRect", [](CanvasEditor& e, const val&) { return rect(e.selection().getBoundingRect()); }},
      {"selection.getEnclosure", [](CanvasEditor& e, const val&) {
         val out = val::array();
         for (const Point& p : e.selection().getEnclosure()) out.call<void>("push", point(p));
         return out;
       }},
  };
  return table;
}

// A picture finished decoding: every editor shows it.
void picturesChanged(ImageHandle) {
  // Which picture it was is not looked at, so editors that do not show it are told as well. The
  // call must not release an editor, as that would break the walk over the table.
  for (auto& [handle, open] : editors()) open.editor->picturesLoaded();
}

// options: normalizeKey(descriptor) -> descriptor, the page's key grammar for its platform;
// keymap, when given, replaces the standard bindings; showDOM, showCreateConnectorController,
// blankColor, canvasColor and gridColor, each optional.
EditorOptions editorOptionsOf(const val& options) {
  // Each option given replaces one default. A switch or colour of the wrong type is passed over
  // and its default stays, while a malformed keymap throws.
  EditorOptions result = defaultEditorOptions();
  if (options.isUndefined() || options.isNull()) return result;
  val keymap = options["keymap"];
  // Replaces the table as a whole, so an empty array gives an editor without key bindings. Adding
  // to the bindings is done later with keymap.add.
  if (!keymap.isUndefined() && !keymap.isNull()) result.keymap = keyTableOf(keymap);
  val normalize = options["normalizeKey"];
  if (normalize.typeOf().as<std::string>() == "function") {
    // Captures the page's function by value, which keeps it alive for as long as the editor keeps
    // its options.
    result.normalizeKey = [normalize](std::string_view descriptor) {
      val normalized = normalize(bindings::utf8ToJsString(descriptor));
      // A result that is not a text, such as undefined for a key the page does not know, counts as
      // an empty descriptor.
      return normalized.isString() ? bindings::jsStringToUtf8(normalized) : std::string();
    };
  }
  // Pairs each option's name with the member it sets, so a further switch needs only one more pair
  // here.
  for (auto [key, field] :
       {std::pair{"showDOM", &EditorOptions::showDOM},
        std::pair{"showCreateConnectorController", &EditorOptions::showCreateConnectorController}}) {
    // Only true and false themselves count: 1 or "false" leaves the default in place.
    if (val show = options[key]; show.isTrue() || show.isFalse()) result.*field = show.as<bool>();
  }
  for (auto [key, field] : {std::pair{"blankColor", &EditorOptions::blankColor},
                            std::pair{"canvasColor", &EditorOptions::canvasColor},
                            std::pair{"gridColor", &EditorOptions::gridColor}}) {
    // Checked only for being a text; whether it names a colour is not tested here.
    if (val color = options[key]; color.isString()) result.*field = bindings::jsStringToUtf8(color);
  }
  return result;
}

int editorCreate(val surface, val options) {
  // Runs for each new editor, so it has to bear being called again. It comes before the editor is
  // built, which may already need the services.
  bindings::startDocumentServices();
  // One hook serves the whole engine, not one per editor. Setting it again is harmless because it
  // is the same function each time.
  engineServices().onImageLoaded = picturesChanged;
  // Handles start at 1 and are not used again after a release, so an old handle fails in editorOf
  // and cannot reach a newer editor.
  static int next = 1;
  OpenEditor open;
  open.surface = std::make_unique<WebEditorSurface>(surface);
  // Built after the surface it draws on. If this throws, the surface is destroyed with the local
  // struct, which releases its images, and neither a table entry nor a handle is left behind.
  open.editor = std::make_unique<CanvasEditor>(*open.surface, editorOptionsOf(options));
  const int handle = next++;
  editors().emplace(handle, std::move(open));
  return handle;
}

void editorRelease(int handle) {
  auto found = editors().find(handle);
  // Releasing an unknown handle, or the same one twice, does nothing.
  if (found == editors().end()) return;
  // The page is finalized while the editor and its canvas still exist, so this must come before
  // the erase.
  if (Page* page = found->second.editor->getCurrentPage()) page->finalize(found->second.editor->canvas());
  // Destroys the reader, then the editor, then the surface. If this happens during an input event,
  // that event's CursorHold finds no entry afterwards and leaves the surface alone.
  editors().erase(found);
}

// Kept apart from operations(), which is constant once built. Like that table it serves all
// editors, including those opened before an operation was added.
std::unordered_map<std::string, Operation>& addedOperations() {
  static std::unordered_map<std::string, Operation> table;
  return table;
}

// The handle is checked before the name, so a call on a released editor fails as such even when
// the operation is unknown too.
val editorCall(int handle, const std::string& name, val args) {
  CanvasEditor& editor = editorOf(handle);
  auto found = operations().find(name);
  // The built-in table is asked first, so an added operation with the same name is never reached.
  if (found != operations().end()) return found->second(editor, args);
  auto added = addedOperations().find(name);
  if (added == addedOperations().end()) throw std::runtime_error("No editor operation \"" + name + "\"");
  return added->second(editor, args);
}

// Throws for an unknown handle, unlike editorRelease.
void editorFlush(int handle) { editorOf(handle).flush(); }

// One DOM event with plain numbers (web/input.ts): the kind, the position in layout pixels from
// the surface's left-top corner and four numbers whose meaning depends on the kind.
enum InputKind {
  // The page sends these as bare numbers counted from 0, so kWheel is 7 and kDrop is 11. Putting a
  // kind in the middle would shift the ones after it; a new one belongs at the end.
  kPointerDown = 0,
  kPointerMove,
  kPointerUp,
  kPointerCancel,
  kTouchStart,
  kTouchMove,
  kTouchEnd,
  kWheel,
  kDblClick,
  kBlur,
  kTick,
  kDrop,
};

unsigned editorInput(int handle, int kind, double x, double y, double a, double b, double c, double d) {
  // Taken before anything else, so it is given up last, after the handling has set its final
  // cursor.
  const CursorHold cursorHold(handle);
  InputRouter& input = editorOf(handle).input();
  // Made only for the pointer kinds. For a wheel event b is a delta and may be negative, and
  // converting a negative double to unsigned is undefined behaviour.
  const auto pointer = [&] {
    // a: button, b: buttons held, c: modifiers
    return PointerInput{x, y, static_cast<int>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)};
  };
  switch (kind) {
    case kPointerDown:
      return input.pointerDown(pointer());
    case kPointerMove:
      return input.pointerMove(pointer());
    case kPointerUp:
      return input.pointerUp(pointer());
    case kPointerCancel:
      return input.pointerCancel();
    // a: fingers down, b: distance between the first two
    case kTouchStart:
      return input.touchStart(static_cast<int>(a), x, y, b);
    case kTouchMove:
      return input.touchMove(static_cast<int>(a), x, y, b);
    case kTouchEnd:
      return input.touchEnd();
    // a, b: deltas, c: modifiers, d: delta mode
    case kWheel:
      // The delta mode in d goes before the modifiers in c, so the arguments are not in the order
      // of their letters.
      return input.wheel(WheelInput{x, y, a, b, static_cast<int>(d), static_cast<unsigned>(c)});
    case kDblClick:
      return input.dblClick(x, y, static_cast<unsigned>(c));
    case kBlur:
      return input.blur();
    case kTick:
      return input.tick();
    case kDrop:
      input.drop(x, y, static_cast<unsigned>(c));
      // A drop is reported as handled whatever the router did with it, because a browser's default
      // for a dropped file is to open it in place of the page.
      return kPreventDefault;
    default:
      // A number outside the list is an error, not an event to ignore. The cursor hold is still
      // released on the way out.
      throw std::invalid_argument("No input kind " + std::to_string(kind));
  }
}

// A key event: kind 0 down, 1 up; key and code as the DOM names them.
unsigned editorKey(int handle, int kind, val key, val code, unsigned modifiers) {
  const CursorHold cursorHold(handle);
  InputRouter& input = editorOf(handle).input();
  CanvasKeyEvent event;
  // A key or code that is not a text becomes empty instead of failing, so the event still reaches
  // the router with its other half and the modifiers.
  event.key = key.isString() ? bindings::jsStringToUtf8(key) : std::string();
  event.code = code.isString() ? bindings::jsStringToUtf8(code) : std::string();
  setModifiers(event, modifiers);
  // Kinds are not checked here as they are in editorInput: whatever is not 0 is a key release.
  return kind == 0 ? input.keyDown(event) : input.keyUp(event);
}

}  // namespace

void bindings::addEditorOperations(std::vector<std::pair<std::string, EditorOperation>> operations) {
  // emplace keeps what is already there, so the first operation added under a name stays and a
  // later one is dropped without an error. The list is taken by value, which lets its names and
  // functions be moved out.
  for (auto& [name, operation] : operations) addedOperations().emplace(std::move(name), std::move(operation));
}

void bindings::forEachEditor(const std::function<void(CanvasEditor&)>& fn) {
  // The function must not release an editor: erasing the entry being visited would break the walk.
  for (auto& [handle, open] : editors()) fn(*open.editor);
}

}  // namespace velmo

// Editor events through the engine's one event binding; the target is the editor's handle.
VELMO_EXPORTS(editor) {
  using namespace velmo;
  using bindings::exportEvent;
  using bindings::exportFunction;
  exportFunction<&editorCreate>("editorCreate");
  exportFunction<&editorRelease>("editorRelease");
  exportFunction<&editorCall>("editorCall");
  exportFunction<&editorFlush>("editorFlush");
  exportFunction<&editorInput>("editorInput");
  exportFunction<&editorKey>("editorKey");
  // Each event gives its name, a way from handle to event, and a conversion for the page. The
  // "auto&" matters: without it the lambda would return a copy, and listeners would be attached to
  // that instead of the editor's own event. The lookup throws for an editor that is no longer
  // open.
  exportEvent<Page*>(
      "editor.onCurrentPageChange", [](int handle) -> auto& { return editorOf(handle).onCurrentPageChange; },
      [](Page* const& page) { return idOrNull(page); });
  exportEvent<double>(
      "editor.onZoom", [](int handle) -> auto& { return editorOf(handle).onZoom; },
      [](const double& scale) { return emscripten::val(scale); });
  exportEvent<Point>(
      "editor.onScroll", [](int handle) -> auto& { return editorOf(handle).onScroll; },
      [](const Point& origin) {
        // Crosses as [x, y], the same form getOrigin returns.
        return bindings::frozenJsonValue(writeJson(Json::array({origin.x, origin.y})));
      });
  // This event has no content, so its listeners receive undefined.
  exportEvent<CanvasEditor::Nothing>(
      "editor.onRepaint", [](int handle) -> auto& { return editorOf(handle).onRepaint; },
      [](const CanvasEditor::Nothing&) { return emscripten::val::undefined(); });
  // History events carry the action's name.
  const auto actionName = [](const EditAction& action) { return emscripten::val(action.name()); };
  // The three history events belong to the editor's transform, not to the editor itself, and share
  // one conversion.
  exportEvent<EditAction>(
      "editor.onAction", [](int handle) -> auto& { return editorOf(handle).transform().onAction; },
      actionName);
  exportEvent<EditAction>(
      "editor.onUndo", [](int handle) -> auto& { return editorOf(handle).transform().onUndo; }, actionName);
  exportEvent<EditAction>(
      "editor.onRedo", [](int handle) -> auto& { return editorOf(handle).transform().onRedo; }, actionName);
  // This event and the lock event below belong to the editor's tools.
  exportEvent<std::string>(
      "editor.onActiveHandlerChange",
      [](int handle) -> auto& { return editorOf(handle).tools().onActiveHandlerChange; },
      [](const std::string& id) { return emscripten::val(id); });
  exportEvent<bool>(
      "editor.onActiveHandlerLockChange",
      [](int handle) -> auto& { return editorOf(handle).tools().onActiveHandlerLockChange; },
      [](const bool& lock) { return emscripten::val(lock); });
  exportEvent<ShapeList>(
      "editor.selection.onChange", [](int handle) -> auto& { return editorOf(handle).selection().onChange; },
      [](const ShapeList& shapes) {
        JsonArray ids;
        for (const ShapePtr& shape : shapes) ids.push_back(Json(shape->id()));
        // Listeners get ids only, as from selection.getShapes, and ask for records with the
        // "shape" operation. A selection that has become empty arrives as [].
        return bindings::frozenJsonValue(writeJson(Json(std::move(ids))));
      });
}
