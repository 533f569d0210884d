#pragma once
// The editing surface of one open document: the store, its edit history, the selection and the
// view (origin, zoom, grid, dark mode) over a painter on an EditorSurface.
//
// Painting is coalesced: repaint() only marks the frame dirty and asks the surface for a frame;
// flush() draws it. The page (background, page, grid, shapes) is drawn into the surface's page
// layer, which is reused while only overlays change, and while only a few shapes change: those
// are kept out of it and drawn over it, and the shapes above them, when many, are kept in a
// second layer copied over them (editor/page_layer_cache.h). Shapes outside the view are skipped.
// Shapes render once when they enter the store and re-render once per transaction when they
// changed, after the transaction (or load) is done.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/event_emitter.h"
#include "core/json.h"
#include "document/shapes/doc.h"
#include "document/shapes/page.h"
#include "editor/controllers/controller_drag_event.h"
#include "editor/editor_actions.h"
#include "editor/editor_options.h"
#include "editor/editor_surface.h"
#include "editor/factory/shape_factory.h"
#include "editor/keys/keymap_manager.h"
#include "editor/page_layer_cache.h"
#include "editor/input/input_router.h"
#include "editor/selection_model.h"
#include "editor/text_edit/frame_name_session.h"
#include "editor/text_edit/text_edit_session.h"
#include "editor/tools/tool_box.h"
#include "graphics/painter/canvas.h"
#include "model/store/edit_history.h"
#include "model/store/object_store.h"

namespace velmo {

class CanvasEditor {
 public:
  using Nothing = std::monostate;
  // Draws what sits above the page (selection handles, hover, guides); the active tool's.
  using OverlayPainter = std::function<void(CanvasEditor& editor, Canvas& canvas)>;

  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 10;

  explicit CanvasEditor(EditorSurface& surface, EditorOptions options = {});
  ~CanvasEditor();
  CanvasEditor(const CanvasEditor&) = delete;
  CanvasEditor& operator=(const CanvasEditor&) = delete;

  const EditorOptions& options() const { return options_; }
  ObjectStore& store() { return store_; }
  EditHistory& transform() { return store_.history(); }
  SelectionModel& selection() { return selection_; }
  KeymapManager& keymap() { return keymap_; }
  TextEditSession& textEdit() { return textEdit_; }
  FrameNameSession& frameName() { return frameName_; }
  EditorActions& actions() { return actions_; }
  ShapeFactory& factory() { return factory_; }
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  EditorSurface& surface() { return *surface_; }

  // ---- Mode ----
  bool getEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  void focus() { surface_->focus(); }
  bool getDarkMode() const { return darkMode_; }
  void setDarkMode(bool dark);
  Size getGridSize() const { return gridSize_; }
  // Throws std::invalid_argument unless both parts are positive and finite.
  void setGridSize(const Size& size);
  bool getShowGrid() const { return showGrid_; }
  void setShowGrid(bool show);
  bool getSnapToGrid() const { return snapToGrid_; }
  void setSnapToGrid(bool snap) { snapToGrid_ = snap; }
  bool getSnapToObjects() const { return snapToObjects_; }
  void setSnapToObjects(bool snap) { snapToObjects_ = snap; }

  // ---- Tools (canvas_editor_tools.cpp) ----
  ToolBox& tools() { return tools_; }
  // The first tool added is the default one unless another is named.
  void addHandler(std::shared_ptr<Handler> tool) { tools_.add(std::move(tool)); }
  Handler* getActiveHandler() const { return tools_.active.get(); }
  const std::shared_ptr<Handler>& activeHandlerPtr() const { return tools_.active; }
  // A drag of the active tool is cancelled first. An id that names no tool changes nothing.
  void activateHandler(std::string_view id);
  void activateDefaultHandler();
  bool getActiveHandlerLock() const { return tools_.lock; }
  void setActiveHandlerLock(bool lock);

