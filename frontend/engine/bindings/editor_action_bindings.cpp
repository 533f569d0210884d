// The editor's shape factory, named actions and clipboard for the page. Shapes cross as ids; a
// shape the factory or a clipboard read made waits in the factory's table until an action
// inserts it or the page releases it.
#include <emscripten/val.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bindings/editor_table.h"
#include "bindings/js_values.h"
#include "bindings/event_binding.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "core/json_parse.h"
#include "core/json_write.h"
#include "document/edit/copy_shapes.h"
#include "document/shapes/page.h"
#include "editor/canvas_editor.h"
#include "editor/tools/image_factory_handler.h"

namespace velmo {
namespace {

using bindings::idOrNull;
using bindings::idsOf;
using emscripten::val;

// Both JavaScript forms of no value count, so the page may pass null or leave a trailing argument
// out.
bool absent(const val& value) { return value.isUndefined() || value.isNull(); }

// Anything that is not a JavaScript number, such as the text "12" or a missing argument, gives the
// fallback, which is NaN unless the caller names another. Callers with a sensible default pass it
// here.
double number(const val& value, double fallback = std::numeric_limits<double>::quiet_NaN()) {
  return value.isNumber() ? value.as<double>() : fallback;
}

// Required ids and texts go through here, so a number or a missing argument throws and is not
// converted. Callers for which a text is optional test isString first.
std::string text(const val& value) {
  if (!value.isString()) throw std::invalid_argument("Expected a text argument");
  return bindings::jsStringToUtf8(value);
}

// Only a missing point throws. A coordinate that is missing or not a number becomes NaN, so [5]
// reads as (5, NaN).
Point pointArg(const val& value) {
  if (absent(value)) throw std::invalid_argument("Expected a point [x, y]");
  return {number(value[0]), number(value[1])};
}

// [[x1, y1], [x2, y2]]
Rect rectArg(const val& value) {
  // This catches a missing rectangle only; one with a single corner gets past it and throws from
  // pointArg, with the message about a point. The corners are passed on in the order given.
  if (absent(value)) throw std::invalid_argument("Expected a rectangle [[x1, y1], [x2, y2]]");
  return {pointArg(value[0]), pointArg(value[1])};
}

// An absent path is an empty one and no error, which lets createConnector be called without its
// last argument. Inside a given path, a null entry still throws through pointArg.
Path pathArg(const val& value) {
  Path path;
  if (absent(value)) return path;
  const auto length = value["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) path.push_back(pointArg(value[i]));
  return path;
}

// A plain value read through its JSON text (undefined members drop out); null when absent.
Json jsonArg(const val& value) {
  // JSON.stringify returns undefined, not a text, for undefined, so that case has to leave before
  // the conversion. A null needs no case of its own: it is written as the text null and parsed.
  if (value.isUndefined()) return Json();
  return parseJson(bindings::jsStringToUtf8(val::global("JSON").call<val>("stringify", value)));
}

// A shape of the editor's document (never a page).
ShapePtr documentShape(CanvasEditor& editor, const std::string& id) {
  // Being found by id is not enough: the object must also be a shape, not be a page, and pass the
  // store's has check. Each failure gives the same error, so the page cannot tell a wrong kind of
  // object from an unknown id.
  auto shape = std::dynamic_pointer_cast<Shape>(editor.store().getPtrById(id));
  if (!shape || shape->isPage() || !editor.store().has(*shape))
    throw std::runtime_error("No such shape: " + id);
  return shape;
}

// No list and an empty list are different answers: absent ids give nullopt, which leaves the
// choice of targets to the callee, while [] gives a list with nothing in it. A single id that does
// not resolve throws, so the action never runs on part of the list.
std::optional<ShapeList> targetsArg(CanvasEditor& editor, const val& ids) {
  if (absent(ids)) return std::nullopt;
  ShapeList targets;
  const auto length = ids["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) targets.push_back(documentShape(editor, text(ids[i])));
  return targets;
}

// Null means that the caller named no parent and the action decides; an id that is given but not
// found throws. Unlike documentShape, this accepts any object the store has, pages included.
Obj* parentArg(CanvasEditor& editor, const val& id) {
  if (absent(id)) return nullptr;
  Obj* parent = editor.store().getById(text(id));
  if (!parent || !editor.store().has(*parent)) throw std::runtime_error("No such parent: " + text(id));
  return parent;
}

// Returns a reference because the page is required here: an absent id already throws in text.
// Callers with an optional page test for absence before calling.
Page& pageArg(CanvasEditor& editor, const val& id) {
  auto* page = dynamic_cast<Page*>(editor.store().getById(text(id)));
  if (!page || !editor.store().has(*page)) throw std::runtime_error("No such page: " + text(id));
  return *page;
}

// The cast drops the fraction, so 2.7 gives 2. Without a number the result is nullopt, which keeps
// a missing index apart from index 0.
std::optional<std::ptrdiff_t> indexArg(const val& value) {
  if (!value.isNumber()) return std::nullopt;
  return static_cast<std::ptrdiff_t>(value.as<double>());
}

// A made shape goes into the table; the page gets its id.
val held(CanvasEditor& editor, const ShapePtr& shape) {
  // JavaScript gets nothing but the id, so the shape must be in the table before the id is handed
  // out: later calls such as actions.insert find it there through madeShape.
  editor.factory().hold(shape);
  return val(shape->id());
}

// Looks the shape up without taking it out, so when a later part of the call fails the shape is
// still waiting under the same id.
ShapePtr madeShape(CanvasEditor& editor, const std::string& id) {
  ShapePtr shape = editor.factory().find(id);
  if (!shape) throw std::runtime_error("No shape waiting to be inserted: " + id);
  return shape;
}

// [{type, text?}, ...] per item; pictures stay on the page (only their type crosses).
std::vector<ClipboardItem> clipboardItemsArg(const val& items) {
  std::vector<ClipboardItem> out;
  if (absent(items)) return out;
  const auto count = items["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    val entries = items[i];
    ClipboardItem item;
    const auto length = entries["length"].as<unsigned>();
    for (unsigned j = 0; j < length; ++j) {
      val entry = entries[j];
      // The data starts empty and is filled only from a text, so an entry such as {type:
      // "image/png"} still tells the reader that this type was on the clipboard.
      ClipboardEntry converted{text(entry["type"]), {}};
      if (entry["text"].isString()) converted.data = bindings::jsStringToUtf8(entry["text"]);
      item.push_back(std::move(converted));
    }
    out.push_back(std::move(item));
  }
  return out;
}

val readClipboard(CanvasEditor& editor, const val& items) {
  ClipboardReadResult read =
      readClipboardItems(editor.store(), clipboardItemsArg(items), collectReferencedObjects);
  val out = val::object();
  val objs = val::array();
  if (read.objs) {
    for (const ObjPtr& object : *read.objs) {
      // Objects that are not shapes are neither held nor reported, so objs can be shorter than
      // what was read. It is an empty array, not null, when no objects were read.
      if (auto shape = std::dynamic_pointer_cast<Shape>(object)) objs.call<void>("push", held(editor, shape));
    }
  }
  out.set("objs", objs);
  if (read.image) {
    val image = val::object();
    image.set("type", val(read.image->type));
    // An SVG picture is text, so its source crosses with it. For another type the page learns only
    // the type and uses the picture it kept.
    if (read.image->type == kClipboardSvg) image.set("svg", bindings::utf8ToJsString(read.image->data));
    out.set("image", image);
  } else {
    out.set("image", val::null());
  }
  out.set("text", read.text ? bindings::utf8ToJsString(*read.text) : val::null());
  return out;
}

// {objs?: ids of held shapes, image?: {dataUrl, width, height}, text?}
PasteContent pasteContentArg(CanvasEditor& editor, const val& content) {
  PasteContent out;
  if (absent(content)) return out;
  val objs = content["objs"];
  if (!absent(objs)) {
    const auto length = objs["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i) {
      // Taking a shape removes it from the table, so an id listed twice gives one shape, and a
      // second paste of the same ids finds none. Ids that are no longer held are skipped without
      // an error.
      ShapePtr shape = editor.factory().take(text(objs[i]));
      if (shape) out.objs.push_back(shape);
    }
  }
  val image = content["image"];
  if (!absent(image))
    out.image = LoadedImage{text(image["dataUrl"]), number(image["width"]), number(image["height"])};
  if (content["text"].isString()) out.text = text(content["text"]);
  return out;
}

using Operations = std::vector<std::pair<std::string, bindings::EditorOperation>>;

// Wraps an EditorActions method that takes optional targets and returns shapes, so each such
// action needs only a name and a member pointer. The pointer is captured by value, because the
// operation outlives this call.
template <class Action>
std::pair<std::string, bindings::EditorOperation> targetsAction(std::string name, Action action) {
  return {std::move(name), [action](CanvasEditor& e, const val& a) {
            return idsOf((e.actions().*action)(targetsArg(e, a[0])));
          }};
}

// Each operation gets the editor and the page's arguments as one JavaScript array. Reading past
// the end of such an array gives undefined, which is how the helpers above notice an omitted
// argument. The create operations all end in held, so their result is the id of a shape that is
// not yet inserted.
Operations factoryOperations() {
  return {
      {"factory.createRectangle",
       [](CanvasEditor& e, const val& a) { return held(e, e.factory().createRectangle(rectArg(a[0]))); }},
      {"factory.createEllipse",
       [](CanvasEditor& e, const val& a) { return held(e, e.factory().createEllipse(rectArg(a[0]))); }},
      {"factory.createText",
       [](CanvasEditor& e, const val& a) {
         return held(e, e.factory().createText(rectArg(a[0]), a[1].isString() ? text(a[1]) : std::string()));
       }},
      {"factory.createAnchoredText",
       [](CanvasEditor& e, const val& a) {
         return held(e, e.factory().createAnchoredText(number(a[0], 0.5),
                                                       a[1].isString() ? text(a[1]) : std::string()));
       }},
      {"factory.createImage",
       [](CanvasEditor& e, const val& a) {
         const LoadedImage image{text(a[0]["dataUrl"]), number(a[0]["width"]), number(a[0]["height"])};
         return held(e, e.factory().createImage(image, pointArg(a[1])));
       }},
      {"factory.createLine",
       [](CanvasEditor& e, const val& a) {
         // isTrue accepts only the JavaScript value true: a missing flag, or a truthy value such
         // as 1, counts as false.
         return held(e, e.factory().createLine(pathArg(a[0]), a[1].isTrue()));
       }},
      {"factory.createConnector",
       [](CanvasEditor& e, const val& a) {
         // Either end may be absent and is then passed as null, but both points are required. For
         // example, [null, [0, 0], id, [50, 20]] has no shape at the first end, the shape id at
         // the second, and an empty path.
         const auto end = [&](const val& id) { return absent(id) ? nullptr : documentShape(e, text(id)); };
         return held(e, e.factory().createConnector(end(a[0]), pointArg(a[1]), end(a[2]), pointArg(a[3]),
                                                    pathArg(a[4])));
       }},
      {"factory.createFreehand",
       [](CanvasEditor& e, const val& a) {
         return held(e, e.factory().createFreehand(pathArg(a[0]), a[1].isTrue()));
       }},
      {"factory.createHighlighter",
       [](CanvasEditor& e, const val& a) {
         return held(e, e.factory().createHighlighter(pathArg(a[0]), a[1].isTrue()));
       }},
      {"factory.createIcon",
       [](CanvasEditor& e, const val& a) {
         // The two numbers fall back to 0 here, not to NaN, and a missing fourth argument becomes
         // a default Json.
         return held(e,
                     e.factory().createIcon(rectArg(a[0]), number(a[1], 0), number(a[2], 0), jsonArg(a[3])));
       }},
      {"factory.createFrame",
       [](CanvasEditor& e, const val& a) { return held(e, e.factory().createFrame(rectArg(a[0]))); }},
      {"factory.createMirror",
       [](CanvasEditor& e, const val& a) {
         return held(e, e.factory().createMirror(rectArg(a[0]),
                                                 absent(a[1]) ? nullptr : documentShape(e, text(a[1]))));
       }},
      {"factory.createEmbed",
       [](CanvasEditor& e, const val& a) { return held(e, e.factory().createEmbed(rectArg(a[0]))); }},
      {"factory.applyStyle",
       [](CanvasEditor& e, const val& a) {
         // The lookup is among the shapes waiting in the table, so the style has to be applied
         // before actions.insert; afterwards the id is no longer found there and this throws.
         ShapeFactory::applyStyle(*madeShape(e, text(a[0])), jsonArg(a[1]));
         return val::undefined();
       }},
      // A point of the canvas (device pixels, as drops report it) in document coordinates.
      {"canvas.globalCoordTransformRev",
       [](CanvasEditor& e, const val& a) {
         const Point p = e.canvas().globalCoordTransformRev(pointArg(a[0]));
         // The result has the same [x, y] form that pointArg reads, so the page can hand it
         // straight back to another operation as a point.
         val out = val::array();
         out.call<void>("push", p.x);
         out.call<void>("push", p.y);
         return out;
       }},
      {"factory.release", [](CanvasEditor& e, const val& a) { return val(e.factory().release(text(a[0]))); }},
      {"factory.triggerCreate",
       [](CanvasEditor& e, const val& a) {
         // The shape is looked up in the document and not in the factory's table, so this call
         // belongs after the insertion.
         e.factory().triggerCreate(documentShape(e, text(a[0])));
         return val::undefined();
       }},
      // The image tool's steps once the page's file picker has answered.
      {"imageTool.insert",
       [](CanvasEditor& e, const val& a) {
         // When the editor has no tool of this class under the id, the page gets null and no
         // error; imageTool.abandon then does nothing.
         auto* tool = dynamic_cast<ImageFactoryHandler*>(e.tools().get(ImageFactoryHandler::kId));
         if (!tool) return val::null();
         const LoadedImage image{text(a[0]), number(a[1]), number(a[2])};
         return idOrNull(tool->insert(e, image).get());
       }},
      {"imageTool.abandon",
       [](CanvasEditor& e, const val&) {
         if (auto* tool = dynamic_cast<ImageFactoryHandler*>(e.tools().get(ImageFactoryHandler::kId)))
           tool->abandon(e);
         return val::undefined();
       }},
  };
}

// Ids are resolved before the action is called, so one that fails to resolve throws while the
// document is still unchanged. Shapes and pages go back as ids, and where an action may yield
// nothing idOrNull covers it.
Operations actionOperations() {
  using A = EditorActions;
  return {
      {"actions.undo", [](CanvasEditor& e, const val&) { return val(e.actions().undo()); }},
      {"actions.redo", [](CanvasEditor& e, const val&) { return val(e.actions().redo()); }},
      {"actions.addPage",
       [](CanvasEditor& e, const val& a) {
         return idOrNull(e.actions().addPage(jsonArg(a[0]), indexArg(a[1])).get());
       }},
      {"actions.removePage",
       [](CanvasEditor& e, const val& a) {
         e.actions().removePage(pageArg(e, a[0]));
         return val::undefined();
       }},
      {"actions.reorderPage",
       [](CanvasEditor& e, const val& a) {
         // A missing index becomes -1 here, whereas addPage and duplicatePage pass the absence
         // itself on to the action.
         return val(e.actions().reorderPage(pageArg(e, a[0]), indexArg(a[1]).value_or(-1)).id());
       }},
      {"actions.duplicatePage",
       [](CanvasEditor& e, const val& a) {
         return idOrNull(e.actions().duplicatePage(pageArg(e, a[0]), jsonArg(a[1]), indexArg(a[2])).get());
       }},
      // The made shape leaves the factory's table once it is in the document.
      {"actions.insert",
       [](CanvasEditor& e, const val& a) {
         const std::string id = text(a[0]);
         ShapePtr shape = madeShape(e, id);
         ShapePtr inserted = e.actions().insert(shape, parentArg(e, a[1]));
         // Taken out only on success: when insert returns null, the shape stays in the table and
         // the page can try again or release it.
         if (inserted) e.factory().take(id);
         return idOrNull(inserted.get());
       }},
      {"actions.remove",
       [](CanvasEditor& e, const val& a) {
         e.actions().remove(targetsArg(e, a[0]));
         return val::undefined();
       }},
      {"actions.duplicate",
       [](CanvasEditor& e, const val& a) {
         // The two numbers default to 30 each. A given 0 is a number and is kept, so [null, 0, 0]
         // passes zeros and not the defaults.
         return idsOf(e.actions().duplicate(targetsArg(e, a[0]), number(a[1], 30), number(a[2], 30),
                                            parentArg(e, a[3])));
       }},
      {"actions.move",
       [](CanvasEditor& e, const val& a) {
         // The targets come last here, after the two distances. A missing distance is 0, so a call
         // that gives one axis leaves the other where it is.
         return idsOf(e.actions().move(number(a[0], 0), number(a[1], 0), targetsArg(e, a[2])));
       }},
      // A key's move: steps of one held key (repeat) join into one undo entry.
      {"actions.moveByKey",
       [](CanvasEditor& e, const val& a) {
         // Takes no targets from the page; the third argument is the repeat flag, and leaving it
         // out means a fresh key press.
         return idsOf(e.actions().moveByKey(number(a[0], 0), number(a[1], 0), a[2].isTrue()));
       }},
      {"actions.group",
       [](CanvasEditor& e, const val& a) {
         return idOrNull(e.actions().group(targetsArg(e, a[0]), parentArg(e, a[1])).get());
       }},
      {"actions.ungroup",
       [](CanvasEditor& e, const val& a) {
         e.actions().ungroup(targetsArg(e, a[0]));
         return val::undefined();
       }},
      targetsAction("actions.bringToFront", &A::bringToFront),
      targetsAction("actions.sendToBack", &A::sendToBack),
      targetsAction("actions.bringForward", &A::bringForward),
      targetsAction("actions.sendBackward", &A::sendBackward),
      targetsAction("actions.alignLeft", &A::alignLeft),
      targetsAction("actions.alignRight", &A::alignRight),
      targetsAction("actions.alignCenter", &A::alignCenter),
      targetsAction("actions.alignTop", &A::alignTop),
      targetsAction("actions.alignBottom", &A::alignBottom),
      targetsAction("actions.alignMiddle", &A::alignMiddle),
      targetsAction("actions.alignHorizontalSpaceAround", &A::alignHorizontalSpaceAround),
      targetsAction("actions.alignVerticalSpaceAround", &A::alignVerticalSpaceAround),
      // The clipboard text of the targets (null: nothing to write) and their ids, taken before the
      // page waits for the clipboard.
      {"actions.clipboardText",
       [](CanvasEditor& e, const val& a) {
         const std::optional<ShapeList> targets = targetsArg(e, a[0]);
         // The list is settled once, and both the text and the ids are made from it, so the two
         // describe the same shapes whatever is selected later.
         const ShapeList shapes = targets ? *targets : e.selection().getShapes();
         const std::optional<ClipboardEntry> entry = e.actions().clipboardText(shapes);
         val out = val::object();
         out.set("ids", idsOf(shapes));
         out.set("text", entry ? bindings::utf8ToJsString(entry->data) : val::null());
         return out;
       }},
      // After the wait: ids that no longer name a shape of the document are skipped.
      {"actions.cut",
       [](CanvasEditor& e, const val& a) {
         // targetsArg would throw on the first id that is gone, so the list is built by hand. If
         // every id is skipped, the action receives an empty list and not an absent one, which
         // could be taken to mean the selection.
         ShapeList targets;
         const auto length = a[0]["length"].as<unsigned>();
         for (unsigned i = 0; i < length; ++i) {
           auto shape = std::dynamic_pointer_cast<Shape>(e.store().getPtrById(text(a[0][i])));
           if (shape) targets.push_back(shape);
         }
         return idsOf(e.actions().cut(targets));
       }},
      {"clipboard.read", [](CanvasEditor& e, const val& a) { return readClipboard(e, a[0]); }},
      {"actions.paste",
       [](CanvasEditor& e, const val& a) {
         // The page is resolved first: an unknown page id throws before pasteContentArg takes the
         // shapes out of the table, so they remain there for another attempt.
         Page* page = absent(a[1]) ? nullptr : &pageArg(e, a[1]);
         return idsOf(e.actions().paste(pasteContentArg(e, a[0]), page));
       }},
  };
}

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(editor_actions) {
  using namespace velmo;
  // Operations are registered by name from the two lists, so a new one needs an entry in a list
  // and no export of its own.
  bindings::addEditorOperations(factoryOperations());
  bindings::addEditorOperations(actionOperations());
  // Listeners get a small frozen record, such as an id with its type, and never the shape itself.
  // Both factory events share it.
  const auto shapeRecord = [](const ShapePtr& shape) {
    return bindings::frozenJsonValue(writeJson(Json::object({{"id", shape->id()}, {"type", shape->type()}})));
  };
  // The getter returns auto& so that listeners attach to the emitter inside the editor; a plain
  // auto would return by value. The editor is looked up from the handle each time the getter runs.
  bindings::exportEvent<ShapePtr>(
      "editor.factory.onShapeInitialize",
      [](int handle) -> auto& { return bindings::editorOf(handle).factory().onShapeInitialize; },
      shapeRecord);
  bindings::exportEvent<ShapePtr>(
      "editor.factory.onCreate",
      [](int handle) -> auto& { return bindings::editorOf(handle).factory().onCreate; }, shapeRecord);
  // The payload here is the bare action text, not a record as for the factory events.
  bindings::exportEvent<std::string>(
      "editor.actions.onClipboardRequest",
      [](int handle) -> auto& { return bindings::editorOf(handle).actions().onClipboardRequest; },
      [](const std::string& action) { return emscripten::val(action); });
}
