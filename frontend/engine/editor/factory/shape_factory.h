#pragma once
// Makes the shapes the user draws, types, pastes or drops, with their type's defaults and the
// constraints they need. Nothing made here is in the document: callers insert it with an edit
// and then announce it with triggerCreate.
//
// Every create operation emits onShapeInitialize with the new shape after its defaults are set
// and before returning it, so a listener (the host's remembered styles) overrides the defaults.
// Shapes made for the page (through the facade) wait in a table until inserted or released.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_emitter.h"
#include "core/json.h"
#include "model/geometry/types.h"

namespace velmo {

class Shape;
using ShapePtr = std::shared_ptr<Shape>;

// A picture the page has read (and downscaled): its data address and pixel size.
struct LoadedImage {
  std::string dataUrl;
  double width = 0;
  double height = 0;
};

class ShapeFactory {
 public:
  // Rectangles are given as two corners; the first gives left and top.
  ShapePtr createRectangle(const Rect& rect);
  ShapePtr createEllipse(const Rect& rect);
  ShapePtr createText(const Rect& rect, const std::string& text = "");
  // A label riding on its parent's outline at position (0 .. 1); its constraints place and size it.
  ShapePtr createAnchoredText(double position, const std::string& text = "");
  // Throws std::invalid_argument unless the picture is a "data:image/" address with a finite size.
  ShapePtr createImage(const LoadedImage& image, const Point& center);
  ShapePtr createLine(const Path& path, bool closed = false);
  ShapePtr createConnector(const ShapePtr& tail, const Point& tailAnchor, const ShapePtr& head,
                           const Point& headAnchor, const Path& path);
  ShapePtr createFreehand(const Path& path, bool closed = false);
  ShapePtr createHighlighter(const Path& path, bool closed = false);
  ShapePtr createIcon(const Rect& rect, double viewWidth, double viewHeight, const Json& data);
  ShapePtr createFrame(const Rect& rect);
  ShapePtr createMirror(const Rect& rect, const ShapePtr& subject = nullptr);
  ShapePtr createEmbed(const Rect& rect);

  // Emits onCreate: a made shape is now in the document.
  void triggerCreate(const ShapePtr& shape) { onCreate.emit(shape); }

  // Sets the fields of a record that the shape's class declares (others are skipped), after
  // checking the record against the shape-values schema (std::invalid_argument, nothing set).
  // Only for shapes not in a document: those change through the editor's actions.
  static void assignValues(Shape& shape, const Json& values);
  // A remembered style onto a new shape: assignValues, then a box's paragraphs aligned as the
  // box is.
  static void applyStyle(Shape& shape, const Json& values);

  // ---- Shapes made for the page, by id ----
  void hold(const ShapePtr& shape);
  // The held shape, or one being initialized right now; null for any other id.
  ShapePtr find(const std::string& id) const;
  // Removes and returns a held shape (null when not held).
  ShapePtr take(const std::string& id);
  bool release(const std::string& id) { return take(id) != nullptr; }
  std::size_t heldCount() const { return held_.size(); }

  EventEmitter<ShapePtr> onShapeInitialize;
  EventEmitter<ShapePtr> onCreate;

 private:
  ShapePtr initialize(ShapePtr shape);

  std::map<std::string, ShapePtr> held_;
  std::vector<ShapePtr> initializing_;
};

}  // namespace velmo
