// Documents in the web view: built from JSON text, pages drawn into a canvas, shapes read back as
// plain records by id. Objects stay in the engine; JavaScript holds only numbers and ids.
// The picture cache and the overlay host are the page's (web/imageCache.ts, web/overlayHost.ts),
// installed on the module as `velmoServices` by the facade (web/documents.ts).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bindings/document_services.h"
#include "bindings/document_table.h"
#include "bindings/event_binding.h"
#include "bindings/export.h"
#include "bindings/js_text.h"
#include "bindings/js_values.h"
#include "bindings/web_canvas.h"
#include "core/json_write.h"
#include "document/file/document_text.h"
#include "document/services/engine_services.h"
#include "document/shapes/box.h"
#include "document/shapes/doc.h"
#include "document/shapes/embed.h"
#include "document/shapes/page.h"
#include "document/shapes/register_types.h"
#include "model/colors/palette.h"
#include "model/object/type_registry.h"

namespace velmo {
namespace {

using bindings::numberOption;
using emscripten::val;

val service(const char* name) {
  val services = val::module_property("velmoServices");
  if (services.isUndefined() || services.isNull()) return val::undefined();
  return services[name];
}

class PageImageCache final : public ImageCache {
 public:
  ImageHandle acquire(const std::string& dataUrl) override {
    val images = service("images");
    if (images.isUndefined()) return ImageHandle{};
    return ImageHandle{images.call<int>("acquire", bindings::utf8ToJsString(dataUrl))};
  }
  bool loaded(ImageHandle image) const override {
    val images = service("images");
    return !images.isUndefined() && images.call<bool>("loaded", image.id);
  }
  Size size(ImageHandle image) const override {
    val images = service("images");
    if (images.isUndefined()) return {};
    val size = images.call<val>("size", image.id);
    return {size[0].as<double>(), size[1].as<double>()};
  }
};

class PageOverlayHost final : public OverlayHost {
 public:
  int createLinkBadge() override {
    val overlays = service("overlays");
    return overlays.isUndefined() ? -1 : overlays.call<int>("createLinkBadge");
  }
  void placeLinkBadge(int badge, const Rect& box, const std::string& href) override {
    val overlays = service("overlays");
    if (overlays.isUndefined()) return;
    overlays.call<void>("placeLinkBadge", badge, box.p1.x, box.p1.y, box.p2.x - box.p1.x, box.p2.y - box.p1.y,
                        bindings::utf8ToJsString(href));
  }
  void removeOverlay(int element) override {
    val overlays = service("overlays");
    if (!overlays.isUndefined()) overlays.call<void>("removeOverlay", element);
  }
  int createEmbedFrame() override {
    val overlays = service("overlays");
    if (overlays.isUndefined() || overlays["createEmbedFrame"].isUndefined()) return -1;
    return overlays.call<int>("createEmbedFrame");
  }
  void placeEmbedFrame(int frame, const Rect& box, double scale) override {
    val overlays = service("overlays");
    if (overlays.isUndefined()) return;
    overlays.call<void>("placeEmbedFrame", frame, box.p1.x, box.p1.y, box.p2.x - box.p1.x,
                        box.p2.y - box.p1.y, scale);
  }
  void setEmbedAddress(int frame, const std::string& address) override {
    val overlays = service("overlays");
    if (!overlays.isUndefined())
      overlays.call<void>("setEmbedAddress", frame, bindings::utf8ToJsString(address));
  }
};

void start() { bindings::startDocumentServices(); }

Shape* findShape(ObjectStore& store, const std::string& id) { return asShape(store.getById(id)); }

// A document from its JSON text; returns its handle.
int loadDocument(const val& text) {
  start();
  return bindings::openDocument(bindings::jsStringToUtf8(text));
}

// The open document becomes the one the text holds; when the text fails to load, the open
// document stays as it was.
void documentLoadFromJSON(int handle, const val& text) {
  bindings::reloadDocument(handle, bindings::jsStringToUtf8(text));
}

// The document's file text; throws when the tree is too deep for a file (nothing is written).
val documentSaveToJSON(int handle) {
  return bindings::utf8ToJsString(saveDocumentText(bindings::documentOf(handle)->store));
}

void releaseDocument(int handle) { bindings::closeDocument(handle); }

// The ids of the document's pages, in order.
val documentPages(int handle) {
  auto document = bindings::documentOf(handle);
  val ids = val::array();
  for (const ObjPtr& child : document->doc().children()) {
    if (const Shape* shape = asShape(child.get()); shape && shape->isPage())
      ids.call<void>("push", shape->id());
  }
  return ids;
}

// Re-renders the page and draws it: options { ratio, originX, originY, scale, showLinks, dark,
// showEmbeds }; embedded pages get their frames over the canvas only with showEmbeds.
void drawDocumentPage(int handle, const std::string& pageId, val target, val options) {
  auto document = bindings::documentOf(handle);
  auto* page = dynamic_cast<Page*>(findShape(document->store, pageId));
  if (!page) throw std::runtime_error("No such page");
  const bool showLinks = !options.isUndefined() && !options.isNull() && options["showLinks"].as<bool>();
  const bool dark = !options.isUndefined() && !options.isNull() && options["dark"].as<bool>();
  const bool showEmbeds = !options.isUndefined() && !options.isNull() && options["showEmbeds"].as<bool>();
  bindings::paintOnWebCanvas(target, options, [&](Canvas& canvas, const std::function<void()>&) {
    canvas.colorVariables = dark ? themePalettes().dark : themePalettes().light;
    canvas.origin = {numberOption(options, "originX", 0), numberOption(options, "originY", 0)};
    canvas.scale = numberOption(options, "scale", 1);
    page->update(canvas);
    ShowEmbedFrames frames(showEmbeds);
    page->draw(canvas, showLinks);
  });
}

// The shape's record with every field (defaults included) and its children's ids, or null.
val shapeSnapshot(int handle, const std::string& id) {
  auto document = bindings::documentOf(handle);
  Obj* object = document->store.getById(id);
  if (!object || !document->store.has(*object)) return val::null();
  Json record = object->toJSON({.enforce = true});
  JsonArray children;
  for (const ObjPtr& child : object->children()) children.push_back(Json(child->id()));
  record.asObject().set("children", Json(std::move(children)));
  const Shape* shape = asShape(object);
  record.asObject().set("isShape", shape != nullptr);
  record.asObject().set("isPage", shape && shape->isPage());
  record.asObject().set("isBox", dynamic_cast<const Box*>(object) != nullptr);
  return bindings::frozenJsonValue(writeJson(record));
}

// The page's shapes that draw the picture re-render on the next draw; the page calls this when a
// picture finishes decoding, then draws again.
void pictureLoaded(int image) { imageLoaded(ImageHandle{image}); }

}  // namespace

void bindings::startDocumentServices() {
  static PageImageCache images;
  static PageOverlayHost overlays;
  startDocumentModel();
  engineServices().images = &images;
  engineServices().overlays = &overlays;
}

}  // namespace velmo

VELMO_EXPORTS(documents) {
  using velmo::bindings::exportFunction;
  exportFunction<&velmo::loadDocument>("loadDocument");
  exportFunction<&velmo::releaseDocument>("releaseDocument");
  exportFunction<&velmo::documentLoadFromJSON>("documentLoadFromJSON");
  exportFunction<&velmo::documentSaveToJSON>("documentSaveToJSON");
  exportFunction<&velmo::documentPages>("documentPages");
  exportFunction<&velmo::drawDocumentPage>("drawDocumentPage");
  exportFunction<&velmo::shapeSnapshot>("shapeSnapshot");
  exportFunction<&velmo::pictureLoaded>("pictureLoaded");
}