  // ---- Input ----
  InputRouter& input() { return input_; }
  // Set by the select tool for the current press: it selected a shape not selected before, or
  // it made Alt copies. While either is set no handle is active, so such a press never grabs a
  // handle that was not shown before it.
  bool pointerDownUnselectedShape = false;
  bool duplicatedDragging = false;
  // A running drag ends (as a release) before the history moves.
  bool undo();
  bool redo();

  // ---- Pages ----
  Page* getCurrentPage() const { return currentPage_.get(); }
  // Leaves the current page (finalized, selection cleared) for page, restoring its view or
  // centring a page never shown. Nothing happens when page is current.
  void setCurrentPage(const std::shared_ptr<Page>& page);
  // When the current page has left the document, the first page becomes current.
  void checkCurrentPage();
  std::vector<std::shared_ptr<Page>> getPages() const;

  // ---- View ----
  void fit();
  // In surface pixels.
  Size getSize() const { return size_; }
  // In layout pixels.
  void setSize(double width, double height);
  Point getOrigin() const { return canvas_.origin; }
  void setOrigin(double x, double y);
  void moveOrigin(double dx, double dy) { setOrigin(canvas_.origin.x + dx, canvas_.origin.y + dy); }
  void scroll(double dx, double dy) { moveOrigin(dx, dy); }
  // The document point at the middle of the surface.
  Point getCenter() const;
  // The document rectangle the surface shows.
  Rect getBoundingRect() const;
  double getScale() const { return canvas_.scale; }
  // Clamped to [0.1, 10]; a non-finite scale is ignored.
  void setScale(double scale);
  void zoom(double scale = 1);
  // Nothing happens when the surface or the page has no size.
  void fitToScreen(double factor = 1, double maxScale = 1);
  void scrollCenterTo(std::optional<Point> point = std::nullopt);
  void scrollToCenter() { scrollCenterTo(); }

  // ---- Painting ----
  // Marks the frame dirty; the surface calls flush at most once per animation frame.
  void repaint(bool drawSelection = true);
  // Draws a dirty frame: the page layer when it is stale, then the layer onto the screen and
  // the overlays.
  void flush();
  bool frameDirty() const { return frameDirty_; }
  // Something the page layer shows changed outside the document.
  void invalidatePage();
  // No frame has been drawn for a while: the above layer's pixels are freed (the next frame draws
  // the page whole). Nothing is drawn now.
  void pageIdle();
  // A picture finished decoding: the pictures re-render and the page is drawn again.
  void picturesLoaded();
  // Font faces arrived: shapes that placed text by a stand-in face's measures record their
  // drawing again when next drawn (the others keep theirs), and the page is drawn again.
  void fontsLoaded();
  // Re-renders every page (palette changes).
  void update();
  // The open action was cancelled (its changes unapplied without an event): the shapes it
  // touched render again and the frame is drawn again.
  void documentReverted();
  void setOverlayPainter(OverlayPainter painter);
  // Renders one shape again now (something it draws changed outside the document) and redraws.
  void rerender(Shape& shape);
  const std::string& getCursor() const { return cursor_; }
  // Puts angle in place of the first "{{angle}}" in the cursor text.
  void setCursor(const std::string& cursor, double angle = 0);

  // Paint counters, for tests and benchmarks.
  struct PaintStats {
    std::uint64_t frames = 0;       // flushes that drew
    std::uint64_t pageLayers = 0;   // of those, how many redrew the page layer
    std::uint64_t shapesDrawn = 0;  // top-level shapes drawn by the last page-layer draw
    std::uint64_t shapesOver = 0;   // top-level shapes drawn over the page layer by the last frame
    std::uint64_t aboveLayers = 0;  // frames that drew the above layer again
    std::uint64_t shapesAbove = 0;  // top-level shapes in the above layer the last frame copied
    std::uint64_t renders = 0;      // shape re-renders since the editor was made
  };
  const PaintStats& paintStats() const { return stats_; }

