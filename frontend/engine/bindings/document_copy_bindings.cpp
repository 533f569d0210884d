// Copies and pictures in the web view: the clipboard text of shapes, and thumbnails of a document's text or
// of shapes of an open document fitted into a canvas element, the first also in steps (a picture job).
// Thumbnails render objects of their own (a document loaded aside, or copies), never the objects an editor
// shows.
#include <emscripten.h>
#include <emscripten/val.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindings/document_services.h"
#include "bindings/document_table.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "bindings/js_values.h"
#include "bindings/web_canvas.h"
#include "document/edit/clipboard_shapes.h"
#include "document/edit/page_picture.h"
#include "document/edit/render_shapes.h"
#include "document/file/document_text.h"
#include "document/shapes/page.h"
#include "graphics/context/drawing_context.h"
#include "model/object/type_registry.h"
#include "model/store/object_store.h"

namespace velmo {
namespace {

using bindings::numberOption;
using emscripten::val;

bool hasOptions(const val& options) { return !options.isUndefined() && !options.isNull(); }

bool flagOption(const val& options, const char* key) { return hasOptions(options) && options[key].isTrue(); }

// { dark, targetWidth, targetHeight, maxScale, scaleAdjust, update, showLinks }
ShapesRenderOptions renderOptions(const val& options, std::optional<Size> contentSize) {
  ShapesRenderOptions render;
  render.dark = flagOption(options, "dark");
  render.contentSize = contentSize;
  render.targetSize = {numberOption(options, "targetWidth", 200), numberOption(options, "targetHeight", 150)};
  render.maxScale = numberOption(options, "maxScale", 1);
  render.scaleAdjust = numberOption(options, "scaleAdjust", 1);
  render.update = flagOption(options, "update");
  render.showLinks = flagOption(options, "showLinks");
  return render;
}

// The canvas element of a target (an element id, an element or a 2D context).
val canvasElementOf(const val& target) {
  if (target.isString()) {
    val element = val::global("document").call<val>("getElementById", target);
    if (element.isNull() || element.isUndefined()) throw std::runtime_error("No such canvas element");
    return element;
  }
  if (target["getContext"].isUndefined() && !target["canvas"].isUndefined()) return target["canvas"];
  return target;
}

val sizeRecord(const ShapesRenderSize& size) {
  val record = val::object();
  record.set("width", size.width);
  record.set("height", size.height);
  record.set("scale", size.scale);
  return record;
}

// Gives the canvas element the picture's pixel size and its CSS size.
ResizeCanvasElement resizerOf(val element) {
  return [element](double pw, double ph, double cw, double ch) mutable {
    element.set("width", pw);
    element.set("height", ph);
    val style = element["style"];
    if (!style.isUndefined()) {
      style.set("width", std::to_string(static_cast<long long>(cw)) + "px");
      style.set("height", std::to_string(static_cast<long long>(ch)) + "px");
    }
  };
}

// Draws the objects into the element, which takes the picture's size; options.ratio is the
// display's device pixel ratio.
val paintPicture(const val& target, const val& options, const std::vector<Shape*>& shapes,
                 const ShapesRenderOptions& render) {
  val element = canvasElementOf(target);
  val paintOptions = val::object();
  paintOptions.set("ratio", numberOption(options, "ratio", 1));
  ShapesRenderSize size;
  bindings::paintOnWebCanvas(element, paintOptions, [&](Canvas& canvas, const std::function<void()>&) {
    // Commands are buffered until the end, so the resize comes before anything is drawn.
    size = renderShapesToCanvas(canvas, shapes, render, resizerOf(element));
  });
  return sizeRecord(size);
}

std::vector<std::string> idsOf(const val& ids) {
  std::vector<std::string> result;
  const unsigned length = ids["length"].as<unsigned>();
  for (unsigned i = 0; i < length; ++i) result.push_back(bindings::jsStringToUtf8(ids[i]));
  return result;
}

std::vector<Shape*> shapesOf(ObjectStore& store, const val& ids) {
  std::vector<Shape*> shapes;
  for (const std::string& id : idsOf(ids)) {
    Shape* shape = asShape(store.getById(id));
    if (!shape || !store.has(*shape) || shape->isPage()) throw std::runtime_error("No such shape: " + id);
    shapes.push_back(shape);
  }
  return shapes;
}

// The clipboard text of the shapes (those inside another listed shape go with it).
val documentCopyText(int handle, const val& ids) {
  auto document = bindings::documentOf(handle);
  return bindings::utf8ToJsString(shapesToClipboardText(shapesOf(document->store, ids)));
}

// The page of a document's store a thumbnail shows: options.pageId, else the first page.
Page& thumbnailPage(ObjectStore& store, const val& options) {
  Page* page = nullptr;
  if (hasOptions(options) && options["pageId"].isString()) {
    page = dynamic_cast<Page*>(asShape(store.getById(options["pageId"].as<std::string>())));
  } else {
    for (const ObjPtr& child : store.root()->children()) {
      if ((page = dynamic_cast<Page*>(child.get()))) break;
    }
  }
  if (!page) throw std::runtime_error("No such page");
  return *page;
}

// A page of a document's file text (options.pageId, else the first page) drawn into the
// element: a page with a size is shown whole from its origin, one without fits its content.
val documentThumbnail(const val& text, const val& target, const val& options) {
  bindings::startDocumentServices();
  ObjectStore store(typeRegistry(), {}, documentLoadSteps());
  loadDocumentText(store, bindings::jsStringToUtf8(text));
  Page& page = thumbnailPage(store, options);
  return paintPicture(target, options, {&page}, renderOptions(options, page.size()));
}

// The same picture made in steps, so the page's script lets input and frames through between
// them: begin loads the document aside, each step renders shapes, then draws them into the
// element, for a given time; finish draws what is left and ends the job; release ends a job that
// is no longer wanted.
struct PictureJob {
  ObjectStore store{typeRegistry(), {}, documentLoadSteps()};
  val element = val::undefined();
  std::unique_ptr<bindings::WebContext> context;
  std::unique_ptr<ContextElement> canvasElement;
  std::unique_ptr<Canvas> canvas;
  std::unique_ptr<PagePictureSteps> steps;
};

std::map<int, std::unique_ptr<PictureJob>>& pictureJobs() {
  static std::map<int, std::unique_ptr<PictureJob>> jobs;
  return jobs;
}

PictureJob& pictureJob(int job) {
  auto found = pictureJobs().find(job);
  if (found == pictureJobs().end()) throw std::runtime_error("No such picture job");
  return *found->second;
}

int documentPictureBegin(const val& text, const val& target, const val& options) {
  static int lastJob = 0;
  bindings::startDocumentServices();
  auto job = std::make_unique<PictureJob>();
  loadDocumentText(job->store, bindings::jsStringToUtf8(text));
  Page& page = thumbnailPage(job->store, options);
  job->element = canvasElementOf(target);
  job->context = bindings::openWebContext(job->element);
  job->canvasElement = std::make_unique<ContextElement>(job->context->context());
  job->canvas = std::make_unique<Canvas>(*job->canvasElement, numberOption(options, "ratio", 1));
  job->steps = std::make_unique<PagePictureSteps>(page, renderOptions(options, page.size()));
  pictureJobs().emplace(++lastJob, std::move(job));
  return lastJob;
}

// Shapes a step draws between two sends to the canvas, and the time checks.
constexpr int kShapesPerSend = 8;

// Sends what was drawn to the canvas and has it painted now. A canvas keeps what it is sent and
// paints it when its pixels are next needed, which would be the frame that shows the card: reading
// a pixel makes it paint inside the step that drew, so the step's time covers the painting.
void paintNow(PictureJob& picture) {
  picture.context->flush();
  picture.element.call<val>("getContext", std::string("2d")).call<val>("getImageData", 0, 0, 1, 1);
}

// Renders, then draws and paints, shapes for about `milliseconds` (at least one shape); true once
// the picture is drawn whole.
bool documentPictureStep(int job, double milliseconds) {
  PictureJob& picture = pictureJob(job);
  const double end = emscripten_get_now() + milliseconds;
  const auto keepGoing = [end] { return emscripten_get_now() < end; };
  if (!picture.steps->rendered()) {
    // Drawing starts in a step of its own unless time is left.
    if (!picture.steps->render(*picture.canvas, keepGoing) || !keepGoing()) return false;
  }
  // The time is checked after each few shapes, once they are painted.
  int unsent = 0;
  const bool drawn = picture.steps->draw(*picture.canvas, resizerOf(picture.element), [&] {
    if (++unsent < kShapesPerSend) return true;
    unsent = 0;
    paintNow(picture);
    return keepGoing();
  });
  if (unsent > 0) {
    paintNow(picture);
  } else {
    picture.context->flush();
  }
  return drawn;
}

val documentPictureFinish(int job) {
  auto found = pictureJobs().find(job);
  if (found == pictureJobs().end()) throw std::runtime_error("No such picture job");
  std::unique_ptr<PictureJob> picture = std::move(found->second);
  pictureJobs().erase(found);
  picture->steps->draw(*picture->canvas, resizerOf(picture->element), [] { return true; });
  picture->context->flush();
  return sizeRecord(picture->steps->size());
}

void documentPictureRelease(int job) { pictureJobs().erase(job); }

// Shapes of an open document drawn into the element, fitted around their content. They are
// copied first: the document's own shapes keep what they rendered.
val documentShapesThumbnail(int handle, const val& ids, const val& target, const val& options) {
  auto document = bindings::documentOf(handle);
  ShapeCopies copies = copyForRendering(shapesOf(document->store, ids));
  return paintPicture(target, options, copies.shapes, renderOptions(options, std::nullopt));
}

}  // namespace
}  // namespace velmo

VELMO_EXPORTS(document_copies) {
  using velmo::bindings::exportFunction;
  exportFunction<&velmo::documentCopyText>("documentCopyText");
  exportFunction<&velmo::documentThumbnail>("documentThumbnail");
  exportFunction<&velmo::documentPictureBegin>("documentPictureBegin");
  exportFunction<&velmo::documentPictureStep>("documentPictureStep");
  exportFunction<&velmo::documentPictureFinish>("documentPictureFinish");
  exportFunction<&velmo::documentPictureRelease>("documentPictureRelease");
  exportFunction<&velmo::documentShapesThumbnail>("documentShapesThumbnail");
}