  // ---- Documents ----
  Doc* getDoc() const;
  // Replaces the document: the old page is finalized, the index emptied, undo and redo cleared,
  // the selection emptied. The current page stays (setDoc) or becomes the first page.
  void setDoc(const std::shared_ptr<Doc>& doc);
  std::shared_ptr<Doc> newDoc();
  // Does nothing for null. A record that yields no document, or whose first child is not a page,
  // throws and leaves the previous document as it was.
  void loadFromJSON(const Json& record);
  Json saveToJSON() const { return store_.toJSON(); }
  // The same through the document's file form: JSON text read with the file reader's depth
  // limit; the compact file text ("null" without a document).
  void loadFromText(std::string_view text);
  std::string saveToText() const;

  // ---- Events ----
  EventEmitter<Page*> onCurrentPageChange;
  EventEmitter<double> onZoom;
  EventEmitter<Point> onScroll;
  EventEmitter<Nothing> onRepaint;
  // A controller's drag started, moved, ended.
  EventEmitter<ControllerDragEvent> onDragStart;
  EventEmitter<ControllerDragEvent> onDrag;
  EventEmitter<ControllerDragEvent> onDragEnd;

 private:
  void initializeState();
  // afterWrites: the shape changed through the document (renderDirty), and a shape that only
  // moved keeps its drawing; otherwise something it draws from changed and all is made anew.
  void renderShape(Shape& shape, bool afterWrites = false);
  // Re-renders the shapes changed since the last call, each once.
  void renderDirty();
  // After an action, undo, redo or load: the current page and the selection follow the document.
  void followDocument();
  void replaceDocument(const std::function<void()>& replace);
  Rect pageRect() const;
  void drawPageLayer(DrawingContext& layer, std::size_t split);
  void drawAboveLayer(std::size_t from);
  void clearBackground();
  void drawPageAndGrid();
  // The visible top-level shapes of the current page in [from, to), containers by their whole
  // subtree's viewport; the link badges of the others are taken down. Past limit shapes found,
  // the search stops (limit + 1 are returned).
  std::vector<Shape*> visibleShapes(std::size_t from, std::size_t to,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max());
  // What culling needs of a top-level shape, from the shape and its members.
  struct CullEntry {
    Shape* shape = nullptr;  // null: not a shape, or hidden
    Rect bounds;             // the viewports of it and its members
    bool links = false;      // it or a member may show a link badge
  };
  CullEntry cullEntry(Obj* child) const;
  // The current page's entries, one a top-level child, made again after any change: a frame
  // looking at many shapes reads one box a shape instead of walking each shape's members.
  const std::vector<CullEntry>& cullTable();
  bool cullTableCurrent() const;
  // A mutation or a re-render changed obj.
  void noteChange(Obj& obj);
  // Draws shapes of the current page on canvas_, in the given order.
  void drawShapes(const std::vector<Shape*>& shapes);

  EditorSurface* surface_;
  EditorOptions options_;
  // Before the store, which reports every change to it.
  PageLayerCache layer_;
  std::vector<CullEntry> cull_;
  const Page* cullPage_ = nullptr;
  bool cullCurrent_ = false;
  ContextElement element_;
  Canvas canvas_;
  ObjectStore store_;
  SelectionModel selection_;
  KeymapManager keymap_;
  TextEditSession textEdit_;
  FrameNameSession frameName_;
  ToolBox tools_;
  InputRouter input_{*this};
  ShapeFactory factory_;
  EditorActions actions_{*this};
  std::shared_ptr<Page> currentPage_;
  std::vector<ObjPtr> toRender_;  // shapes that entered the store since the last renderDirty

  bool enabled_ = true;
  bool darkMode_ = false;
  Size gridSize_{8, 8};
  bool showGrid_ = false;
  bool snapToGrid_ = false;
  bool snapToObjects_ = false;
  Size size_;
  std::string cursor_;

  bool frameDirty_ = false;
  OverlayPainter overlayPainter_;
  PaintStats stats_;
  std::vector<Disposable> listeners_;
};

}  // namespace velmo
